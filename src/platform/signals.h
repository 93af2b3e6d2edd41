// The signals that end a program from outside: the terminal it runs from
// closed (SIGHUP), a kill (SIGTERM), Ctrl+C (SIGINT). Caught, each closes
// the game's window as its close box does, so the game saves and ends
// cleanly; a second one while the first is still being served ends the
// program at once.
#pragma once

namespace plat {

// Called by a program's entry before the game starts. A signal the program
// was started with ignored (nohup, a shell's background job) stays ignored.
void catchQuitSignals();
// The signal that asked the program to end, or 0.
int quitSignalCaught();
// What it was, in words (strsignal's).
const char* quitSignalName(int signal);

// Inside the platform: the message loop closes the window once a signal
// came.
bool takeQuitRequest();

}  // namespace plat
