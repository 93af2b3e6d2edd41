// The page's General MIDI synthesizer on the web (FluidSynth built for the
// web, in web/synth.js), reached through globalThis.pelikorPage. Without the
// page (the runner under node) or its synthesizer the music is silent.
#include <emscripten.h>

#include "platform/system/midi_out.h"

namespace plat {

namespace {

// clang-format off
EM_JS(int, pageSynthOpen, (), {
    return typeof pelikorPage !== 'undefined' && pelikorPage.synthOpen() ? 1 : 0;
});
EM_JS(void, pageSynthMessage, (int status, int data1, int data2), {
    pelikorPage.synthMessage(status, data1, data2);
});
EM_JS(void, pageSynthReset, (), {
    pelikorPage.synthReset();
});
// clang-format on

int pageDevice;  // the page has one synthesizer; this stands for it

unsigned deviceCount() { return pageSynthOpen() ? 1 : 0; }
void* open() { return &pageDevice; }
void shortMessage(void*, uint32_t message) {
    pageSynthMessage(int(message & 0xFF), int(message >> 8 & 0x7F), int(message >> 16 & 0x7F));
}
// Every sound cut and every channel back to its start.
void close(void*) { pageSynthReset(); }

}  // namespace

// The page says in its console why its synthesizer is missing.
const MidiOutSystem systemMidiOut = {{deviceCount, open, shortMessage, close},
                                     "the page's General MIDI synthesizer is missing",
                                     "the page's General MIDI synthesizer cannot be opened"};

}  // namespace plat
