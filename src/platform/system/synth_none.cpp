// No synthesizer: a build without one (the web's until the page's is built
// in) plays the music in silence, on time, as the desktop does when it has
// no soundfont.
#include <cstdio>

#include "platform/system/synth.h"

namespace plat {

bool synthOpen(int) {
    std::fprintf(stderr, "pelikor: music is silent: this build has no synthesizer\n");
    return false;
}
void synthClose() {}
bool synthReady() { return false; }
void synthSend(const MidiEvent&) {}
void synthSilence(bool) {}
void synthResetChannels() {}
void synthRender(float*, float*, int, int) {}
bool synthChannelView(int, MusicChannelView&) { return false; }
void synthSetVolume(float) {}

}  // namespace plat
