// Asynchronous key state, kept by whichever backend feeds the keys.
#include <cstring>

#include "platform/core/input_watch.h"
#include "platform/core/window_state.h"

namespace plat {

namespace {
// Holds one down flag per key code from 0 to 255, written by setKeyDown and clearKeys and read by
// getAsyncKeyState. Both writers report changes to the input watcher, so repeated downs add no
// notes.
bool keyState[256];
}

void setKeyDown(int vk, bool down) {
    if (vk < 0 || vk >= 256) return;
    if (keyState[vk] != down) noteInput(InputKeyState, vk, down ? 1 : 0);
    keyState[vk] = down;
}

void clearKeys() {
    // Releases are noted before the flags that reveal them are wiped.
    if (inputWatched())
        for (int vk = 0; vk < 256; ++vk)
            if (keyState[vk]) noteInput(InputKeyState, vk, 0);
    std::memset(keyState, 0, sizeof keyState);
}

int16_t getAsyncKeyState(int vk) {
    if (vk < 0 || vk >= 256) return 0;
    return keyState[vk] ? int16_t(0x8000) : 0;
}

}  // namespace plat
