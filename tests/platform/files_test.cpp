// The shipped data is found beside the program in the build tree and in
// share/ once installed; the user's data folder follows the XDG rules and
// is made private when missing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // This name is in the working directory too, which has to win; both.mid likewise pits bin/data
    // against share.
    touch(root / "share/pelikor/here.mid");
    struct Case {
        const char* name;
        // Compared as text, so the spelling counts: the share path keeps its "bin/.." and a name
        // found nowhere comes back unchanged.
        std::string found;
    } cases[] = {
        {"installed.mid", (root / "bin/../share/pelikor/installed.mid").string()},
        {"built.mid", (root / "bin/data/built.mid").string()},
        {"both.mid", (root / "bin/data/both.mid").string()},
        {"here.mid", "here.mid"},
        {"nowhere.mid", "nowhere.mid"},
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
