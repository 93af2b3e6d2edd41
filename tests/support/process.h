// Runs a program as a process of its own with its arguments as they are (no
// shell in between), in a working directory, and hands back its exit status
// with what it wrote on standard output and error. The same on every system.
#pragma once
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int status = -1;  // the exit status; -1 when it could not run, was killed or ran out of time
    std::string output;
    std::string errors;
};

// `arguments[0]` is the program's path. `directory` "" is the test's own.
ProcessResult runProcess(const std::vector<std::string>& arguments, const std::string& directory = "");

// A program of the build (pelikor-run, pelikor-model-compiler) by its name.
std::string buildProgram(const std::string& name);

}  // namespace testing_support
