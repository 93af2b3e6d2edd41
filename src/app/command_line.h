// The desktop program's command line: read whole before anything of the
// host starts, so --help and --version work without a display.
#pragma once
#include <string>

namespace pelikor {

enum CommandLineAction { CommandLineRun, CommandLineHelp, CommandLineVersion, CommandLineFault };

struct CommandLine {
    CommandLineAction action = CommandLineRun;
    bool fullscreen = false;
    bool dataHome = false;
    std::string sessionFile;  // --record-session's file, "" for none
    std::string fault;        // with CommandLineFault: what was wrong, naming it
};

// The arguments from left to right; the first --help, --version or fault
// decides, and what follows it is not read.
CommandLine parseCommandLine(int argc, const char* const* argv);

// What --help and --version print.
std::string commandLineHelp();
std::string commandLineVersion();

// Carries out a command line that runs the game: the start requests for the
// host, and --data-home's working directory (a folder that can't be made or
// entered is reported and the game keeps the current one).
void applyCommandLine(const CommandLine& line);

}  // namespace pelikor
