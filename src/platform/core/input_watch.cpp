// The one watcher of the game's input, if any.
#include "platform/core/input_watch.h"

namespace plat {

namespace {
InputWatcher watcher = nullptr;
}

void watchInput(InputWatcher w) { watcher = w; }

void noteInput(InputKind kind, int a, int b, int c, const std::string& text) {
    if (watcher) watcher({kind, a, b, c, text});
}

bool inputWatched() { return watcher != nullptr; }

}  // namespace plat
