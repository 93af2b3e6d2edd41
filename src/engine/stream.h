// Polygon animation streams. Both layouts start with the recording header.
//
// Recorded ("KORVAL.3DA", written in the recording style): per frame the
// polygons far to near, each a point count (3..12), red, green, blue, then
// int32 x and y per point in surface pixels; the frame ends with FF FF.
//
// Logo (the maker logo resource): per frame polygons of a point count
// (1..9), a shade (low 4 bits: colour 0, 16 s, 16 s) and int16 x and y per
// point in a space 640 wide whose vertical centre is y = 150; the frame
// ends with one FF byte. Both are little-endian and end with the data.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/models.h"
#include "platform/types.h"

namespace pelikor {

constexpr size_t StreamHeaderSize = 20;
constexpr int LogoSpaceWidth = 640;
constexpr int LogoSpaceCentreY = 150;
constexpr int MaxLogoPoints = 9;
constexpr uint8_t LogoFrameEnd = 0xFF;

bool hasStreamHeader(const uint8_t* data, size_t size);

struct LogoPolygon {
    int pointCount;
    int shade;
    plat::Point points[MaxLogoPoints];  // logo space
};

enum StreamRead {
    StreamPolygon,   // a polygon was read
    StreamFrameEnd,  // the frame's end mark
    StreamEnd,       // the offset is at the end of the data
    StreamDamaged,   // a bad point count, or a record cut off by the end
};

// Reads the item at offset and advances offset past it; a damaged item
// leaves offset where it was. Nothing is read outside data[0, size).
StreamRead readLogoItem(const uint8_t* data, size_t size, size_t& offset, LogoPolygon& out);

struct RecordedPolygon {
    int pointCount;
    plat::ColorRef colour;
    plat::Point points[MaxPolygonPoints];
};
StreamRead readRecordedItem(const uint8_t* data, size_t size, size_t& offset, RecordedPolygon& out);

// The playback colour of a shade.
inline plat::ColorRef logoShadeColour(int shade) { return plat::rgb(0, 16 * (shade & 15), 16 * (shade & 15)); }
// A logo-space point on a width x height picture: both axes scale by
// width / 640, the space's centre line on the picture's.
plat::Point logoToScreen(plat::Point p, int width, int height);

// The conversion from the recorded layout of a surface recordedWidth x
// recordedHeight to the logo layout. Writes at most capacity bytes and
// returns the bytes the whole logo stream needs (so a second call with
// enough room finishes the job), or 0 when the input is not a sound
// recorded stream (no header, bad count, cut-off record, unfinished frame).
// Colours become the shade of their brightest channel; outlines of more
// than 9 points are split into fans of convex pieces.
size_t convertRecordedToLogo(const uint8_t* in, size_t inSize, int recordedWidth, int recordedHeight, uint8_t* out,
                             size_t capacity);

// The shade of a recorded colour.
int shadeOfColour(plat::ColorRef colour);

}  // namespace pelikor
