// The page's wait for a sound the game plays to its end: the browser runs
// the audio between its frames, so the game hands it those frames.
#include <SDL.h>

#include "platform/audio.h"
#include "platform/web/web_host.h"

namespace plat {

void pageAudioWaitSystemSound(uint32_t lengthMs) {
    // The output may lag the call by a buffer; give up a second late at most.
    uint32_t start = SDL_GetTicks();
    while (systemSoundPlaying() && SDL_GetTicks() - start < lengthMs + 1000) pageWaitForFrame();
}

}  // namespace plat
