// The run's trace captured in memory, for fixtures that check what the game
// traced.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace testing_support {

struct TraceCapture {
    FILE* file = nullptr;
    char* text = nullptr;
    size_t size = 0;
};

// The trace goes into the capture from here; MS counts from startTick.
void startTraceCapture(TraceCapture& capture, uint32_t startTick);
// Every line traced since the start.
std::string capturedTrace(TraceCapture& capture);
// The trace goes nowhere again and the capture is freed; a capture never
// started is left as it is.
void stopTraceCapture(TraceCapture& capture);

}  // namespace testing_support
