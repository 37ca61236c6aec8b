#!/usr/bin/env python3
"""Writes the editor's file icons and frame grid into assets/Resources/Textures/Editor.

File.dds       64 x 64 DXT5: a white page with a folded top-right corner, transparent around
               it; the file explorer's icon for assets that have no picture of their own.
AudioFile.dds  64 x 64 DXT5: the same page with a dark musical note on it; the icon of sound
               files.
Box.dds        64 x 64 DXT5: a white 2-pixel frame around a transparent middle. The sprite
               window draws it repeated once per frame cell, so it shows a sheet's grid.

Written with the DDS writer of make_standard_textures.py (same block order, so the pictures
come out upright). Run from anywhere: python3 tools/make_file_icons.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_standard_textures import dxt5  # noqa: E402

SIZE = 64
CLEAR = (0, 0, 0, 0)
PAPER = (240, 240, 240, 255)
EDGE = (120, 120, 130, 255)
INK = (40, 40, 60, 255)
WHITE = (255, 255, 255, 255)


def page():
    left, right, top, bottom, fold = 12, 52, 4, 60, 12
    rows = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(top, bottom):
        for x in range(left, right):
            # The folded corner: cut off above the diagonal, its flap drawn in the edge colour.
            into_corner = (x - (right - fold)) - (y - top)
            if into_corner > 0:
                continue
            border = x in (left, right - 1) or y in (top, bottom - 1) or into_corner == 0
            flap = x >= right - fold and y < top + fold and (x == right - fold or y == top + fold - 1)
            rows[y][x] = EDGE if border or flap else PAPER
    return rows


def audio_page():
    rows = page()
    # A quaver: a round head, a stem and a flag.
    cx, cy, r = 28, 44, 5
    for y in range(SIZE):
        for x in range(SIZE):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                rows[y][x] = INK
    for y in range(22, 44):
        for x in (cx + r - 1, cx + r):
            rows[y][x] = INK
    for i in range(8):
        for x in range(cx + r, cx + r + 3 + i // 2):
            rows[22 + i][x] = INK
    return rows


def box():
    return [[WHITE if x < 2 or y < 2 or x >= SIZE - 2 or y >= SIZE - 2 else CLEAR for x in range(SIZE)]
            for y in range(SIZE)]


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Resources', 'Textures',
                          'Editor')
    os.makedirs(folder, exist_ok=True)
    outputs = {
        'File.dds': dxt5(page(), SIZE, SIZE),
        'AudioFile.dds': dxt5(audio_page(), SIZE, SIZE),
        'Box.dds': dxt5(box(), SIZE, SIZE),
    }
    for name, content in outputs.items():
        with open(os.path.join(folder, name), 'wb') as file:
            file.write(content)
        print(name, len(content), 'bytes')


if __name__ == '__main__':
    main()
