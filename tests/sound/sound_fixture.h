// The game's sound on a view window, with the trace of what it plays.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/audio.h"
#include "platform/audio_testing.h"
#include "shared/options.h"
#include "sound/sound.h"
#include "support/reset.h"
#include "support/trace_capture.h"
#include "support/view_window.h"

namespace sound_test {

using namespace pelikor;

// Captures the trace of what the game plays.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetEveryLayer();
        testing_support::openViewWindow(640, 442);
        testing_support::startTraceCapture(trace, 1000000);
        options.soundEnabled = 1;
        options.bgmEnabled = 1;
        options.waveMixEnabled = 1;
    }
    void TearDown() override {
        testing_support::stopTraceCapture(trace);
        testing_support::resetEveryLayer();
    }
    std::string traced() { return testing_support::capturedTrace(trace); }
    plat::MixChannelState channel(int c) { return plat::mixChannelState(sounds.waveMixSession, c); }

    testing_support::TraceCapture trace;
};

}  // namespace sound_test
