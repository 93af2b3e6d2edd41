#!/usr/bin/env python3
"""Draws the window icon: the ship seen from above over a dark-blue disc,
as a 32 x 32 BMP with an 8-bit colour table. Usage: make-icon.py OUT.bmp"""
import math
import struct
import sys

SIZE = 32
palette = [(0, 0, 0), (16, 24, 72), (40, 64, 160), (200, 210, 230), (120, 130, 160),
           (255, 150, 40), (255, 240, 120), (230, 40, 40)]
pix = [[0] * SIZE for _ in range(SIZE)]


def inside(poly, x, y):
    hit = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


for y in range(SIZE):
    for x in range(SIZE):
        d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
        if d < 15.5:
            pix[y][x] = 2 if d > 13.5 else 1
# Nose up: fuselage, swept wings, tail fins, cockpit and engine glow.
shapes = [
    (4, [(16, 3), (19, 12), (19, 24), (13, 24), (13, 12)]),
    (3, [(16, 4), (18, 12), (18, 23), (14, 23), (14, 12)]),
    (3, [(14, 13), (3, 22), (3, 25), (14, 21)]),
    (3, [(18, 13), (29, 22), (29, 25), (18, 21)]),
    (4, [(14, 20), (10, 27), (14, 26)]),
    (4, [(18, 20), (22, 27), (18, 26)]),
    (2, [(15, 8), (17, 8), (17.5, 12), (14.5, 12)]),
    (5, [(14, 24), (18, 24), (17, 28), (15, 28)]),
    (6, [(15, 24), (17, 24), (16.5, 26.5), (15.5, 26.5)]),
    (7, [(3, 22), (5, 23.5), (5, 25), (3, 25)]),
    (7, [(29, 22), (27, 23.5), (27, 25), (29, 25)]),
]
for colour, poly in shapes:
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(poly, x + 0.5, y + 0.5):
                pix[y][x] = colour

colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette + [(0, 0, 0)] * (256 - len(palette)))
rows = b"".join(bytes(pix[y]) for y in reversed(range(SIZE)))  # bottom-up
offset = 14 + 40 + len(colours)
header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
with open(sys.argv[1], "wb") as f:
    f.write(header + info + colours + rows)
