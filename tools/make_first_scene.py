#!/usr/bin/env python3
"""Writes the first scene (build index 4) and its art into assets/Resources.

Textures/Background.png  128 x 72 night sky: a vertical gradient with scattered stars.
Textures/Planet.png      64 x 64 shaded orange planet with a ring, transparent around it.
Textures/Ship.png        32 x 32 ship pointing up, transparent around it.
Textures/Asteroids.png   64 x 64 sheet of 2 x 2 rocks, one per 32 x 32 cell.
Sprites/*.json           a sprite per texture, named after its own file so scenes find it.
Scene/FirstScene.json    a camera, the sky behind everything, the planet, the ship and three
                         asteroids picking cells of the sheet by index.

Everything is made from fixed numbers, so running it again gives the same files.
Run from anywhere: python3 tools/make_first_scene.py
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Resources')


def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a)."""
    raw = b''.join(b'\0' + bytes(channel for pixel in row for channel in pixel) for row in pixels)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def background():
    width, height = 128, 72
    top, bottom = (8, 12, 40), (48, 16, 64)
    rows = [[lerp(top, bottom, y / (height - 1)) + (255,) for _ in range(width)] for y in range(height)]
    seed = 12345
    for _ in range(90):
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        x, y = seed % width, (seed // width) % height
        level = 150 + seed % 106
        rows[y][x] = (level, level, min(255, level + 30), 255)
    return width, height, rows


def planet():
    size = 64
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x + 0.5 - 32) / 22, (y + 0.5 - 32) / 22
            tilted = (dy - 0.3 * dx) * 3.5
            ring = 1.15 < math.hypot(dx, tilted) < 1.42
            in_front = tilted > 0  # the ring's near half covers the planet
            if ring and (in_front or dx * dx + dy * dy > 1):
                row.append((220, 190, 140, 255))
            elif dx * dx + dy * dy <= 1:
                light = max(0.25, min(1.0, 0.85 - 0.45 * dx - 0.45 * dy))
                band = 0.88 if int((dy + 1) * 5) % 2 else 1.0
                row.append((int(235 * light * band), int(130 * light * band), int(40 * light * band), 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return size, size, rows


def ship():
    size = 32
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            cx, t = x + 0.5 - 16, (y + 0.5) / size  # t: 0 at the nose, 1 at the tail
            half = 2 + 12 * t if t < 0.85 else 0
            wing = 14 if 0.6 < t < 0.85 else half
            if abs(cx) < 3 and 0.85 <= t < 0.97:
                row.append((255, 160, 40, 255))  # exhaust
            elif abs(cx) <= min(wing, 14) and t < 0.85:
                cockpit = abs(cx) < 2.5 and 0.25 < t < 0.45
                row.append((90, 220, 255, 255) if cockpit else (215, 220, 230, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return size, size, rows


def asteroids():
    size = 64
    greys = [(150, 140, 130), (120, 120, 125), (165, 150, 120), (105, 100, 95)]
    rows = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for cell in range(4):
        ox, oy = (cell % 2) * 32, (cell // 2) * 32
        for y in range(32):
            for x in range(32):
                dx, dy = x + 0.5 - 16, y + 0.5 - 16
                angle = math.atan2(dy, dx)
                radius = 11 + 2.5 * math.sin(3 * angle + cell) + 1.5 * math.cos(5 * angle - cell)
                if math.hypot(dx, dy) <= radius:
                    shade = 1.0 - 0.35 * (dx + dy) / 32
                    crater = math.hypot(dx - 4, dy + 3) < 3
                    r, g, b = (int(c * shade * (0.75 if crater else 1.0)) for c in greys[cell])
                    rows[oy + y][ox + x] = (min(r, 255), min(g, 255), min(b, 255), 255)
    return size, size, rows


def vector(x, y):
    return [{'x': float(x), 'y': float(y)}]


def colour(r, g, b, a):
    return [{'r': float(r), 'g': float(g), 'b': float(b), 'a': float(a)}]


def object_keys(name, shown):
    return {'Name': name, 'Enabled': True, 'Inherit Enabled': True, 'Shown Order': shown, 'Hide Flags': 0}


def transform(position, scale=(1, 1), rotation=0.0):
    keys = object_keys('Transform', 0)
    keys.update({'Position': vector(*position), 'Local Position': vector(*position), 'Scale': vector(*scale),
                 'Local Scale': vector(*scale), 'Rotation': float(rotation), 'Local Rotation': float(rotation)})
    return keys


def sprite_renderer(sprite, dimensions, sorting, index=0, shader='Sprite2D.shader'):
    keys = object_keys('SpriteRenderer', 0)
    keys.update({'Shader': shader, 'Sorting Order': sorting, 'Blend Mode': 0, 'Sprite': sprite, 'Normal': '',
                 'Emissive': '', 'Colour': colour(1, 1, 1, 1), 'Emission': colour(1, 1, 1, 1),
                 'Dimensions': vector(*dimensions), 'Pivot': vector(0, 0), 'UV Offset': vector(0, 0),
                 'Index': index, 'Light Factor': 1.0})
    return keys


def camera():
    keys = object_keys('Camera', 0)
    keys.update({'Ratio Position': vector(0, 0), 'Ratio Size': vector(1, 1), 'Zoom': 1.0,
                 'Colour Clear': colour(0, 0, 0, 1), 'Mask': 1, 'Sorting Order': 0, 'Post Processor': '',
                 'Post Process Float': 0.0})
    return keys


def game_object(name, shown, components):
    keys = object_keys(name, shown)
    keys.update({'Comment Section': '', 'Tag': 0, 'Active': True, 'Active Inherit': True, 'Is Static': False,
                 'Layer': 1, 'Prefab ID': 0, 'Components': components})
    return keys


def main():
    for folder in ('Textures', 'Sprites', 'Scene'):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    art = {'Background': (background(), 1, 1), 'Planet': (planet(), 1, 1), 'Ship': (ship(), 1, 1),
           'Asteroids': (asteroids(), 2, 2)}
    for name, ((width, height, rows), sheet_rows, sheet_columns) in art.items():
        write_png(os.path.join(ROOT, 'Textures', name + '.png'), width, height, rows)
        sprite = {'Type': 'Sprite', 'Name': name + '.json', 'Texture': name + '.png', 'Rows': sheet_rows,
                  'Columns': sheet_columns}
        with open(os.path.join(ROOT, 'Sprites', name + '.json'), 'w') as f:
            json.dump(sprite, f, indent=4)

    objects = [
        game_object('Main Camera', 0, [transform((0, 0)), camera()]),
        game_object('Sky', 1, [transform((0, 0)), sprite_renderer('Background.json', (6.4, 3.6), -10)]),
        game_object('Planet', 2, [transform((1.7, 0.55)), sprite_renderer('Planet.json', (1.5, 1.5), 0)]),
        game_object('Ship', 3, [transform((-1.6, -0.4), rotation=-30), sprite_renderer('Ship.json', (0.7, 0.7), 2)]),
        game_object('Asteroid', 4, [transform((0.3, -1.0)), sprite_renderer('Asteroids.json', (0.55, 0.55), 1, 0)]),
        game_object('Asteroid', 5, [transform((-0.6, 1.1)), sprite_renderer('Asteroids.json', (0.4, 0.4), 1, 1)]),
        game_object('Asteroid', 6, [transform((2.6, -1.25)), sprite_renderer('Asteroids.json', (0.45, 0.45), 1, 3)]),
    ]
    scene = {'Type': 'Scene', 'Name': 'FirstScene.json', 'Path': 'Resources/Scene/', 'Build Index': 4,
             'Game Objects': objects}
    with open(os.path.join(ROOT, 'Scene', 'FirstScene.json'), 'w') as f:
        json.dump(scene, f, indent=4)


if __name__ == '__main__':
    main()
