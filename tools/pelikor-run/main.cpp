// pelikor-run: the game on the headless backend. See README.md.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/program.h"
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
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pelikor-run: cannot read %s\n", options.scriptPath.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        error = runner::parseScript(text.str(), script);
        if (!error.empty()) {
            std::fprintf(stderr, "pelikor-run: %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return 2;
        }
    }
    int code = runner::run(options, script, error);
    if (code < 0) {
        std::fprintf(stderr, "pelikor-run: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
