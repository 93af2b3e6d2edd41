// The quit requests on Windows: a console program's Ctrl+C and Ctrl+Break,
// its console closed, the user logging off or the system shutting down.
// The handler runs on a thread of its own and only notes the request; the
// message loop turns it into the window's close message.
#include <windows.h>

#include <csignal>

#include "platform/signals.h"

namespace plat {

namespace {

volatile LONG caught = 0;
volatile LONG served = 0;

BOOL WINAPI onConsoleEvent(DWORD event) {
    int signal = event == CTRL_C_EVENT ? SIGINT : event == CTRL_BREAK_EVENT ? SIGBREAK : SIGTERM;
    // A program that did not end after the first request is stuck: the
    // second one ends it the way the system would have.
    if (InterlockedCompareExchange(&caught, signal, 0) != 0) return FALSE;
    // Closing, logging off and shutting down end the process when the
    // handler returns: it waits for the game to save and end.
    if (signal == SIGTERM) Sleep(INFINITE);
    return TRUE;
}

}  // namespace

void catchQuitSignals() { SetConsoleCtrlHandler(onConsoleEvent, TRUE); }

int quitSignalCaught() { return int(caught); }

const char* quitSignalName(int signal) {
    switch (signal) {
    case SIGINT: return "Ctrl+C";
    case SIGBREAK: return "Ctrl+Break";
    default: return "the console closed, or the session ended";
    }
}

bool takeQuitRequest() {
    if (!caught || served) return false;
    served = 1;
    return true;
}

}  // namespace plat
