#include "support/run_game.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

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
        if (!info.result()->Failed())
            for (const fs::path& dir : foldersOfThisCase) {
                fs::remove_all(dir, ec);
                fs::remove(dir.parent_path(), ec);  // only when no other case left one there
            }
        foldersOfThisCase.clear();
    }
};

const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveFoldersOfPassedCases);
    return true;
}();

}  // namespace

std::string freshDirectory(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("pelikor-test-" + std::to_string(getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    foldersOfThisCase.push_back(dir);
    return dir.string();
}

static std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

RunResult runGame(const std::string& directory, const std::string& script, const std::vector<std::string>& arguments) {
    fs::create_directories(directory);
    std::string scriptPath = directory + "/script.txt";
    std::ofstream(scriptPath) << script;
    std::string command = "cd " + quoted(directory) + " && " +
                          quoted(std::string(PELIKOR_BINARY_DIR) + "/pelikor-run") +
                          " --script script.txt --trace trace.txt";
    for (const std::string& a : arguments) command += " " + quoted(a);
    command += " 2> stderr.txt";
    RunResult r;
    r.directory = directory;
    int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.trace = readFile(directory + "/trace.txt");
    r.errors = readFile(directory + "/stderr.txt");
    return r;
}

}  // namespace testing_support
