// The recorded stream: a 20-byte header, then per frame the polygons far to
// near (count, red, green, blue, then int32 x and y per point, little-endian)
// and the 16-bit end mark -1.
#include "engine/recording.h"

#include <cstdio>

#include "engine/engine_state.h"

namespace pelikor {

using namespace engine_state;

namespace {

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
    recordFile = std::fopen(RecordingFileName, "wb");
    if (!recordFile) return false;
    std::fwrite(RecordingHeader, 1, sizeof RecordingHeader, recordFile);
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
    std::fwrite(record, 1, size_t(4 + 8 * n), recordFile);
}

void recordFrameEnd() {
    if (!recordFile) return;
    const uint8_t mark[2] = {0xFF, 0xFF};
    std::fwrite(mark, 1, 2, recordFile);
}

}  // namespace pelikor
