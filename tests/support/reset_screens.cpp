#include "screens/ending.h"
#include "screens/high_scores.h"
#include "screens/opening.h"
#include "screens/stage_intro.h"
#include "screens/title_logo.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

const StartValues start([] {
    using namespace pelikor;
    return std::vector<KeptBytes>{
        kept(endingElapsed),        kept(segmentStart),       kept(segmentEnd),        kept(segmentTime),
        kept(segmentLength),        kept(newEntryRank),       kept(openingElapsed),    kept(openingView),
        kept(cockpitPanel),         kept(phaseStart),         kept(phaseEnd),          kept(phaseTime),
        kept(phaseLength),          kept(openingSceneReady),  kept(openingStarsReady), kept(openingStreaksReady),
        kept(openingSquadronReady), kept(openingHomesReady),  kept(openingDodgeReady), kept(openingExplosionReady),
        kept(explosionSpin),        kept(lastIntroTextHeight)};
});

}  // namespace

void resetScreens() {
    using namespace pelikor;
    releaseTitleLogoCopy();
    if (titleLogoDC) {
        plat::selectBitmap(titleLogoDC, titleLogoPreviousBitmap);
        plat::deleteDc(titleLogoDC);
    }
    if (titleLogoBitmap) plat::deleteBitmap(titleLogoBitmap);
    titleLogoDC = nullptr;
    titleLogoBitmap = nullptr;
    titleLogoPreviousBitmap = nullptr;
    start.restore();
}

}  // namespace testing_support
