// The recorded stream: a 20-byte header, then per frame the polygons far to
// near (count, red, green, blue, then int32 x and y per point, little-endian)
// and the 16-bit end mark -1. A frame is gathered whole and then written,
// so the file holds whole frames however it stops.
#include "engine/recording.h"

#include <cstdio>
#include <vector>

#include "engine/engine_state.h"
#include "platform/files.h"

namespace pelikor {

using namespace engine_state;

namespace {

std::vector<uint8_t> frame;
long long written = 0;

void putInt32(uint8_t* out, int32_t v) {
    uint32_t u = uint32_t(v);
    out[0] = uint8_t(u);
    out[1] = uint8_t(u >> 8);
    out[2] = uint8_t(u >> 16);
    out[3] = uint8_t(u >> 24);
}

}  // namespace

bool recordingOpen() { return recordFile != nullptr; }

bool openRecording() {
    if (recordFile) return true;
    int error = 0;
    recordFile = plat::openFileForWriting(RecordingFileName, error);
    if (!recordFile) return false;
    frame.clear();
    written = sizeof RecordingHeader;
    if (std::fwrite(RecordingHeader, 1, sizeof RecordingHeader, recordFile) != sizeof RecordingHeader) {
        closeRecording();
        return false;
    }
    return true;
}

void recordPolygon(const ScreenPolygon& polygon) {
    if (!recordFile) return;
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
    frame.insert(frame.end(), record, record + 4 + 8 * n);
}

RecordingOutcome recordFrameEnd() {
    if (!recordFile) return RecordingKept;
    frame.push_back(0xFF);
    frame.push_back(0xFF);
    RecordingOutcome outcome = RecordingKept;
    if (written + (long long)frame.size() > recordingSizeCap) {
        outcome = RecordingStoppedFull;
    } else if (std::fwrite(frame.data(), 1, frame.size(), recordFile) != frame.size()) {
        outcome = RecordingStoppedFailed;
    } else {
        written += (long long)frame.size();
    }
    frame.clear();
    if (outcome != RecordingKept && !closeRecording()) outcome = RecordingStoppedFailed;
    return outcome;
}

bool closeRecording() {
    frame.clear();
    if (!recordFile) return true;
    bool ok = !std::ferror(recordFile);
    if (std::fclose(recordFile) != 0) ok = false;
    recordFile = nullptr;
    return ok;
}

}  // namespace pelikor
