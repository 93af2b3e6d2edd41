// The shipped data is found beside the program in the build tree and in
// share/ once installed; the user's data folder follows the XDG rules and
// is made private when missing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/files.h"
#include "support/reset.h"

namespace fs = std::filesystem;

namespace {

// Checks where shipped files are looked up and where the user's data goes, using real files,
// folders and environment variables. The Files fixture resets the platform state before and after
// each case and returns to the directory it started in, while EnvironmentValue restores one
// variable when it leaves scope. The cases build their trees below the starting directory.
void touch(const fs::path& p) {
    // Opening a stream does not create folders, so the parents have to exist first.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// An environment variable set or unset for one case, put back after.
struct EnvironmentValue {
    std::string name;
    // Empty when the variable was unset, which is kept apart from a variable set to an empty
    // string.
    std::optional<std::string> old;
    EnvironmentValue(const char* n, const char* value) : name(n) {
        // Copied before the change below, because the pointer from getenv may not survive it.
        if (const char* v = std::getenv(n)) old = v;
        value ? setenv(n, value, 1) : unsetenv(n);
    }
    ~EnvironmentValue() { old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str()); }
};

class Files : public ::testing::Test {
protected:
    // Taken when the fixture is constructed, before a case can change the directory.
    fs::path start = fs::current_path();
    void SetUp() override { testing_support::resetPlatform(); }
    void TearDown() override {
        fs::current_path(start);
        testing_support::resetPlatform();
    }
};

}  // namespace

TEST_F(Files, ShippedDataIsFoundInTheWorkingDirectoryThenBesideTheProgramThenInShare) {
    // An install's prefix, with the program in bin/ and a build tree's data/ beside it.
    fs::path root = start / "prefix";
    plat::setProgramDirectory((root / "bin").string());
    touch(root / "share/pelikor/installed.mid");
    touch(root / "share/pelikor/both.mid");
    touch(root / "bin/data/both.mid");
    touch(root / "bin/data/built.mid");
    touch(start / "here.mid");
    touch(root / "share/pelikor/here.mid");
    // Only a regular file in the working directory counts.
    fs::create_directories(start / "folder.mid");
    touch(root / "bin/data/folder.mid");
    fs::remove(start / "pipe.mid");
    ASSERT_EQ(mkfifo((start / "pipe.mid").c_str(), 0600), 0);
    touch(root / "share/pelikor/pipe.mid");
    struct Case {
        const char* name;
        std::string found;
    } cases[] = {
        {"installed.mid", (root / "bin/../share/pelikor/installed.mid").string()},
        {"built.mid", (root / "bin/data/built.mid").string()},
        {"both.mid", (root / "bin/data/both.mid").string()},
        {"here.mid", "here.mid"},
        {"nowhere.mid", "nowhere.mid"},
        {"folder.mid", (root / "bin/data/folder.mid").string()},
        {"pipe.mid", (root / "bin/../share/pelikor/pipe.mid").string()},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::findDataFile(c.name), c.found) << c.name;
}

TEST_F(Files, TheUsersDataFolderFollowsXdgDataHomeWhenItIsAbsolute) {
    struct Case {
        // Null leaves the variable unset. Unset, empty and relative values must all lead to the
        // folder under home.
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/x/data", "/h", "/x/data/pelikor"},
        {nullptr, "/h", "/h/.local/share/pelikor"},
        {"", "/h", "/h/.local/share/pelikor"},
        {"relative/data", "/h", "/h/.local/share/pelikor"},
    };
    for (const Case& c : cases) {
        EnvironmentValue xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(plat::userDataDirectory(), c.folder) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(Files, EnteringAFolderMakesWhatIsMissingPrivateAndLeavesTheWorkingDirectoryOnFailure) {
    fs::path deep = start / "made/on/the/way";
    ASSERT_EQ(plat::enterDirectory(deep.string()), 0);
    EXPECT_EQ(fs::current_path(), deep);
    struct stat s;
    for (fs::path p : {start / "made", deep}) {
        ASSERT_EQ(stat(p.c_str(), &s), 0);
        // The mask keeps the permission bits alone; 0700 is owner access only, and it is checked
        // on the first and the last folder created.
        EXPECT_EQ(s.st_mode & 0777, 0700u) << p;
    }
    EXPECT_EQ(plat::enterDirectory(deep.string()), 0) << "a folder that is there is entered as it is";

    // Back to a known place, so that the final check can tell whether a failed call moved the
    // working directory.
    fs::current_path(start);
    touch(start / "plain-file");
    // The parent is a regular file, so nothing can be created beneath it.
    EXPECT_EQ(plat::enterDirectory((start / "plain-file/pelikor").string()), ENOTDIR);
    EXPECT_EQ(plat::enterDirectory(""), ENOENT) << "no home to put it in";
    EXPECT_EQ(fs::current_path(), start);
}

namespace {

// What a name can hold when the game writes it.
enum NameKind { NameFile, NameLinkToFile, NameLinkToNothing, NameFolder, NamePipe, NameKinds };
const char* const nameKindNames[NameKinds] = {"a file", "a link to a file", "a link to nothing", "a folder",
                                              "a named pipe"};

void makeName(NameKind kind) {
    std::error_code ec;
    fs::remove_all("name", ec);
    fs::remove_all("target", ec);
    switch (kind) {
    case NameFile: std::ofstream("name") << "old"; break;
    case NameLinkToFile:
        std::ofstream("target") << "old";
        fs::create_symlink("target", "name");
        break;
    case NameLinkToNothing: fs::create_symlink("target", "name"); break;
    case NameFolder: fs::create_directory("name"); break;
    case NamePipe: mkfifo("name", 0600); break;
    case NameKinds: break;
    }
}

std::string contents(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Every way the game writes a file, against every kind of thing that may
// hold its name: a link is replaced or refused, and only the settings
// file's way writes through one to an existing regular file.
TEST_F(Files, NoWriteFollowsALinkAtItsName) {
    enum Way { ReplacedLinksReplaced, ReplacedWrittenThrough, OpenedForWriting, MadeNew };
    struct Case {
        const char* how;
        Way way;
        int errors[NameKinds];
        // Where the text is found afterwards, per kind ("" for nowhere).
        const char* foundIn[NameKinds];
    };
    const int pipe = plat::NotARegularFile;
    // clang-format off
    const Case cases[] = {
        {"replaced, links replaced", ReplacedLinksReplaced, {0, 0, 0, EISDIR, pipe}, {"name", "name", "name", "", ""}},
        {"replaced, a link written through", ReplacedWrittenThrough, {0, 0, 0, EISDIR, pipe},
         {"name", "target", "name", "", ""}},
        {"opened for writing", OpenedForWriting, {0, ELOOP, ELOOP, EISDIR, pipe}, {"name", "", "", "", ""}},
        {"made new", MadeNew, {EEXIST, EEXIST, EEXIST, EEXIST, EEXIST}, {"", "", "", "", ""}},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (int k = 0; k < NameKinds; ++k) {
            SCOPED_TRACE(std::string(c.how) + ", " + nameKindNames[k]);
            makeName(NameKind(k));
            int error = 0;
            if (c.way == ReplacedLinksReplaced || c.way == ReplacedWrittenThrough) {
                plat::replaceFile("name", "new", &error,
                                  c.way == ReplacedLinksReplaced ? plat::LinkReplaced : plat::LinkWrittenThrough);
            } else {
                std::FILE* f =
                    (c.way == OpenedForWriting ? plat::openFileForWriting : plat::createNewFile)("name", error);
                if (f) {
                    std::fputs("new", f);
                    std::fclose(f);
                }
            }
            EXPECT_EQ(error, c.errors[k]);
            const std::string found = c.foundIn[k];
            if (!found.empty()) {
                EXPECT_EQ(contents(found.c_str()), "new");
            }
            // A target that was there is untouched unless written through,
            // and none is made where a link points to nothing.
            if (k == NameLinkToFile && found != "target") {
                EXPECT_EQ(contents("target"), "old");
            }
            if (k == NameLinkToNothing) {
                EXPECT_FALSE(fs::exists(fs::symlink_status("target")));
            }
            if (k == NameLinkToFile || k == NameLinkToNothing) {
                EXPECT_EQ(fs::is_symlink(fs::symlink_status("name")), found != "name");
            }
        }
    }
    std::error_code ec;
    fs::remove_all("name", ec);
    fs::remove_all("target", ec);
}

// The lock file: made when missing, never through a link, and held by one
// holder at a time: a second one waits until the first lets go.
TEST_F(Files, ALockFileIsHeldByOneHolderAtATime) {
    plat::FileLock first;
    int error = 0;
    ASSERT_TRUE(plat::lockFile("guard.lock", first, &error)) << error;
    EXPECT_TRUE(fs::is_regular_file("guard.lock"));
    pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The copy of the holder's file this process got is not a holder.
        plat::unlockFile(first);
        plat::FileLock second;
        bool got = plat::lockFile("guard.lock", second);
        _exit(got && fs::exists("let-go") ? 0 : 1);
    }
    usleep(100 * 1000);
    std::ofstream("let-go") << "";
    plat::unlockFile(first);
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second holder did not wait its turn";

    fs::create_symlink("elsewhere", "linked.lock");
    EXPECT_FALSE(plat::lockFile("linked.lock", first, &error));
    EXPECT_EQ(error, ELOOP);
    EXPECT_FALSE(fs::exists("elsewhere"));
}
