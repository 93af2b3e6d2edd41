// The game's sound on a view window, with the trace of what it plays.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/core/trace_sink.h"
#include "shared/options.h"
#include "sound/sound.h"
#include "support/reset.h"
#include "support/view_window.h"

namespace sound_test {

using namespace pelikor;

// Captures the trace of what the game plays.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetEveryLayer();
        testing_support::openViewWindow(640, 442);
        trace = open_memstream(&traceText, &traceSize);
        plat::setTraceSink(trace, 1000000);
        soundEnabled = 1;
        bgmEnabled = 1;
        waveMixEnabled = 1;
    }
    void TearDown() override {
        plat::setTraceSink(nullptr, 0);
        std::fclose(trace);
        std::free(traceText);
        testing_support::resetEveryLayer();
    }
    std::string traced() {
        std::fflush(trace);
        return std::string(traceText, traceSize);
    }
    plat::MixChannelState channel(int c) { return plat::mixChannelState(waveMixSession, c); }

    FILE* trace = nullptr;
    char* traceText = nullptr;
    size_t traceSize = 0;
};

}  // namespace sound_test
