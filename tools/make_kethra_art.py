#!/usr/bin/env python3
"""Writes Kethra's art into assets/Resources: a texture and a sprite per picture.

Textures/PlayerBolt.png      32 x 32 cyan bolt pointing up.
Textures/EnemyOrb.png        32 x 32 red-orange orb.
Textures/Shooter.png         48 x 48 red saucer with a dome.
Textures/ShieldBearer.png    48 x 48 green hexagon inside a ring.
Textures/Homer.png           32 x 32 yellow dart pointing down.
Textures/ShieldBubble.png    64 x 64 see-through cyan bubble.
Textures/SerpentHead.png     64 x 64 purple head with two eyes, looking down.
Textures/SerpentSegment.png  48 x 48 purple body disk with a lighter rim.
Textures/ButtonPanel.png     64 x 32 light panel with a border; the menu tints it.
Textures/Stars.png           64 x 64 sparse stars on nothing, the sky's far layer.
Textures/WindStreaks.png     64 x 32 faint horizontal streaks for the wind band.
Sprites/*.json               a sprite per texture, named after its own file.

Everything is made from fixed numbers, so running it again gives the same files.
Run from anywhere: python3 tools/make_kethra_art.py
"""
import json
import math
import os

from make_first_scene import ROOT, write_png

CLEAR = (0, 0, 0, 0)


def canvas(width, height, paint):
    """paint(x, y) with pixel centres measured from the picture's centre, +y downwards."""
    return [[paint(x + 0.5 - width / 2, y + 0.5 - height / 2) for x in range(width)] for y in range(height)]


def shade(rgb, factor, alpha=255):
    return tuple(max(0, min(255, int(c * factor))) for c in rgb) + (alpha,)


def player_bolt():
    def paint(x, y):
        if abs(x) <= 2.5 - max(0, -y - 8) * 0.3 and -12 <= y <= 10:
            core = abs(x) < 1.2
            return (230, 255, 255, 255) if core else (60, 220, 255, 255)
        return CLEAR
    return 32, 32, canvas(32, 32, paint)


def enemy_orb():
    def paint(x, y):
        r = math.hypot(x, y)
        if r <= 7:
            return shade((255, 110, 40), 1.15 - r / 10)
        if r <= 9:
            return (255, 60, 20, 120)
        return CLEAR
    return 32, 32, canvas(32, 32, paint)


def shooter():
    def paint(x, y):
        if (x / 21) ** 2 + ((y - 4) / 8) ** 2 <= 1:
            light = 1.0 if y < 4 else 0.7
            return shade((210, 50, 50), light)
        if (x / 9) ** 2 + ((y + 2) / 9) ** 2 <= 1 and y < 4:
            return (255, 200, 200, 255)
        return CLEAR
    return 48, 48, canvas(48, 48, paint)


def shield_bearer():
    def paint(x, y):
        r = math.hypot(x, y)
        angle = math.atan2(y, x)
        hexagon = 14 / math.cos((angle % (math.pi / 3)) - math.pi / 6)
        if r <= hexagon:
            return shade((60, 200, 90), 1.1 - r / 40)
        if 19 <= r <= 22:
            return (150, 255, 170, 200)
        return CLEAR
    return 48, 48, canvas(48, 48, paint)


def homer():
    def paint(x, y):
        t = (y + 13) / 26  # 0 at the tail, 1 at the nose
        if 0 <= t <= 1 and abs(x) <= 11 * (1 - t) + 1:
            return shade((250, 210, 40), 0.8 + 0.3 * t)
        return CLEAR
    return 32, 32, canvas(32, 32, paint)


def shield_bubble():
    def paint(x, y):
        r = math.hypot(x, y)
        if r > 31:
            return CLEAR
        if r > 28:
            return (150, 240, 255, 200)
        return (80, 200, 255, int(30 + 60 * (r / 28) ** 4))
    return 64, 64, canvas(64, 64, paint)


def serpent_head():
    def paint(x, y):
        if (x / 24) ** 2 + ((y - 2) / 28) ** 2 <= 1:
            for eye_x in (-9, 9):
                if math.hypot(x - eye_x, y - 10) < 4:
                    return (255, 240, 80, 255)
            return shade((150, 60, 200), 1.1 - (y + 28) / 120)
        return CLEAR
    return 64, 64, canvas(64, 64, paint)


def serpent_segment():
    def paint(x, y):
        r = math.hypot(x, y)
        if r <= 18:
            return shade((130, 50, 180), 1.05 - r / 60)
        if r <= 21:
            return (190, 120, 230, 255)
        return CLEAR
    return 48, 48, canvas(48, 48, paint)


def button_panel():
    def paint(x, y):
        if abs(x) > 31.5 or abs(y) > 15.5:
            return CLEAR
        edge = abs(x) > 29.5 or abs(y) > 13.5
        return (255, 255, 255, 255) if edge else (200, 200, 210, 255)
    return 64, 32, canvas(64, 32, paint)


def stars():
    rows = [[CLEAR] * 64 for _ in range(64)]
    seed = 4242
    for _ in range(40):
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        x, y = seed % 64, (seed // 64) % 64
        level = 90 + seed % 70  # dimmer than the sky's own stars: they are farther away
        rows[y][x] = (level, level, min(255, level + 60), 255)
    return 64, 64, rows


def wind_streaks():
    rows = [[CLEAR] * 64 for _ in range(32)]
    for line, (y, start, length) in enumerate(((4, 3, 30), (11, 20, 40), (18, 0, 24), (25, 30, 28))):
        for i in range(length):
            fade = math.sin(math.pi * i / length)
            rows[y][(start + i) % 64] = (220, 230, 255, int(140 * fade))
    return 64, 32, rows


ART = {
    'PlayerBolt': player_bolt,
    'EnemyOrb': enemy_orb,
    'Shooter': shooter,
    'ShieldBearer': shield_bearer,
    'Homer': homer,
    'ShieldBubble': shield_bubble,
    'SerpentHead': serpent_head,
    'SerpentSegment': serpent_segment,
    'ButtonPanel': button_panel,
    'Stars': stars,
    'WindStreaks': wind_streaks,
}


def main():
    for folder in ('Textures', 'Sprites'):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    for name, make in ART.items():
        width, height, rows = make()
        write_png(os.path.join(ROOT, 'Textures', name + '.png'), width, height, rows)
        sprite = {'Type': 'Sprite', 'Name': name + '.json', 'Texture': name + '.png', 'Rows': 1, 'Columns': 1}
        with open(os.path.join(ROOT, 'Sprites', name + '.json'), 'w') as f:
            json.dump(sprite, f, indent=4)


if __name__ == '__main__':
    main()
