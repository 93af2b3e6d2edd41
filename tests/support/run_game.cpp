/*
 * Runs the game as a separate process in a folder that holds its script and trace, and gathers the
 * results. Folders from freshDirectory lie under one temporary root and are noted in a shared
 * list. After each case a test listener deletes the listed folders unless the case failed, and
 * empties the list either way.
 */
#include "support/run_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/temporary_folder.h"
#include "support/process.h"

namespace testing_support {

namespace fs = std::filesystem;

// A missing file reads as "", so a run that wrote no trace gives an empty one.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folders made for the running case. A case that passed takes them
// with it; a failed one leaves them, with the runs' traces, to be looked at.
static std::vector<fs::path> foldersOfThisCase;

namespace {

struct RemoveFoldersOfPassedCases : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::error_code ec;
        // A skipped case has not failed, so its folders go too.
        if (!info.result()->Failed())
            for (const fs::path& dir : foldersOfThisCase) {
                fs::remove_all(dir, ec);
                fs::remove(dir.parent_path(), ec);  // only when no other case left one there
            }
        foldersOfThisCase.clear();
    }
};

// Initialising this constant adds the listener before the tests run. GoogleTest owns it from then
// on and deletes it.
const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveFoldersOfPassedCases);
    return true;
}();

}  // namespace

std::string freshDirectory(const std::string& name) {
    // Made on the first call and shared by every later one in this process.
    static const fs::path runs = plat::makeTemporaryFolder("pelikor-runs-");
    fs::path dir = runs / name;
    // A name used before starts empty again.
    fs::remove_all(dir);
    fs::create_directories(dir);
    foldersOfThisCase.push_back(dir);
    return dir.string();
}

RunResult runGame(const std::string& directory, const std::string& script, const std::vector<std::string>& arguments) {
    fs::create_directories(directory);
    std::string scriptPath = directory + "/script.txt";
    // The unnamed stream is closed at the end of this statement, so the script is on disk before
    // the process starts.
    std::ofstream(scriptPath, std::ios::binary) << script;
    std::vector<std::string> command = {buildProgram("pelikor-run"), "--script", "script.txt", "--trace", "trace.txt"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ProcessResult run = runProcess(command, directory);
    RunResult r;
    r.directory = directory;
    r.status = run.status;
    r.errors = run.errors;
    r.trace = readFile(directory + "/trace.txt");
    return r;
}

}  // namespace testing_support
