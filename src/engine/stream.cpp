// Readers of both stream layouts and the conversion from the recorded one
// to the logo one. Every read is checked against the end of the data: the
// logo comes from the program's resources, recordings from any file.
#include "engine/stream.h"

#include <cstring>

#include "engine/internal/recording.h"

namespace pelikor {

namespace {

// The bytes are joined as unsigned, low one first, and only then made signed: FE FF becomes
// 0xFFFE, which is -2.
int16_t getInt16(const uint8_t* p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }

int32_t getInt32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Holds a far-off point at the edge of the range on its own side; a bare cast would turn 40000
// into -25536.
int16_t clampInt16(int64_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// Appends through a bounded cursor: past the capacity only the size grows.
struct Writer {
    uint8_t* out;
    size_t capacity;
    size_t size;
    void put(uint8_t b) {
        if (size < capacity) out[size] = b;
        size++;
    }
    void put16(int16_t v) {
        put(uint8_t(uint16_t(v)));
        put(uint8_t(uint16_t(v) >> 8));
    }
};

}  // namespace

bool hasStreamHeader(const uint8_t* data, size_t size) {
    return data && size >= StreamHeaderSize && std::memcmp(data, RecordingHeader, StreamHeaderSize) == 0;
}

StreamRead readLogoItem(const uint8_t* data, size_t size, size_t& offset, LogoPolygon& out) {
    if (!data || offset >= size) return StreamEnd;
    uint8_t n = data[offset];
    if (n == LogoFrameEnd) {
        offset++;
        return StreamFrameEnd;
    }
    // The offset is below size here, so the subtraction cannot wrap. A record takes a count byte,
    // a shade byte and four bytes a point: 9 points need 38.
    if (n < 1 || n > MaxLogoPoints || size - offset < 2 + 4 * size_t(n)) return StreamDamaged;
    const uint8_t* p = data + offset;
    out.pointCount = n;
    out.shade = p[1] & 15;
    for (int i = 0; i < n; i++) {
        out.points[i].x = getInt16(p + 2 + 4 * i);
        out.points[i].y = getInt16(p + 4 + 4 * i);
    }
    offset += 2 + 4 * size_t(n);
    return StreamPolygon;
}

StreamRead readRecordedItem(const uint8_t* data, size_t size, size_t& offset, RecordedPolygon& out) {
    if (!data || offset >= size) return StreamEnd;
    uint8_t n = data[offset];
    // No valid count reaches 255, so the first byte alone tells an end mark from a polygon.
    if (n == 0xFF) {
        // The 16-bit end mark: both bytes.
        if (size - offset < 2 || data[offset + 1] != 0xFF) return StreamDamaged;
        offset += 2;
        return StreamFrameEnd;
    }
    if (n < 3 || n > MaxPolygonPoints || size - offset < 4 + 8 * size_t(n)) return StreamDamaged;
    const uint8_t* p = data + offset;
    out.pointCount = n;
    out.colour = plat::rgb(p[1], p[2], p[3]);
    for (int i = 0; i < n; i++) {
        out.points[i].x = getInt32(p + 4 + 8 * i);
        out.points[i].y = getInt32(p + 8 + 8 * i);
    }
    offset += 4 + 8 * size_t(n);
    return StreamPolygon;
}

plat::Point logoToScreen(plat::Point p, int width, int height) {
    // Integer division drops fractions toward zero. On a 320 x 240 picture, (640, 170) lands on x
    // 320 and y 120 + 320 * 20 / 640 = 130.
    return {width * p.x / LogoSpaceWidth, height / 2 + width * (p.y - LogoSpaceCentreY) / LogoSpaceWidth};
}

int shadeOfColour(plat::ColorRef colour) {
    int v = plat::redOf(colour);
    if (plat::greenOf(colour) > v) v = plat::greenOf(colour);
    if (plat::blueOf(colour) > v) v = plat::blueOf(colour);
    // Rounds to the nearest step of 16: 100 gives 6, which plays back as 96. From 248 up the
    // quotient is 16, hence the cap at 15.
    int s = (v + 8) / 16;
    return s > 15 ? 15 : s;
}

size_t convertRecordedToLogo(const uint8_t* in, size_t inSize, int recordedWidth, int recordedHeight, uint8_t* out,
                             size_t capacity) {
    if (!hasStreamHeader(in, inSize) || recordedWidth <= 0 || recordedHeight <= 0) return 0;
    // Without an output buffer the capacity counts as zero, so the call only measures.
    Writer w{out, out ? capacity : 0, 0};
    for (size_t i = 0; i < StreamHeaderSize; i++) w.put(in[i]);
    size_t offset = StreamHeaderSize;
    bool frameOpen = false;
    RecordedPolygon polygon;
    for (;;) {
        StreamRead r = readRecordedItem(in, inSize, offset, polygon);
        if (r == StreamEnd) break;
        if (r == StreamDamaged) return 0;
        if (r == StreamFrameEnd) {
            w.put(LogoFrameEnd);
            frameOpen = false;
            continue;
        }
        frameOpen = true;
        int16_t xs[MaxPolygonPoints], ys[MaxPolygonPoints];
        for (int i = 0; i < polygon.pointCount; i++) {
            // The product is taken in 64 bits, since an int32 times 640 can overflow 32. Both axes
            // scale by 640 / recordedWidth: from 320 x 240, y 130 becomes 150 + 10 * 640 / 320 =
            // 170.
            int64_t x = int64_t(polygon.points[i].x) * LogoSpaceWidth / recordedWidth;
            int64_t y =
                LogoSpaceCentreY + (int64_t(polygon.points[i].y) - recordedHeight / 2) * LogoSpaceWidth / recordedWidth;
            xs[i] = clampInt16(x);
            ys[i] = clampInt16(y);
        }
        uint8_t shade = uint8_t(shadeOfColour(polygon.colour));
        // Convex outlines split into fans from point 0: 0, k .. k+7.
        int k = 1;
        while (k < polygon.pointCount - 1) {
            // At most eight points join point 0 in a piece. Twelve points give a piece of 9 (0, 1
            // to 8) and one of 5 (0, 8 to 11).
            int last = k + MaxLogoPoints - 2;
            if (last > polygon.pointCount - 1) last = polygon.pointCount - 1;
            w.put(uint8_t(last - k + 2));
            w.put(shade);
            w.put16(xs[0]);
            w.put16(ys[0]);
            for (int i = k; i <= last; i++) {
                w.put16(xs[i]);
                w.put16(ys[i]);
            }
            // The next piece starts at the last point written, so the two share an edge and leave
            // no gap.
            k = last;
        }
    }
    // An end mark with no polygons before it still makes a valid, empty frame.
    if (frameOpen) return 0;
    return w.size;
}

}  // namespace pelikor
