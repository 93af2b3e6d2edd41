// The quit signals: the handler only notes the signal; the message loop
// turns it into the window's close message.
#include "platform/signals.h"

#include <csignal>
#include <cstring>

namespace plat {

namespace {

volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t served = 0;

const int quitSignals[] = {SIGHUP, SIGTERM, SIGINT};

void onQuitSignal(int signal) {
    // A program that did not end after the first request is stuck: the
    // second one ends it the way the signal would have.
    if (caught) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    caught = signal;
}

}  // namespace

void catchQuitSignals() {
    for (int signal : quitSignals) {
        // One ignored from the start stays so: nohup keeps the game alive
        // past its terminal, a shell's background job keeps off Ctrl+C.
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

int quitSignalCaught() { return caught; }

const char* quitSignalName(int signal) { return strsignal(signal); }

bool takeQuitRequest() {
    if (!caught || served) return false;
    served = 1;
    return true;
}

}  // namespace plat
