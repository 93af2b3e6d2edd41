// pelikor-web: the game in a web page. Given a script (pelikor-run's
// options, as the page's test mode passes them) it runs it as pelikor-run
// does and hands the page the trace; otherwise the game plays in the
// canvas, keeping its files in the page's save folder.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/main_window.h"
#include "command.h"
#include "input_file.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/web/web.h"
#include "shared/language.h"

namespace {

// Where the page keeps pelikor.ini and pelikor.cfg (its storage is synced there).
constexpr const char* SaveFolder = "/pelikor";
// The test mode's folder: the page writes the script there.
constexpr const char* RunFolder = "/run";
constexpr const char* DefaultTrace = "/run/trace.txt";

bool hasOption(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

// A scripted run stands in the test mode's folder, beside its script, so
// that the pictures and the trace it names by relative paths land there;
// the trace goes to a file of its own unless the options name one, and
// the page gets the whole file when the run ends, as far as it got.
int runScript(int argc, char** argv) {
    if (int error = plat::enterDirectory(RunFolder))
        std::fprintf(stderr, "pelikor-web: cannot work in %s: %s\n", RunFolder, std::strerror(error));
    std::vector<char*> args(argv, argv + argc);
    std::string tracePath = DefaultTrace;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--trace") == 0) tracePath = argv[i + 1];
    std::string traceOption = "--trace";
    if (!hasOption(argc, argv, "--trace")) {
        args.push_back(traceOption.data());
        args.push_back(tracePath.data());
    }
    plat::web::useScriptedHost();
    int code = runner::runCommandLine(int(args.size()), args.data());
    std::string trace;
    std::string error = runner::readInputFile(tracePath, trace);
    if (!error.empty()) std::fprintf(stderr, "pelikor-web: %s\n", error.c_str());
    plat::web::reportRunDone(trace);
    return code;
}

int playGame() {
    if (int error = plat::enterDirectory(SaveFolder))
        std::fprintf(stderr, "pelikor: cannot work in %s: %s; the game's files will not be kept\n", SaveFolder,
                     std::strerror(error));
    pelikor::setLanguage(pelikor::languageOfLocale());
    return pelikor::WinMain();
}

}  // namespace

int main(int argc, char** argv) {
    plat::startProgram(argc, argv);
    return hasOption(argc, argv, "--script") ? runScript(argc, argv) : playGame();
}
