// What the game's files do on every system, Windows included (the POSIX
// calls themselves are files_test.cpp's): a replace is whole and leaves no
// temporary, a failed one changes nothing, the lock file can be taken again
// once let go, and the names are UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"
#include "platform/temporary_folder.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

struct FilesEverywhere : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = plat::utf8Path(plat::makeTemporaryFolder("pelikor-files-"));
        // A fatal failure in SetUp keeps the test body from running, so no test writes to an empty
        // path.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir, ec);
    }
    std::string name(const char* leaf) const { return plat::utf8Name(dir / plat::utf8Path(leaf)); }
    static std::string contents(const std::string& path) {
        // Binary, so that Windows does not translate line ends and hide a difference. A file that
        // cannot be opened reads as an empty string.
        std::ifstream in(plat::utf8Path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The literal is split after \x1a because a hex escape would otherwise take the following c as one
// more digit.
TEST_F(FilesEverywhere, AReplaceIsWholeAndLeavesOnlyTheFile) {
    // CR LF and ^Z stay as they are: binary throughout.
    const std::string first =
                          "a\r\nb\x1a"
                          "c\n",
                      second(200000, 'z');
    for (const char* leaf : {"pelikor.ini", "Spielstand-ä.ini"}) {
        std::string path = name(leaf);
        ASSERT_TRUE(plat::replaceFile(path.c_str(), first)) << leaf;
        EXPECT_EQ(contents(path), first) << leaf;
        // This time the name already exists: 200000 bytes take the place of 7.
        ASSERT_TRUE(plat::replaceFile(path.c_str(), second)) << leaf;
        EXPECT_EQ(contents(path), second) << leaf;
        int error = 0;
        std::FILE* f = plat::openRegularFile(path.c_str(), error);
        ASSERT_NE(f, nullptr) << leaf;
        // Closed before the teardown, since Windows may refuse to remove a file that is still
        // open.
        std::fclose(f);
    }
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
    // One file for each of the two names; a leftover temporary would be a third.
    EXPECT_EQ(files, 2) << "no temporary is left";
}

TEST_F(FilesEverywhere, AFolderOfTheNameIsRefusedAndKept) {
    std::string path = name("pelikor.ini");
    // The inner folder shows at the end that the refused calls left the contents alone too.
    fs::create_directories(plat::utf8Path(path) / "inside");
    int error = 0;
    EXPECT_FALSE(plat::canReplaceFile(path.c_str(), &error));
    EXPECT_NE(error, 0);
    // Cleared so that replaceFile has to report its own error, not pass on the one from
    // canReplaceFile.
    error = 0;
    EXPECT_FALSE(plat::replaceFile(path.c_str(), "x", &error));
    EXPECT_NE(error, 0);
    EXPECT_TRUE(fs::is_directory(plat::utf8Path(path) / "inside"));
    EXPECT_EQ(plat::openRegularFile(path.c_str(), error), nullptr);
    // The refused replace left error nonzero, so openRegularFile must itself set it to 0.
    EXPECT_EQ(error, 0) << "a folder is nothing to read, and no fault";
}

TEST_F(FilesEverywhere, TheLockFileIsTakenAgainOnceLetGo) {
    std::string path = name("pelikor.ini.lock");
    // One record serves both rounds, so unlocking must leave it fit to be locked again.
    plat::FileLock lock;
    for (int round = 0; round < 2; ++round) {
        // Starts at a value that is neither 0 nor -1, so the check below proves that a successful
        // lock writes 0.
        int error = -2;
        ASSERT_TRUE(plat::lockFile(path.c_str(), lock, &error)) << round;
        EXPECT_EQ(error, 0);
        plat::unlockFile(lock);
        EXPECT_EQ(lock.handle, -1);
    }
    EXPECT_TRUE(fs::is_regular_file(plat::utf8Path(path))) << "left in place for the next writer";
}

TEST_F(FilesEverywhere, AFileOpenedForWritingByItsUtf8Name) {
    std::string path = name("spur-ü.txt");
    std::FILE* f = plat::openFile(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("1 mode ModeTitle\n", f);
    std::fclose(f);
    EXPECT_EQ(contents(path), "1 mode ModeTitle\n");
    // Built from a u8 literal and not through utf8Path, which name() and contents() both use, so
    // the name on disk is checked by a second route.
    EXPECT_TRUE(fs::exists(dir / fs::path(u8"spur-ü.txt")));
}

}  // namespace
