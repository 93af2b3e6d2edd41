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

bool scripted = false;

}  // namespace

void web::useScriptedHost() { scripted = true; }

bool webScripted() { return scripted; }

namespace scriptedBackend {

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

}  // namespace scriptedBackend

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

void openAudio() { scripted ? scriptedOpenAudio() : pageOpenAudio(); }
void closeAudio() { scripted ? scriptedCloseAudio() : pageCloseAudio(); }
void audioCatchUp() { scripted ? scriptedAudioCatchUp() : pageAudioCatchUp(); }
void audioWaitSystemSound(uint32_t lengthMs) {
    scripted ? scriptedAudioWaitSystemSound(lengthMs) : pageAudioWaitSystemSound(lengthMs);
}

namespace backend {

Metrics metrics() { return scripted ? scriptedBackend::metrics() : page::metrics(); }
uint32_t ticks() { return scripted ? scriptedBackend::ticks() : page::ticks(); }
bool createNativeWindow(Window* w) {
    return scripted ? scriptedBackend::createNativeWindow(w) : page::createNativeWindow(w);
}
void showNativeWindow(Window* w) { scripted ? scriptedBackend::showNativeWindow(w) : page::showNativeWindow(w); }
void destroyNativeWindow(Window* w) {
    if (!scripted) {
        page::destroyNativeWindow(w);
        return;
    }
    // A scripted run draws nothing as it goes: its last picture stays in
    // the canvas for whoever looks.
    pageShowPicture(w);
    scriptedBackend::destroyNativeWindow(w);
}
void moveNativeWindow(Window* w, int x, int y, int width, int height) {
    scripted ? scriptedBackend::moveNativeWindow(w, x, y, width, height)
             : page::moveNativeWindow(w, x, y, width, height);
}
void menuChanged(Window* w) {
    if (scripted) scriptedBackend::menuChanged(w);
}
void pumpEvents() { scripted ? scriptedBackend::pumpEvents() : page::pumpEvents(); }
bool readyForPaint(Window* w) { return scripted ? scriptedBackend::readyForPaint(w) : page::readyForPaint(w); }
void paintDone(Window* w) { scripted ? scriptedBackend::paintDone(w) : page::paintDone(w); }
void present(Window* w) { scripted ? scriptedBackend::present(w) : page::present(w); }
int messageBox(Window* owner, const char* text, const char* caption, BoxIcon icon) {
    return scripted ? scriptedBackend::messageBox(owner, text, caption, icon)
                    : page::messageBox(owner, text, caption, icon);
}
void showHelp(Window* owner, const char* file, int topic) {
    if (scripted) {
        scriptedBackend::showHelp(owner, file, topic);
        return;
    }
    traceEvent("help", traceQuote(file) + " " + std::to_string(topic));
    pageShowHelp();
}
bool createNativeDialog(Dialog* d) {
    return scripted ? scriptedBackend::createNativeDialog(d) : page::createNativeDialog(d);
}
void showNativeDialog(Dialog* d) { scripted ? scriptedBackend::showNativeDialog(d) : page::showNativeDialog(d); }
void runNativeDialog(Dialog* d) { scripted ? scriptedBackend::runNativeDialog(d) : page::runNativeDialog(d); }
void moveNativeDialog(Dialog* d) { scripted ? scriptedBackend::moveNativeDialog(d) : page::moveNativeDialog(d); }
void destroyNativeDialog(Dialog* d) {
    scripted ? scriptedBackend::destroyNativeDialog(d) : page::destroyNativeDialog(d);
}
void readClockAfterDialog() { scripted ? scriptedBackend::readClockAfterDialog() : page::readClockAfterDialog(); }

}  // namespace backend
}  // namespace plat
