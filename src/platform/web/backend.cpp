// The web backend: the page's host, or for a scripted run the test host,
// whose backend is built into this one under a name of its own
// (src/platform/CMakeLists.txt), so that the page runs a script exactly as
// pelikor-run does.
#include <string>

#include "platform/trace.h"
#include "platform/web/web.h"
#include "platform/web/web_host.h"

namespace plat {

namespace {

// Sends each backend and sound call to one of two hosts, the scripted one or the page's, by
// testing a single flag at every call. The flag starts false and nothing clears it once set.
// Windows and dialogs carry state made by the host that created them, so the choice has to be made
// before the first of them exists. Most functions only forward; destroying a window, a changed
// menu and help do something different for the page.
bool scripted = false;

}  // namespace

void web::useScriptedHost() { scripted = true; }

bool webScripted() { return scripted; }

namespace scripted_backend {

// These are declared by hand and must match their definitions: a changed parameter list would
// declare a different overload, noticed only when linking.
backend::Metrics metrics();
uint32_t ticks();
bool createNativeWindow(Window* w);
void showNativeWindow(Window* w);
void destroyNativeWindow(Window* w);
void moveNativeWindow(Window* w, int x, int y, int width, int height);
void menuChanged(Window* w);
void pumpEvents();
bool readyForPaint(Window* w);
void paintDone(Window* w);
void present(Window* w);
int messageBox(Window* owner, const char* text, const char* caption, BoxIcon icon);
void showHelp(Window* owner, const char* file, int topic);
bool createNativeDialog(Dialog* d);
void showNativeDialog(Dialog* d);
void runNativeDialog(Dialog* d);
void moveNativeDialog(Dialog* d);
void destroyNativeDialog(Dialog* d);
void readClockAfterDialog();

}  // namespace scripted_backend

// The two hosts' sound output: the test host's renders in virtual time,
// the page's is SDL's device.
void scriptedOpenAudio();
void scriptedCloseAudio();
void scriptedAudioCatchUp();
void scriptedAudioWaitSystemSound(uint32_t lengthMs);
void pageOpenAudio();
void pageCloseAudio();
void pageAudioCatchUp();
void pageAudioWaitSystemSound(uint32_t lengthMs);

// Opening and closing each read the flag anew, so they reach the same host only if it has not
// changed in between.
void openAudio() { scripted ? scriptedOpenAudio() : pageOpenAudio(); }
void closeAudio() { scripted ? scriptedCloseAudio() : pageCloseAudio(); }
void audioCatchUp() { scripted ? scriptedAudioCatchUp() : pageAudioCatchUp(); }
void audioWaitSystemSound(uint32_t lengthMs) {
    scripted ? scriptedAudioWaitSystemSound(lengthMs) : pageAudioWaitSystemSound(lengthMs);
}

namespace backend {

Metrics metrics() { return scripted ? scripted_backend::metrics() : page::metrics(); }
uint32_t ticks() { return scripted ? scripted_backend::ticks() : page::ticks(); }
bool createNativeWindow(Window* w) {
    return scripted ? scripted_backend::createNativeWindow(w) : page::createNativeWindow(w);
}
void showNativeWindow(Window* w) { scripted ? scripted_backend::showNativeWindow(w) : page::showNativeWindow(w); }
void destroyNativeWindow(Window* w) {
    if (!scripted) {
        page::destroyNativeWindow(w);
        return;
    }
    // A scripted run draws nothing as it goes: its last picture stays in
    // the canvas for whoever looks.
    pageShowPicture(w);
    // Comes last, since pageShowPicture is still handed the window.
    scripted_backend::destroyNativeWindow(w);
}
void moveNativeWindow(Window* w, int x, int y, int width, int height) {
    scripted ? scripted_backend::moveNativeWindow(w, x, y, width, height)
             : page::moveNativeWindow(w, x, y, width, height);
}
void menuChanged(Window* w) {
    // The page's host is not told of menu changes.
    if (scripted) scripted_backend::menuChanged(w);
}
void pumpEvents() { scripted ? scripted_backend::pumpEvents() : page::pumpEvents(); }
bool readyForPaint(Window* w) { return scripted ? scripted_backend::readyForPaint(w) : page::readyForPaint(w); }
void paintDone(Window* w) { scripted ? scripted_backend::paintDone(w) : page::paintDone(w); }
void present(Window* w) { scripted ? scripted_backend::present(w) : page::present(w); }
int messageBox(Window* owner, const char* text, const char* caption, BoxIcon icon) {
    return scripted ? scripted_backend::messageBox(owner, text, caption, icon)
                    : page::messageBox(owner, text, caption, icon);
}
void showHelp(Window* owner, const char* file, int topic) {
    if (scripted) {
        scripted_backend::showHelp(owner, file, topic);
        return;
    }
    // The page's help takes neither file nor topic, so these appear only in the trace. The event
    // is written even when pageShowHelp then does nothing because the pane is already open.
    traceEvent("help", traceQuote(file) + " " + std::to_string(topic));
    pageShowHelp();
}
bool createNativeDialog(Dialog* d) {
    // The page refuses while its canvas is not ready, leaving the dialog without native state;
    // runNativeDialog then ends it with -1.
    return scripted ? scripted_backend::createNativeDialog(d) : page::createNativeDialog(d);
}
void showNativeDialog(Dialog* d) { scripted ? scripted_backend::showNativeDialog(d) : page::showNativeDialog(d); }
// On the page this returns only when the dialog has ended, waiting for a browser frame between
// passes.
void runNativeDialog(Dialog* d) { scripted ? scripted_backend::runNativeDialog(d) : page::runNativeDialog(d); }
// The page ignores the move, as it centres the dialog in the canvas on each draw.
void moveNativeDialog(Dialog* d) { scripted ? scripted_backend::moveNativeDialog(d) : page::moveNativeDialog(d); }
void destroyNativeDialog(Dialog* d) {
    // The page's version accepts a dialog that was never created, and marks the owner invalid
    // after freeing one that was.
    scripted ? scripted_backend::destroyNativeDialog(d) : page::destroyNativeDialog(d);
}
void readClockAfterDialog() { scripted ? scripted_backend::readClockAfterDialog() : page::readClockAfterDialog(); }

}  // namespace backend
}  // namespace plat
