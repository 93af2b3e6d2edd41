/*
 * Gives the trace sink a stdio stream and hands back what was written to it. A capture is started,
 * read as often as needed, then stopped, which detaches the sink before closing the stream.
 */
#include "support/trace_capture.h"

#include <cstdlib>

#include "platform/core/trace_sink.h"

namespace testing_support {

// Windows has no memory streams: a temporary file, read back whole.
void startTraceCapture(TraceCapture& capture, uint32_t startTick) {
#ifdef _WIN32
    capture.file = std::tmpfile();
#else
    capture.file = open_memstream(&capture.text, &capture.size);
#endif
    plat::setTraceSink(capture.file, startTick);
}

std::string capturedTrace(TraceCapture& capture) {
    if (!capture.file) return {};
    // A memory stream brings its text and size up to date only on a flush or close.
    std::fflush(capture.file);
#ifdef _WIN32
    std::string text;
    long at = std::ftell(capture.file);
    std::rewind(capture.file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture.file)) > 0;) text.append(buffer, n);
    // Back to where writing stood, so later lines follow on.
    std::fseek(capture.file, at, SEEK_SET);
    return text;
#else
    return std::string(capture.text, capture.size);
#endif
}

void stopTraceCapture(TraceCapture& capture) {
    if (!capture.file) return;
    plat::setTraceSink(nullptr, 0);
    std::fclose(capture.file);
    // The memory stream's buffer is the caller's to free once the stream is closed; on Windows it
    // is null.
    std::free(capture.text);
    capture = TraceCapture{};
}

}  // namespace testing_support
