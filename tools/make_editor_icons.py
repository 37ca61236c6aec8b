#!/usr/bin/env python3
"""Writes the editor's gizmo, overlay and toolbar icons (DXT5 DDS) into
assets/Resources/Textures/Editor.

Scene view gizmos and overlays:
  Center.dds            64 x 64  a white square frame with a translucent fill: the move and
                                 scale tools' centre handle
  TranslationRight.dds  64 x 16  a red arrow pointing right (the move tool's x arrow)
  TranslationUp.dds     16 x 64  a green arrow pointing up (the move tool's y arrow)
  RotationCenter.dds    64 x 64  a blue ring (the rotate tool)
  ScalingRight.dds      64 x 16  a red bar ending in a square (the scale tool's x handle)
  ScalingUp.dds         16 x 64  a green bar ending in a square (the scale tool's y handle)
  BoundingBox.dds       64 x 64  a green square outline (box colliders and wind zones)
  BoundingCircle.dds    64 x 64  a green circle outline (circle colliders)
  Light.dds             64 x 64  a yellow bulb (light icon)
  LightCenter.dds       64 x 64  a faint yellow disc fading outwards (a light's radius)
  Camera.dds            64 x 64  a white camera body with a lens (camera icon)
  SelectionRect.dds     64 x 64  a translucent blue rectangle with a bright edge (box selection)
Toolbar, 32 x 32 white symbols:
  PlayButton.dds, PauseButton.dds, StopButton.dds, ForwardButton.dds, PanButton.dds,
  TranslateButton.dds, RotateButton.dds, ScaleButton.dds

Every picture is drawn top row first and written bottom-up as the standard textures are, so it
shows upright. Run from anywhere: python3 tools/make_editor_icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_standard_textures import dxt5  # noqa: E402

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
RED = (230, 40, 40, 255)
GREEN = (40, 220, 60, 255)
BLUE = (60, 120, 255, 255)
YELLOW = (255, 220, 40, 255)


def picture(width, height, paint):
    """paint(x, y) with x, y from -1 to 1 across the picture (y downwards) gives a texel or None."""
    rows = []
    for row in range(height):
        y = (row + 0.5) / height * 2 - 1
        rows.append([paint((col + 0.5) / width * 2 - 1, y) or CLEAR for col in range(width)])
    return rows


def square_frame(fill):
    def paint(x, y):
        edge = max(abs(x), abs(y))
        if edge > 0.95:
            return None
        if edge > 0.8:
            return WHITE
        return fill
    return paint


def outline_box(colour):
    return lambda x, y: colour if max(abs(x), abs(y)) > 0.9 else None


def outline_circle(colour):
    return lambda x, y: colour if 0.88 < math.hypot(x, y) <= 1.0 else None


def ring(colour):
    return lambda x, y: colour if 0.75 < math.hypot(x, y) <= 0.95 else None


def arrow_right(colour):
    def paint(x, y):
        if x > 0.5:
            return colour if abs(y) < (1.0 - x) * 2.0 else None
        return colour if abs(y) < 0.3 else None
    return paint


def bar_with_square_right(colour):
    def paint(x, y):
        if x > 0.6:
            return colour if abs(y) < 0.9 else None
        return colour if abs(y) < 0.3 else None
    return paint


def turned_up(paint):
    """The right-pointing shape turned to point up (picture x along its height)."""
    return lambda x, y: paint(-y, x)


def bulb(x, y):
    if math.hypot(x, y + 0.15) < 0.6:
        return YELLOW
    if abs(x) < 0.25 and 0.45 < y < 0.85:
        return WHITE
    return None


def fading_disc(x, y):
    r = math.hypot(x, y)
    if r > 1.0:
        return None
    return (255, 220, 40, int(90 * (1.0 - r)) + 10)


def camera_icon(x, y):
    if math.hypot(x + 0.1, y) < 0.28:
        return (40, 40, 40, 255)
    if -0.8 < x < 0.5 and abs(y) < 0.45:
        return WHITE
    if 0.5 <= x < 0.9 and abs(y) < 0.15 + (x - 0.5):
        return WHITE
    return None


def selection_rect(x, y):
    if max(abs(x), abs(y)) > 0.9:
        return (120, 170, 255, 255)
    return (60, 120, 255, 70)


def play(x, y):
    return WHITE if -0.5 < x < 0.6 and abs(y) < (0.6 - x) * 0.6 else None


def pause(x, y):
    return WHITE if abs(y) < 0.6 and 0.15 < abs(x) < 0.45 else None


def stop(x, y):
    return WHITE if max(abs(x), abs(y)) < 0.55 else None


def forward(x, y):
    if 0.35 < x < 0.55 and abs(y) < 0.6:
        return WHITE
    return WHITE if -0.6 < x < 0.3 and abs(y) < (0.3 - x) * 0.65 else None


def pan(x, y):
    if (abs(x) < 0.12 and abs(y) < 0.8) or (abs(y) < 0.12 and abs(x) < 0.8):
        return WHITE
    tip = max(abs(x), abs(y))
    if 0.55 < tip < 0.85 and min(abs(x), abs(y)) < (0.85 - tip) * 1.2:
        return WHITE
    return None


def translate(x, y):
    if abs(x) < 0.12 and -0.3 < y < 0.8:
        return GREEN
    if -0.8 < y < -0.3 and abs(x) < (y + 0.8) * 0.8:
        return GREEN
    if abs(y - 0.0) < 0.12 and -0.1 < x < 0.4:
        return RED
    if 0.4 <= x < 0.9 and abs(y) < (0.9 - x) * 0.8:
        return RED
    return None


def rotate(x, y):
    r = math.hypot(x, y)
    angle = math.atan2(-y, x)
    if 0.5 < r < 0.75 and angle > -1.2:
        return WHITE
    if 0.3 < x < 0.95 and -0.05 < y < 0.45 and abs(x - 0.62) < (0.45 - y) * 0.75:
        return WHITE
    return None


def scale(x, y):
    if -0.8 < x < 0.1 and -0.1 < y < 0.8 and (max(abs(x + 0.35), abs(y - 0.35)) > 0.3):
        return WHITE
    if 0.2 < x < 0.8 and -0.8 < y < -0.2:
        return WHITE
    return None


ICONS = {
    'Center.dds': (64, 64, square_frame((255, 255, 255, 60))),
    'TranslationRight.dds': (64, 16, arrow_right(RED)),
    'TranslationUp.dds': (16, 64, turned_up(arrow_right(GREEN))),
    'RotationCenter.dds': (64, 64, ring(BLUE)),
    'ScalingRight.dds': (64, 16, bar_with_square_right(RED)),
    'ScalingUp.dds': (16, 64, turned_up(bar_with_square_right(GREEN))),
    'BoundingBox.dds': (64, 64, outline_box(GREEN)),
    'BoundingCircle.dds': (64, 64, outline_circle(GREEN)),
    'Light.dds': (64, 64, bulb),
    'LightCenter.dds': (64, 64, fading_disc),
    'Camera.dds': (64, 64, camera_icon),
    'SelectionRect.dds': (64, 64, selection_rect),
    'PlayButton.dds': (32, 32, play),
    'PauseButton.dds': (32, 32, pause),
    'StopButton.dds': (32, 32, stop),
    'ForwardButton.dds': (32, 32, forward),
    'PanButton.dds': (32, 32, pan),
    'TranslateButton.dds': (32, 32, translate),
    'RotateButton.dds': (32, 32, rotate),
    'ScaleButton.dds': (32, 32, scale),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Resources', 'Textures',
                          'Editor')
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, paint) in ICONS.items():
        content = dxt5(picture(width, height, paint), width, height)
        with open(os.path.join(folder, name), 'wb') as file:
            file.write(content)
        print(name, len(content), 'bytes')


if __name__ == '__main__':
    main()
