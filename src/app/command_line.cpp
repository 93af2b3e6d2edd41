// The desktop program's options, one table of them.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "platform/start.h"
#include "platform/utf8_path.h"

namespace pelikor {

namespace {

// Turns the program's arguments into a CommandLine record and then acts on it. One table serves
// both the parser and the help text, so an option added there is accepted and documented together.
// Parsing only fills in the record, through the function each table entry carries; the host is
// first touched when applyCommandLine turns the finished record into start requests and a change
// of working directory.
struct Option {
    const char* names[2];
    const char* value;  // its value's name, or nullptr for a switch
    const char* help;
    void (*apply)(CommandLine&, const char* value);
};

// clang-format off
const Option options[] = {
    {{"--fullscreen", nullptr}, nullptr, "start in fullscreen (Alt+Enter switches back)",
     [](CommandLine& c, const char*) { c.fullscreen = true; }},
    {{"--data-home", nullptr}, nullptr, "keep pelikor.ini and kvdebug.txt in $XDG_DATA_HOME/pelikor\n"
                                        "(~/.local/share/pelikor), not in the current directory",
     [](CommandLine& c, const char*) { c.dataHome = true; }},
    {{"--record-session", nullptr}, "FILE", "write every frame's tick and inputs to FILE,\n"
                                            "for pelikor-run --replay FILE",
     [](CommandLine& c, const char* file) { c.sessionFile = file; }},
    {{"-h", "--help"}, nullptr, "show this help and exit",
     [](CommandLine& c, const char*) { c.action = CommandLineHelp; }},
    {{"--version", nullptr}, nullptr, "show the version and exit",
     [](CommandLine& c, const char*) { c.action = CommandLineVersion; }},
};
// clang-format on

const Option* findOption(const char* arg) {
    // The whole argument has to match: neither "--data" nor "--record-session=FILE" is found,
    // since a value is read from the argument after the option.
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
    // An action other than CommandLineRun ends the loop: "--help --bogus" shows the help, while
    // "--bogus --help" is a fault.
    for (int i = 1; i < argc && line.action == CommandLineRun; ++i) {
        const char* arg = argv[i] ? argv[i] : "";
        if (const Option* o = findOption(arg)) {
            // Checked before apply, so the ++i below can't step past the last argument.
            if (o->value && i + 1 >= argc) {
                line.action = CommandLineFault;
                line.fault = std::string("option '") + arg + "' needs a " + o->value;
                break;
            }
            // The value is taken whatever it looks like: "--record-session --help" records to a
            // file called "--help". Advancing i here also keeps the loop from reading the value as
            // an option.
            o->apply(line, o->value ? (argv[++i] ? argv[i] : "") : nullptr);
        } else {
            // An empty or null argument ends up here too and is reported as an unexpected
            // argument, as its first character is the terminator and not '-'.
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
        if (o.value) names += std::string(" ") + o.value;
        const char* help = o.help;
        // Each newline in the help text starts another row, and only the first row carries the
        // names. The name column is 22 wide: "--record-session FILE" takes 21, and anything over
        // 22 would push its help text out of line.
        for (bool first = true; *help; first = false) {
            const char* end = std::strchr(help, '\n');
            size_t length = end ? size_t(end - help) : std::strlen(help);
            // snprintf cuts a row at 159 characters, and the newline goes with the tail, so help
            // lines have to stay well below that.
            char row[160];
            std::snprintf(row, sizeof row, "  %-22s %.*s\n", first ? names.c_str() : "", int(length), help);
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
    // Taken before --data-home moves the working directory.
    if (!line.sessionFile.empty()) {
        std::error_code ec;
        plat::recordSessionAtStart(
            plat::utf8Name(std::filesystem::absolute(plat::utf8Path(line.sessionFile), ec)).c_str());
    }
    if (!line.dataHome) return;
    std::string dir = plat::userDataDirectory();
    // Zero means the directory was entered; any other result goes to strerror as an errno value.
    // The failure is only printed, and the start goes on.
    if (int error = plat::enterDirectory(dir)) {
        std::fprintf(stderr, "pelikor: cannot work in %s: %s; the game's files stay in the current directory\n",
                     dir.empty() ? "the user's data folder (no home directory)" : dir.c_str(), std::strerror(error));
    }
}

}  // namespace pelikor
