// pelikor-run: the game on the headless backend. See README.md.
#include <cstdio>

#include "input_file.h"
#include "platform/program.h"
#include "platform/signals.h"
#include "runner.h"

int main(int argc, char** argv) {
    plat::startProgram(argc, argv);
    runner::Options options;
    std::string error = runner::parseOptions(argc, argv, options);
    if (error == "usage") {
        std::fputs(runner::usage().c_str(), stdout);
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "pelikor-run: %s\n%s", error.c_str(), runner::usage().c_str());
        return 2;
    }
    std::vector<runner::ScriptEvent> script;
    if (!options.scriptPath.empty()) {
        std::string text;
        error = runner::readInputFile(options.scriptPath, text);
        if (!error.empty()) {
            std::fprintf(stderr, "pelikor-run: %s\n", error.c_str());
            return 2;
        }
        error = runner::parseScript(text, script);
        if (!error.empty()) {
            std::fprintf(stderr, "pelikor-run: %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return 2;
        }
    }
    // The terminal closed, a kill or Ctrl+C: the game saves and ends, and
    // the run's status says it was cut short.
    plat::catchQuitSignals();
    int code = runner::run(options, script, error);
    if (code < 0) {
        std::fprintf(stderr, "pelikor-run: %s\n", error.c_str());
        if (int signal = plat::quitSignalCaught()) return 128 + signal;
        return 1;
    }
    return 0;
}
