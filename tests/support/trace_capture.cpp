/*
 * Points the platform's trace sink at a growing memory stream, whose text and length are current
 * only after a flush.
 */
#include "support/trace_capture.h"

#include <cstdlib>

#include "platform/core/trace_sink.h"

namespace testing_support {

void startTraceCapture(TraceCapture& capture, uint32_t startTick) {
    // The stream keeps the addresses of these two fields, so the capture must stay in place until
    // it is stopped.
    capture.file = open_memstream(&capture.text, &capture.size);
    plat::setTraceSink(capture.file, startTick);
}

std::string capturedTrace(TraceCapture& capture) {
    if (!capture.file) return {};
    std::fflush(capture.file);
    return std::string(capture.text, capture.size);
}

void stopTraceCapture(TraceCapture& capture) {
    if (!capture.file) return;
    plat::setTraceSink(nullptr, 0);
    std::fclose(capture.file);
    std::free(capture.text);
    capture = TraceCapture{};
}

}  // namespace testing_support
