// What the command line asks of the host before the game's window exists.
#pragma once

namespace plat {

// The game's window opens in desktop fullscreen; the host reads it when it
// makes the window.
void requestFullscreenAtStart();
bool fullscreenRequestedAtStart();

// The desktop host records the session, frame by frame, into this file;
// "" for none.
void recordSessionAtStart(const char* path);
const char* sessionRecordRequested();

}  // namespace plat
