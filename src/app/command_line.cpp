// The desktop program's options, one table of them.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/start.h"

namespace pelikor {

namespace {

struct Option {
    const char* names[2];
    const char* help;
    void (*apply)(CommandLine&);
};

// clang-format off
const Option options[] = {
    {{"--fullscreen", nullptr}, "start in fullscreen (Alt+Enter switches back)",
     [](CommandLine& c) { c.fullscreen = true; }},
    {{"--data-home", nullptr}, "keep pelikor.ini and kvdebug.txt in $XDG_DATA_HOME/pelikor\n"
                               "(~/.local/share/pelikor), not in the current directory",
     [](CommandLine& c) { c.dataHome = true; }},
    {{"-h", "--help"}, "show this help and exit",
     [](CommandLine& c) { c.action = CommandLineHelp; }},
    {{"--version", nullptr}, "show the version and exit",
     [](CommandLine& c) { c.action = CommandLineVersion; }},
};
// clang-format on

const Option* findOption(const char* arg) {
    for (const Option& o : options) {
        for (const char* name : o.names) {
            if (name && std::strcmp(name, arg) == 0) return &o;
        }
    }
    return nullptr;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc && line.action == CommandLineRun; ++i) {
        const char* arg = argv[i] ? argv[i] : "";
        if (const Option* o = findOption(arg)) {
            o->apply(line);
        } else {
            line.action = CommandLineFault;
            line.fault = std::string(arg[0] == '-' ? "unknown option '" : "unexpected argument '") + arg + "'";
        }
    }
    return line;
}

std::string commandLineHelp() {
    std::string text =
        "Usage: pelikor [OPTION]...\n"
        "A 3D polygon shoot-'em-up in a window of its own.\n\n";
    for (const Option& o : options) {
        std::string names = o.names[0];
        if (o.names[1]) names += std::string(", ") + o.names[1];
        const char* help = o.help;
        for (bool first = true; *help; first = false) {
            const char* end = std::strchr(help, '\n');
            size_t length = end ? size_t(end - help) : std::strlen(help);
            char row[160];
            std::snprintf(row, sizeof row, "  %-16s %.*s\n", first ? names.c_str() : "", int(length), help);
            text += row;
            help += length + (end ? 1 : 0);
        }
    }
    text +=
        "\nStarted from a shell, the game keeps its files in the current directory.\n"
        "Environment: PELIKOR_SOUNDFONT=FILE names the General MIDI soundfont,\n"
        "PELIKOR_DISPLAY=truecolor shows true colour, PELIKOR_TRACE=FILE writes a trace.\n"
        "In the game, F1 shows the keys and the rest of the help.\n";
    return text;
}

std::string commandLineVersion() { return "pelikor " PELIKOR_VERSION "\n"; }

void applyCommandLine(const CommandLine& line) {
    if (line.fullscreen) plat::requestFullscreenAtStart();
    if (!line.dataHome) return;
    std::string dir = plat::userDataDirectory();
    if (int error = plat::enterDirectory(dir)) {
        std::fprintf(stderr, "pelikor: cannot work in %s: %s; the game's files stay in the current directory\n",
                     dir.empty() ? "the user's data folder (no home directory)" : dir.c_str(), std::strerror(error));
    }
}

}  // namespace pelikor
