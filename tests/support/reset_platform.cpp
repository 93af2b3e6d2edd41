/*
 * Closes the audio and detaches the trace sink, then puts the host, the display and the file
 * lookup back to fixed values. The display kind is the exception: it is noted once before the
 * first test and set again on each reset.
 */
#include "platform/audio.h"
#include "platform/core/trace_sink.h"
#include "platform/draw.h"
#include "platform/draw/display.h"
#include "platform/draw_testing.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

// The display kind is chosen from the environment on first use.
plat::DisplayKind startDisplay = plat::DisplayPalette;

const StartValues start([] {
    // Asked for here, before a test can change it. The empty list means there are no bytes to
    // restore.
    startDisplay = plat::displayKind();
    return std::vector<KeptBytes>{};
});

}  // namespace

void resetPlatform() {
    plat::closeAudio();
    plat::setTraceSink(nullptr, 0);
    plat::headless::configure({});
    plat::setDisplayKind(startDisplay);
    plat::resetSystemPalette();
    plat::clearDisplayCapsOverride();
    plat::setDisplayResolution(1024, 768);
    plat::setLookupFault(plat::LookupFaultNone);
    plat::setProgramDirectory("");
}

}  // namespace testing_support
