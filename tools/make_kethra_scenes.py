#!/usr/bin/env python3
"""Writes Kethra's scenes and prefabs into assets/Resources, and the boss fixture level.

Scene/Menu.json     build index 1: the title, a canvas with the buttons "Play" and "Quit".
Scene/Level.json    build index 2: the ship with its shield, the waypoint grid the enemies walk,
                    three spawners, the bounds that take stray bullets, the serpent boss (waiting
                    inactive), the director that counts kills, and the score line.
Scene/Result.json   build index 3: the win or lose line and the way back to the menu.
Prefabs/*.json      the two bullets and the three enemy kinds.
tests/data/kethra/BossFixture.json
                    a level at build index 2 with the ship, one enemy just ahead of it and a
                    director that calls the boss after one kill.

World units: the camera sees 6.4 x 3.6 around the origin.
Everything is made from fixed numbers, so running it again gives the same files.
Run from anywhere: python3 tools/make_kethra_scenes.py (after make_kethra_art.py)
"""
import json
import os

from kethra_objects import (Ids, audio_source, box_collider, button, canvas, circle_collider, dialogue, game_object,
                            ik_joint, ik_snake, main_camera, parallax_background, pathfinding, prefab, rigid_body,
                            scene, script, sprite, text_renderer, transform, waypoint, wind_zone)
from make_first_scene import ROOT

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'data', 'kethra')

SHIP_START = (0.0, -1.3)
# Where the enemies walk: a grid of 5 columns and 4 rows, linked to the four nearest.
GRID_X = (-2.4, -1.2, 0.0, 1.2, 2.4)
GRID_Y = (1.2, 0.3, -0.6, -1.4)
# Easing curves for the menu (non-zero: a curve of 0 would put the buttons at the origin).
LINEAR = 1


def sky(ids):
    return game_object('Sky', [transform((0, 0), ident=ids.take()), sprite('Background.json', (6.4, 3.6), -10)])


def star_layer(ids):
    """The far stars: a parallax layer that follows the ship a little, scrolling its texture
    against the move; a margin past the view hides its edges."""
    return game_object('Stars', [
        transform((0, 0), ident=ids.take()),
        sprite('Stars.json', (7.2, 4.4), -9, (1, 1, 1, 0.8)),
        parallax_background((0.6, 0.6), 'StarDrift.lua'),
    ])


def wind_band(ids):
    """A band across the left of the ship's lane, above where the ship starts, blowing to the
    right. The band starts at its anchor and runs along the zone's up direction, which the
    zone's rotation turns to +x. The push is added to the ship's velocity each frame in
    proportion to the frame's length, so it grows with slow frames: kept weak enough that the
    ship still flies against it at the largest frame delta."""
    anchor_id = ids.take()
    anchor = (-3.2, -0.7)
    return [
        game_object('Wind Anchor', [transform(anchor, ident=anchor_id)]),
        game_object('Wind Band', [
            transform(anchor, local=(0, 0), ident=ids.take(), parent=anchor_id, rotation=-90.0),
            wind_zone(0.2, 0.8, 20.0),
            audio_source(None, 0.5),
        ]),
        game_object('Wind Streaks', [
            transform((-1.6, -0.7), ident=ids.take()),
            sprite('WindStreaks.json', (3.2, 0.8), -5, (1, 1, 1, 0.5)),
        ]),
    ]


def ship_and_shield(ids, position=SHIP_START):
    ship_id = ids.take()
    ship = game_object('Ship', [
        transform(position, ident=ship_id),
        rigid_body(),
        circle_collider(0.4, trigger=False),
        sprite('Ship.json', (0.5, 0.5), 5),
        audio_source('laser.ogg', 0.6),
        script('Ship.lua'),
    ], tag='Ship')
    shield = game_object('Shield', [
        transform(position, local=(0, 0), ident=ids.take(), parent=ship_id),
        circle_collider(0.8),
        sprite('ShieldBubble.json', (0.8, 0.8), 6),
        script('Shield.lua'),
    ], tag='Shield')
    return [ship, shield]


BOSS_EXCHANGE = (('Serpent', 'YOU HAVE BROKEN MY SWARM, LITTLE SHIP.'),
                 ('Pilot', 'THEN YOU ARE NEXT.'))


def director(ids):
    return game_object('Level Director', [
        transform((0, 0), ident=ids.take()),
        dialogue(BOSS_EXCHANGE),
        script('LevelDirector.lua'),
    ])


def dialogue_line(ids):
    return game_object('Dialogue Line', [
        transform((centred(0, 48), -0.2), ident=ids.take()),
        text_renderer('', 48, (1, 0.95, 0.7, 1), alignment=1, sorting=21),
    ])


def score_line(ids):
    return game_object('Score', [
        transform((-3.05, 1.6), ident=ids.take()),
        text_renderer('LIVES 3  SHIELD 3  KILLS 0', 36, (0.85, 0.95, 1, 1)),
    ])


def waypoints(ids):
    objects = []
    columns = len(GRID_X)

    def ident(row, column):
        return row * columns + column + 1

    for row, y in enumerate(GRID_Y):
        for column, x in enumerate(GRID_X):
            neighbours = []
            for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                r, c = row + dr, column + dc
                if 0 <= r < len(GRID_Y) and 0 <= c < columns:
                    neighbours.append(ident(r, c))
            objects.append(game_object('Waypoint', [
                transform((x, y), ident=ids.take()),
                circle_collider(0.3),
                waypoint(ident(row, column), neighbours),
            ]))
    return objects


def spawners(ids):
    places = (('SpawnShooter', (-2.4, 1.7)), ('SpawnShield', (0.0, 1.75)), ('SpawnHomer', (2.4, 1.7)))
    return [game_object(tag, [transform(position, ident=ids.take()), script('Spawner.lua')], tag=tag)
            for tag, position in places]


def bounds(ids):
    sides = (('Top Bound', (0, 2.3), (8, 0.4)), ('Bottom Bound', (0, -2.3), (8, 0.4)),
             ('Left Bound', (-3.8, 0), (0.4, 5)), ('Right Bound', (3.8, 0), (0.4, 5)))
    return [game_object(name, [transform(position, ident=ids.take()), box_collider(*size), script('Boundary.lua')])
            for name, position, size in sides]


def serpent(ids):
    """The boss: an IK snake whose root carries the body, the hit circle and the script; its
    joints (head first) trail behind it. It waits above the screen, inactive, until called."""
    root_position = (0.0, 2.6)
    root_id = ids.take()
    objects = [game_object('Serpent', [
        transform(root_position, ident=root_id),
        rigid_body(),
        circle_collider(0.7),
        ik_snake(3.0, 0.35, 90.0),
        audio_source('boss_hit.ogg', 0.8),
        script('Boss.lua'),
    ], tag='Boss', active=False)]
    for bone in range(7):
        local = (0.0, 0.3 * bone)
        position = (root_position[0], root_position[1] + local[1])
        art = ('SerpentHead.json', (0.6, 0.6), 4) if bone == 0 else \
            ('SerpentSegment.json', (0.45 - 0.03 * bone, 0.45 - 0.03 * bone), 3)
        objects.append(game_object('Serpent Head' if bone == 0 else 'Serpent Segment', [
            transform(position, local=local, ident=ids.take(), parent=root_id),
            ik_joint(bone + 1),
            sprite(*art),
        ]))
    return objects


def level():
    ids = Ids()
    objects = [director(ids), main_camera(), sky(ids), star_layer(ids)]
    objects += ship_and_shield(ids)
    objects += wind_band(ids)
    objects += waypoints(ids)
    objects += spawners(ids)
    objects += bounds(ids)
    objects += serpent(ids)
    objects += [score_line(ids), dialogue_line(ids)]
    return scene('Level.json', 2, objects)


def boss_fixture():
    ids = Ids()
    objects = [game_object('Fixture Settings', [transform((0, 0), ident=ids.take()), script('BossAfterOneKill.lua')]),
               director(ids), main_camera(), sky(ids)]
    objects += ship_and_shield(ids)
    objects += bounds(ids)
    # Just ahead of the ship's nose, where a bolt starts out touching it: collisions are tested
    # on the bounds of the last update, so on a slow frame a bolt could pass a farther target.
    # No path moves it.
    objects.append(game_object('Shooter', [
        transform((SHIP_START[0], -0.85), ident=ids.take()),
        rigid_body(),
        circle_collider(0.4),
        sprite('Shooter.json', (0.45, 0.45), 4),
        script('Enemy.lua'),
    ], tag='Enemy'))
    objects += serpent(ids)
    objects += [score_line(ids), dialogue_line(ids)]
    return scene('Level.json', 2, objects)


def centred(x, size):
    """The x that centres a line of the given font size on x: a centred line still sits to the
    right of its origin by about size / 320 units."""
    return x - size / 320.0


def menu():
    ids = Ids()
    canvas_id = ids.take()
    objects = [main_camera(), sky(ids),
               game_object('Title', [transform((centred(0, 160), 0.9), ident=ids.take()),
                                     text_renderer('KETHRA', 160, (1, 0.85, 0.4, 1), alignment=1)]),
               game_object('Menu Canvas', [transform((0, 0), ident=canvas_id), canvas((0, 0), LINEAR),
                                           script('Menu.lua')], tag='UI')]
    for name, tag, y in (('Play', 'FirstButton', 0.0), ('Quit', 'UI', -0.6)):
        button_id = ids.take()
        objects.append(game_object(name, [
            transform((0, y), ident=button_id, parent=canvas_id),
            sprite('ButtonPanel.json', (1.6, 0.4), 1, (0.7, 0.7, 0.8, 1)),
            button(LINEAR),
        ], tag=tag))
        objects.append(game_object(name + ' Label', [
            transform((centred(0, 64), y - 0.06), local=(centred(0, 64), -0.06), ident=ids.take(), parent=button_id),
            text_renderer(name.upper(), 64, (0.1, 0.1, 0.2, 1), alignment=1, sorting=2),
        ]))
    return scene('Menu.json', 1, objects)


def result():
    ids = Ids()
    objects = [main_camera(), sky(ids),
               game_object('Outcome', [transform((centred(0, 128), 0.3), ident=ids.take()),
                                       text_renderer('', 128, (1, 0.9, 0.5, 1), alignment=1), script('Result.lua')]),
               game_object('Hint', [transform((centred(0, 40), -0.6), ident=ids.take()),
                                    text_renderer('PRESS Z OR A FOR THE MENU', 40, (0.8, 0.85, 1, 1), alignment=1)])]
    return scene('Result.json', 3, objects)


def bullet(name, tag, art):
    return prefab(name + '.json', game_object(name, [
        transform((0, 0)),
        rigid_body(max_velocity=6.0),
        circle_collider(0.15),
        sprite(art, (0.22, 0.22), 3),
    ], tag=tag))


def enemy(name, art, size, speed):
    return prefab(name + 'Enemy.json', game_object(name, [
        transform((0, 0)),
        rigid_body(),
        circle_collider(0.4),
        sprite(art, (size, size), 4),
        pathfinding(speed),
        script('Enemy.lua'),
    ], tag='Enemy'))


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(content, f, indent=4)
        f.write('\n')


def main():
    for content in (menu(), level(), result()):
        write(os.path.join(ROOT, 'Scene', content['Name']), content)
    prefabs = [bullet('PlayerBullet', 'PlayerBullet', 'PlayerBolt.json'),
               bullet('EnemyBullet', 'EnemyBullet', 'EnemyOrb.json'),
               enemy('Shooter', 'Shooter.json', 0.45, 50),
               enemy('ShieldBearer', 'ShieldBearer.json', 0.5, 35),
               enemy('Homer', 'Homer.json', 0.35, 90)]
    for content in prefabs:
        write(os.path.join(ROOT, 'Prefabs', content['Name']), content)
    write(os.path.join(FIXTURES, 'BossFixture.json'), boss_fixture())


if __name__ == '__main__':
    main()
