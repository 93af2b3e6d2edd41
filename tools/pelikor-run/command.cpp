// pelikor-run's command line: the options, the script, the run.
#include "command.h"

#include <cstdio>

#include "input_file.h"
#include "platform/signals.h"
#include "runner.h"

namespace runner {

int runCommandLine(int argc, char** argv) {
    Options options;
    std::string error = parseOptions(argc, argv, options);
    if (error == "usage") {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "pelikor-run: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    std::vector<ScriptEvent> script;
    if (!options.scriptPath.empty()) {
        std::string text;
        error = readInputFile(options.scriptPath, text);
        if (!error.empty()) {
            std::fprintf(stderr, "pelikor-run: %s\n", error.c_str());
            return 2;
        }
        error = parseScript(text, script);
        if (!error.empty()) {
            std::fprintf(stderr, "pelikor-run: %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return 2;
        }
    }
    // The terminal closed, a kill or Ctrl+C: the game saves and ends, and
    // the run's status says it was cut short.
    plat::catchQuitSignals();
    int code = run(options, script, error);
    if (code < 0) {
        std::fprintf(stderr, "pelikor-run: %s\n", error.c_str());
        if (int signal = plat::quitSignalCaught()) return 128 + signal;
        return 1;
    }
    return 0;
}

}  // namespace runner
