// The headless runner: the real game from WinMain in virtual time, driven
// by a script of timed inputs, writing a trace and PNG frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace runner {

struct ScriptEvent {
    uint32_t ms;
    // The last five come only from a desktop session (--replay): a key's
    // state alone, a key-down message alone, the focus, the close box, the
    // client size the host reported.
    enum Kind {
        Down,
        Up,
        Tap,
        Command,
        Answer,
        Resize,
        Png,
        Stage,
        Boss,
        Scene,
        KeyState,
        KeyMessage,
        Focus,
        Close,
        Client,
        Maximize,
        Restore,
        Clock
    } kind;
    int key = 0;                // Down, Up, Tap, KeyState, KeyMessage; Command: the id; Stage: the stage index;
                                // Focus: 1 gained; Client: the size kind
    int width = 0, height = 0;  // Stage: height is the play-through; KeyState: width 1 down
    std::string text;           // Answer's text, Png's path
    uint32_t tick = 0;          // Clock (a session's): the clock read after a dialog
    int line = 0;
};

struct Options {
    std::string scriptPath;
    int fps = 60;
    uint64_t until = 120000;    // ms after the first frame
    int width = 0, height = 0;  // 0: the settings file's size
    int screenWidth = 1024, screenHeight = 768;
    bool truecolor = false;
    std::string workdir;
    std::string ini;
    uint32_t startTick = 1000000;
    std::string tracePath;
    std::string wavPath;
    bool invulnerable = false;
    std::string recordPath;
    bool autopilot = false;
    std::string replayPath;
    std::string polygonsPath;
    bool english = false;  // --language en; Japanese otherwise
};

// Both return an empty string on success, else the message to print;
// parseOptions returns "usage" for --help.
std::string parseOptions(int argc, char** argv, Options& out);
// Every option with what it does, for --help and a bad command line.
std::string usage();
std::string parseScript(const std::string& text, std::vector<ScriptEvent>& out);
// A decimal number from low to high, the whole text; false otherwise.
bool parseNumber(const std::string& s, long long low, long long high, long long& out);
// A virtual-key name without its prefix (RETURN, F5, A, NUMPAD4...), or -1.
int keyByName(const std::string& name);
// The name keyByName takes for the key, or "" for a key it has no name for.
std::string keyName(int vk);
// The event as a script line at its time, or "" when a script line cannot
// say it (a key without a name, an answer the parser would cut short).
std::string scriptLine(const ScriptEvent& e);

// Runs the game once; returns WinMain's code, or -1 with `error` set (a run
// stopped by a quit signal included: the game saved, but the trace is cut
// short).
int run(const Options& options, const std::vector<ScriptEvent>& script, std::string& error);

}  // namespace runner
