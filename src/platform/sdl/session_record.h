// Inside the SDL backend: the session record (pelikor --record-session).
#pragma once
#include <cstdint>

namespace plat {

// Opens the file the command line asked for, if any, and starts watching
// the game's input; a file that can't be written is reported and the game
// plays on unrecorded.
void sessionRecordBegin();
// The frame just painted, at its tick: it closes what came before it.
void sessionRecordFrame(uint32_t tick);
// A menu of the menu bar opened (no frames run meanwhile) or closed.
void sessionRecordMenu(bool open);
void sessionRecordEnd();

}  // namespace plat
