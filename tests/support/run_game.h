// Runs build/pelikor-run as its own process, so every run starts from a
// fresh program, and hands back its trace and exit status.
#pragma once
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
    int status = -1;     // the exit status
    std::string trace;   // the trace file's contents
    std::string errors;  // what it printed on standard error
    std::string directory;
};

// `script` is written to a file and passed with --script; `arguments` are
// further options. The run's files stay in `directory` (made fresh).
RunResult runGame(const std::string& directory, const std::string& script,
                  const std::vector<std::string>& arguments = {});

std::string readFile(const std::string& path);
// A fresh empty directory under the test's temporary folder, removed when
// the case passes.
std::string freshDirectory(const std::string& name);

}  // namespace testing_support
