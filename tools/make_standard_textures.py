#!/usr/bin/env python3
"""Writes the engine's standard DDS textures into assets/Resources/Textures.

InvalidSprite.dds  64 x 64 DXT1, an opaque magenta and black checker of 8-pixel cells whose
                   top-left cell is magenta; drawn in place of any sprite that cannot be found.
EmptySprite.dds    4 x 4 DXT5, transparent black; bound where a sprite has no normal or
                   emissive map.

The engine uploads DDS data as it is and OpenGL takes the first row as the bottom one, the way
decoded PNG and JPG images reach it (they are flipped on load). So the blocks are written from
the bottom of the picture up, and the rows inside each block likewise, and DDS pictures come
out upright like the others.

Run from anywhere: python3 tools/make_standard_textures.py
"""
import os
import struct

DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH, DDSD_PIXELFORMAT = 0x1, 0x2, 0x4, 0x1000
DDSD_MIPMAPCOUNT, DDSD_LINEARSIZE = 0x20000, 0x80000
DDPF_FOURCC = 0x4
DDSCAPS_TEXTURE = 0x1000


def rgb565(r, g, b):
    return ((r * 31 + 127) // 255) << 11 | ((g * 63 + 127) // 255) << 5 | ((b * 31 + 127) // 255)


def expand565(c):
    r, g, b = (c >> 11) & 31, (c >> 5) & 63, c & 31
    return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))


def nearest(palette, value):
    return min(range(len(palette)), key=lambda i: sum((p - v) ** 2 for p, v in zip(palette[i], value)))


def colour_block(texels, four_colour):
    """8 bytes: two RGB565 end points and sixteen 2-bit indices, texel 0 in the low bits."""
    ends = sorted({rgb565(*t[:3]) for t in texels})
    c0, c1 = ends[-1], ends[0]
    if c0 == c1:
        return struct.pack('<HHI', c0, c1, 0)
    a, b = expand565(c0), expand565(c1)
    if four_colour:
        palette = [a, b, tuple((2 * x + y) // 3 for x, y in zip(a, b)), tuple((x + 2 * y) // 3 for x, y in zip(a, b))]
    else:
        palette = [a, b, tuple((x + y) // 2 for x, y in zip(a, b))]
    bits = 0
    for i, t in enumerate(texels):
        bits |= nearest(palette, t[:3]) << (2 * i)
    return struct.pack('<HHI', c0, c1, bits)


def alpha_block(texels):
    """8 bytes: two alpha end points and sixteen 3-bit indices."""
    alphas = [t[3] for t in texels]
    a0, a1 = max(alphas), min(alphas)
    bits = 0
    if a0 != a1:
        palette = [a0, a1] + [((7 - k) * a0 + k * a1) // 7 for k in range(1, 7)]
        for i, a in enumerate(alphas):
            bits |= min(range(8), key=lambda k: abs(palette[k] - a)) << (3 * i)
    return struct.pack('<BB', a0, a1) + bits.to_bytes(6, 'little')


def blocks(pixels, width, height):
    """The 4x4 blocks of a picture given top row first, bottom block row and bottom texel row first."""
    upward = pixels[::-1]
    for by in range(0, height, 4):
        for bx in range(0, width, 4):
            yield [upward[by + y][bx + x] for y in range(4) for x in range(4)]


def dds(width, height, fourcc, data):
    header = struct.pack('<7I', 124, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_MIPMAPCOUNT |
                         DDSD_LINEARSIZE, height, width, len(data), 0, 1)
    header += b'\0' * 44
    header += struct.pack('<2I4s5I', 32, DDPF_FOURCC, fourcc, 0, 0, 0, 0, 0)
    header += struct.pack('<5I', DDSCAPS_TEXTURE, 0, 0, 0, 0)
    assert len(header) == 124
    return b'DDS ' + header + data


def dxt1(pixels, width, height):
    return dds(width, height, b'DXT1', b''.join(colour_block(b, True) for b in blocks(pixels, width, height)))


def dxt5(pixels, width, height):
    return dds(width, height, b'DXT5',
               b''.join(alpha_block(b) + colour_block(b, True) for b in blocks(pixels, width, height)))


def checker(size, cell, first, second):
    return [[first if (x // cell + y // cell) % 2 == 0 else second for x in range(size)] for y in range(size)]


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Resources', 'Textures')
    os.makedirs(folder, exist_ok=True)
    magenta, black = (255, 0, 255, 255), (0, 0, 0, 255)
    outputs = {
        'InvalidSprite.dds': dxt1(checker(64, 8, magenta, black), 64, 64),
        'EmptySprite.dds': dxt5([[(0, 0, 0, 0)] * 4 for _ in range(4)], 4, 4),
    }
    for name, content in outputs.items():
        with open(os.path.join(folder, name), 'wb') as file:
            file.write(content)
        print(name, len(content), 'bytes')


if __name__ == '__main__':
    main()
