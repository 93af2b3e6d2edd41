// "KORVAL.3DA": every frame drawn in the recording style, appended as 2D
// polygon records. The file stays open until KvTerm closes it, a write
// fails, or the next frame would take it past its size cap.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/models.h"

namespace pelikor {

constexpr const char* RecordingFileName = "KORVAL.3DA";
constexpr const char RecordingHeader[20] = "Tessalondri3D Anime";
// About half an hour of the busiest play at 60 frames a second.
constexpr long long RecordingSizeCap = 256ll << 20;
constexpr const char* RecordingOpenFailed = "'KORVAL.3DA'がオープンできません。";
constexpr const char* RecordingWriteFailed = "'KORVAL.3DA'に書き込めません。記録を止めます。";
constexpr const char* RecordingFull = "'KORVAL.3DA'が256MBに達したので記録を止めます。";

namespace engine_state {

// The open file and the frame being gathered for it.
struct RecordingState {
    std::FILE* recordFile = nullptr;  // the open recording of style 4
    std::vector<uint8_t> frame;
    long long written = 0;                          // bytes in the file so far
    long long recordingSizeCap = RecordingSizeCap;  // smaller in tests
};
extern RecordingState recording;

}  // namespace engine_state

enum RecordingOutcome { RecordingKept, RecordingStoppedFull, RecordingStoppedFailed };

bool recordingOpen();
// Opens the file and writes the header; false when it cannot be opened or
// written (a link of its name is refused, never followed).
bool openRecording();
void recordPolygon(const ScreenPolygon& polygon);
// Writes the frame's polygons and its end mark as one piece. The file is
// closed when the frame does not fit under the cap (the frames before stay
// whole) or the write fails.
RecordingOutcome recordFrameEnd();
// False when what was still to be written could not be.
bool closeRecording();

}  // namespace pelikor
