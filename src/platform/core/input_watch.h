// A watcher of what the game is given by its host: key states, key-down
// messages, commands, focus, the close box, client sizes, dialog answers.
// Set by a host that records the session; nobody watches otherwise.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

enum InputKind {
    InputKeyState,    // a: the key, b: 1 down, 0 up
    InputKeyMessage,  // a: the key of a key-down message
    InputCommand,     // a: the command id
    InputFocus,       // a: 1 gained, 0 lost
    InputClose,       // the window's close box
    InputWindow,      // a, b: the client size the window was made with (no menu yet)
    InputSize,        // a, b: the client size the host reported, c: its kind (restored, minimized, maximized)
    InputAnswer,      // text: what the dialog's edit box held when it was answered
    InputClock,       // a: the clock as read again after a modal dialog (its bits, unsigned)
};

struct InputNote {
    InputKind kind;
    int a = 0, b = 0, c = 0;
    std::string text;
};

using InputWatcher = void (*)(const InputNote& note);
void watchInput(InputWatcher watcher);
void noteInput(InputKind kind, int a = 0, int b = 0, int c = 0, const std::string& text = {});
bool inputWatched();

}  // namespace plat
