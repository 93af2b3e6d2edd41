// The drawing layer's test picture: text at the five anchors, the serif
// face at several heights, italic, lines, rectangles, filled polygons and
// a masked logo, drawn through the engine surface and shown in a window
// picture as the game shows its frames.
#pragma once
#include "platform/draw.h"

namespace pelikor {

constexpr int TestPictureWidth = 640;
constexpr int TestPictureHeight = 480;

// Draws the picture into the engine surface (KvCreateSurface done) and
// copies it into picture through a window DC with the palette realized.
void drawTestPicture(plat::Bitmap* picture);

}  // namespace pelikor
