// Two games saving into one folder at the same moment, on every system: each
// save takes pelikor.ini.lock, reads the file again, merges its new row into
// what the other saved and replaces the file, so both rows are kept. The
// writers are two processes of this program (the table is the process's
// own, and the lock is what keeps two processes apart); each runs the one
// writer case below, which does nothing in an ordinary run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/utf8_path.h"
#include "shared/settings.h"
#include "support/process.h"
#include "support/reset.h"

namespace fs = std::filesystem;
using namespace pelikor;

namespace {

// Set for the writers only: the folder they save into.
const char folderVariable[] = "PELIKOR_SIDE_BY_SIDE_FOLDER";

struct Writer {
    const char* name;
    int32_t score;
};
const Writer writers[2] = {{"First", 900000}, {"Second", 800000}};

int rowOf(const char* name) {
    for (int i = 0; i < 10; ++i)
        if (std::strcmp(scores.highScores[i].name, name) == 0) return i;
    return -1;
}

// A new score put into the table as the high-score screen puts it.
void rankIn(const Writer& w) {
    HighScoreEntry e{w.score, 2, {}};
    std::snprintf(e.name, sizeof e.name, "%s", w.name);
    int rank = rankAmong(scores.highScores, e);
    ASSERT_LT(rank, 10);
    for (int i = 8; i >= rank; i--) scores.highScores[i + 1] = scores.highScores[i];
    scores.highScores[rank] = e;
}

bool exists(const char* name) {
    std::error_code ec;
    return fs::exists(plat::utf8Path(name), ec);
}

// Whichever writer makes its mark first is the first; both have read the
// table before either saves.
TEST(SavesSideBySide, OneWriter) {
    const char* folder = std::getenv(folderVariable);
    if (!folder || !*folder) GTEST_SKIP() << "run by TwoGamesKeepBothNewRows";
    std::error_code ec;
    fs::current_path(plat::utf8Path(folder), ec);
    ASSERT_FALSE(ec) << folder;
    ASSERT_EQ(readSettings(), 1);
    int error = 0;
    const Writer* me = nullptr;
    for (const Writer& w : writers) {
        std::FILE* mark = plat::createNewFile((std::string(w.name) + ".read").c_str(), error);
        if (!mark) continue;
        std::fclose(mark);
        me = &w;
        break;
    }
    ASSERT_NE(me, nullptr) << "a third writer";
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(exists("First.read") && exists("Second.read"))) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the other writer never came";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    rankIn(*me);
    EXPECT_EQ(writeSettings(), 1);
}

TEST(SavesSideBySide, TwoGamesKeepBothNewRows) {
    testing_support::resetEveryLayer();
    fs::path before = fs::current_path();
    fs::path folder = before / "side-by-side";
    fs::create_directory(folder);
    fs::current_path(folder);
    readSettings();  // no file yet: the first start's table
    ASSERT_EQ(writeSettings(), 1) << "the table both games start from";

    ASSERT_EQ(setenv(folderVariable, plat::utf8Name(folder).c_str(), 1), 0);
    testing_support::ProcessResult results[2];
    std::thread runs[2];
    for (int w = 0; w < 2; ++w)
        runs[w] = std::thread([&results, w] {
            results[w] = testing_support::runProcess(
                {testing_support::buildProgram("shared_tests"), "--gtest_filter=SavesSideBySide.OneWriter"});
        });
    for (std::thread& run : runs) run.join();
    unsetenv(folderVariable);
    for (const testing_support::ProcessResult& r : results) EXPECT_EQ(r.status, 0) << r.output << r.errors;

    testing_support::resetEveryLayer();
    ASSERT_EQ(readSettings(), 1);
    EXPECT_EQ(rowOf("First"), 0);
    EXPECT_EQ(rowOf("Second"), 1);
    testing_support::resetEveryLayer();
    fs::current_path(before);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
