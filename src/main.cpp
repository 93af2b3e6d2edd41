// pelikor: the game on the desktop.
#include <cstdio>

#include "app/command_line.h"
#include "app/main_window.h"
#include "platform/program.h"
#include "platform/signals.h"
#include "shared/language.h"

namespace {

// --help and --version print and end before the host starts; a failed
// write (a closed or full output) is an error like any other.
int print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    plat::startProgram(argc, argv);
    pelikor::CommandLine line = pelikor::parseCommandLine(argc, argv);
    switch (line.action) {
    case pelikor::CommandLineHelp: return print(pelikor::commandLineHelp());
    case pelikor::CommandLineVersion: return print(pelikor::commandLineVersion());
    case pelikor::CommandLineFault:
        std::fprintf(stderr, "pelikor: %s\nTry 'pelikor --help' for the options.\n", line.fault.c_str());
        return 2;
    case pelikor::CommandLineRun: break;
    }
    pelikor::applyCommandLine(line);
    plat::catchQuitSignals();
    pelikor::setLanguage(pelikor::languageOfLocale());
    int code = pelikor::WinMain();
    // The host has said why there is no window; the game never ran.
    if (!pelikor::view.mainWindow) {
        std::fprintf(stderr, "pelikor: the game could not start\n");
        return 1;
    }
    return code;
}
