// The recorded stream: a 20-byte header, then per frame the polygons far to
// near (count, red, green, blue, then int32 x and y per point, little-endian)
// and the 16-bit end mark -1. A frame is gathered whole and then written,
// so the file holds whole frames however it stops.
#include "engine/internal/recording.h"

#include "platform/files.h"

namespace pelikor {

using engine_state::recording;

engine_state::RecordingState engine_state::recording;

namespace {

void putInt32(uint8_t* out, int32_t v) {
    uint32_t u = uint32_t(v);
    out[0] = uint8_t(u);
    out[1] = uint8_t(u >> 8);
    out[2] = uint8_t(u >> 16);
    out[3] = uint8_t(u >> 24);
}

}  // namespace

bool recordingOpen() { return recording.recordFile != nullptr; }

bool openRecording() {
    if (recording.recordFile) return true;
    int error = 0;
    recording.recordFile = plat::openFileForWriting(RecordingFileName, error);
    if (!recording.recordFile) return false;
    recording.frame.clear();
    recording.written = sizeof RecordingHeader;
    if (std::fwrite(RecordingHeader, 1, sizeof RecordingHeader, recording.recordFile) != sizeof RecordingHeader) {
        closeRecording();
        return false;
    }
    return true;
}

void recordPolygon(const ScreenPolygon& polygon) {
    if (!recording.recordFile) return;
    uint8_t record[4 + 8 * MaxPolygonPoints];
    int n = polygon.pointCount;
    record[0] = uint8_t(n);
    record[1] = uint8_t(plat::redOf(polygon.color));
    record[2] = uint8_t(plat::greenOf(polygon.color));
    record[3] = uint8_t(plat::blueOf(polygon.color));
    for (int i = 0; i < n; i++) {
        putInt32(record + 4 + 8 * i, polygon.points[i].x);
        putInt32(record + 8 + 8 * i, polygon.points[i].y);
    }
    recording.frame.insert(recording.frame.end(), record, record + 4 + 8 * n);
}

RecordingOutcome recordFrameEnd() {
    if (!recording.recordFile) return RecordingKept;
    recording.frame.push_back(0xFF);
    recording.frame.push_back(0xFF);
    RecordingOutcome outcome = RecordingKept;
    if (recording.written + (long long)recording.frame.size() > recording.recordingSizeCap) {
        outcome = RecordingStoppedFull;
    } else if (std::fwrite(recording.frame.data(), 1, recording.frame.size(), recording.recordFile) !=
               recording.frame.size()) {
        outcome = RecordingStoppedFailed;
    } else {
        recording.written += (long long)recording.frame.size();
    }
    recording.frame.clear();
    if (outcome != RecordingKept && !closeRecording()) outcome = RecordingStoppedFailed;
    return outcome;
}

bool closeRecording() {
    recording.frame.clear();
    if (!recording.recordFile) return true;
    bool ok = !std::ferror(recording.recordFile);
    if (std::fclose(recording.recordFile) != 0) ok = false;
    recording.recordFile = nullptr;
    return ok;
}

}  // namespace pelikor
