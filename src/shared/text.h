// The text and fill helpers every screen uses.
#pragma once
#include "platform/draw.h"

namespace pelikor {

// Sentinel colour: as the text colour it only measures, as the background
// it draws on a transparent background.
constexpr plat::ColorRef NoColour = 0xFFFFFFFF;

// Draws text in a font of faceName and height made for this call, with the
// point of the text's box that anchor names ("lt", "rb", ...; null, "" or
// "c..." centre) on (x, y), and returns its size. The text colour and
// background mode stay set on dc afterwards.
plat::Size drawAnchoredText(plat::Dc* dc, int x, int y, const char* anchor, const char* text, plat::ColorRef colour,
                            plat::ColorRef background, const char* faceName, int height);

// Fills the whole render surface with colour.
void fillSurface(plat::ColorRef colour);
// The same but for `keep` (clipped to the surface), which the caller then
// covers whole: those pixels are written once, not twice.
void fillSurfaceAround(plat::ColorRef colour, plat::Rect keep);

}  // namespace pelikor
