"""Game objects and components of Kethra's scenes and prefabs, as the engine stores them.

Each builder gives the keys one component reads; keys left out keep the component's defaults.
Numbers the engine reads as floats are written with a decimal point, since a value written
without one keeps the member.
"""
from make_first_scene import camera, colour, object_keys, sprite_renderer, vector

# Built-in tags by value.
TAGS = {'Untagged': 0, 'Player': 1, 'Enemy': 2, 'Environment': 3, 'UI': 5, 'FirstButton': 6, 'Ship': 7,
        'EnemyBullet': 8, 'Shield': 9, 'PlayerBullet': 10, 'SpawnShooter': 12, 'SpawnShield': 13, 'Boss': 16,
        'SpawnHomer': 18}


class Ids:
    """Transform ids, unique within one file; they only relink parents."""

    def __init__(self):
        self.next = 1

    def take(self):
        self.next += 1
        return self.next - 1


def transform(position, local=None, scale=(1, 1), ident=None, parent=None, rotation=0.0):
    keys = object_keys('Transform', 0)
    local = position if local is None else local
    keys.update({'Position': vector(*position), 'Local Position': vector(*local), 'Scale': vector(*scale),
                 'Local Scale': vector(*scale), 'Rotation': float(rotation), 'Local Rotation': float(rotation)})
    if ident is not None:
        keys['Transform ID'] = ident
    if parent is not None:
        keys['Parent ID'] = parent
    return keys


def game_object(name, components, tag='Untagged', active=True):
    keys = object_keys(name, 0)
    keys.update({'Comment Section': '', 'Tag': TAGS[tag], 'Active': active, 'Active Inherit': True,
                 'Is Static': False, 'Layer': 1, 'Prefab ID': 0, 'Components': components})
    return keys


def rigid_body(max_velocity=5.0):
    # No damping and no gravity: scripts and paths set the velocities they want.
    keys = object_keys('RigidBody', 0)
    keys.update({'Velocity': vector(0, 0), 'Force': vector(0, 0), 'Torque': 0.0, 'Mass': 1.0, 'Damping': 1.0,
                 'Gravity': False, 'Max Velocity': float(max_velocity), 'Body Type': 1, 'Restitution': 0.0})
    return keys


def circle_collider(diameter, trigger=True):
    # The radius follows "Size" and the transform's scale at every update.
    keys = object_keys('CircleCollider2D', 0)
    keys.update({'Is Trigger': trigger, 'Size': vector(diameter, diameter), 'OffSet': vector(0, 0),
                 'Radius': diameter / 2.0})
    return keys


def box_collider(width, height, trigger=True):
    keys = object_keys('BoxCollider2D', 0)
    keys.update({'Is Trigger': trigger, 'Size': vector(width, height), 'OffSet': vector(0, 0)})
    return keys


def script(*names):
    keys = object_keys('Script', 0)
    keys.update({'Update Enabled': True, 'Lua Scripts': [{'Name': name} for name in names]})
    return keys


def audio_source(clip=None, volume=1.0):
    keys = object_keys('AudioSource', 0)
    if clip:
        keys['Clip'] = clip
    keys['Volume'] = float(volume)
    return keys


def pathfinding(speed):
    keys = object_keys('Pathfinding', 0)
    keys.update({'Movement Speed': float(speed), 'Aggro Distance': 3.0})
    return keys


def waypoint(ident, neighbours):
    keys = object_keys('Waypoint', 0)
    keys.update({'Waypoint ID': ident, 'Neighbours': list(neighbours)})
    return keys


def text_renderer(message, size, rgba=(1, 1, 1, 1), alignment=0, sorting=20):
    keys = object_keys('TextRenderer', 0)
    keys.update({'Sorting Order': sorting, 'Blend Mode': 0, 'Font': 'DejaVuSansMono.ttf', 'Message': message,
                 'Font Size': size, 'Line Spacing': 1.0, 'Colour': colour(*rgba), 'IsWorldSpace': True,
                 'Alignment': alignment})
    return keys


def ik_snake(speed_bend, magnitude_bend, speed_turn):
    keys = object_keys('IKSnake', 0)
    keys.update({'Speed Bend': float(speed_bend), 'Magnitude Bend': float(magnitude_bend),
                 'Speed Turn': float(speed_turn)})
    return keys


def ik_joint(bone, angle_limit=45.0):
    keys = object_keys('IKJoint', 0)
    keys.update({'Angle Limit': float(angle_limit), 'Bone ID': bone})
    return keys


def canvas(position, easing):
    keys = object_keys('Canvas', 0)
    keys.update({'Is Active': True, 'Easing Type': easing, 'Start Position': vector(*position),
                 'End Position': vector(*position), 'Time Taken': 1.0, 'Canvas Size': vector(6.4, 3.6),
                 'Scale Factor': vector(1, 1), 'Padding Top': 0.0, 'Padding Bottom': 0.0, 'Padding Left': 0.0,
                 'Padding Right': 0.0, 'Spacing': 0.0, 'Vertical Layout': False, 'Horizontal Layout': False})
    return keys


def button(easing):
    keys = object_keys('Button', 0)
    keys.update({'Interactable': True, 'Easing Type': easing, 'Start Position': vector(0, 0),
                 'End Position': vector(0, 0), 'Time Taken': 0.5, 'Button Size': vector(1.6, 0.4),
                 'Normal Colour': colour(0.7, 0.7, 0.8, 1), 'Highlighted Colour': colour(0.45, 0.85, 1, 1),
                 'Pressed Colour': colour(1, 1, 1, 1), 'Disabled Colour': colour(0.3, 0.3, 0.3, 1)})
    return keys


def wind_zone(width, length, strength):
    # Half-width across the zone's up direction is 2 width, the reach along it 4 length.
    keys = object_keys('WindZone', 0)
    keys.update({'Interval': False, 'Lerp': False, 'Size': vector(width, length), 'Direction': vector(0, 1),
                 'Velocity': vector(0, 0), 'Strength': float(strength), 'Wind Duration': 0.0,
                 'Interval Duration': 0.0, 'Strength Multiplier': 0.25})
    return keys


def parallax_background(factor, *scripts):
    keys = script(*scripts)
    keys['Name'] = 'ParallaxBackground'
    keys.update({'Factor Displacement': vector(*factor), 'Factor Child': 0.0})
    return keys


def dialogue(lines):
    keys = object_keys('Dialogue', 0)
    keys['Dialogue lines'] = [{'Name': name, 'Lines': text, 'Index': index, 'Voice Line': ''}
                              for index, (name, text) in enumerate(lines)]
    return keys


def sprite(name, size, sorting, rgba=(1, 1, 1, 1)):
    keys = sprite_renderer(name, size, sorting)
    keys['Colour'] = colour(*rgba)
    return keys


def scene(name, index, objects):
    return {'Type': 'Scene', 'Name': name, 'Path': 'Resources/Scene/', 'Build Index': index,
            'Game Objects': objects}


def prefab(name, root):
    # The template's root as the engine writes it: hidden (0x31) and inactive, so it stays a
    # template that receives no events and survives scene loads.
    root = dict(root, **{'Hide Flags': 49, 'Active': False})
    return {'Type': 'Prefab', 'Name': name, 'Path': 'Resources/Prefabs/', 'Prefab ID': 0, 'Game Object Flag': 0,
            'Game Object Active': 1, 'Game Object': [root], 'Child Game Object': []}


def main_camera():
    return game_object('Main Camera', [transform((0, 0)), camera()])
