#!/usr/bin/env python3
"""Writes Kethra's sounds into assets/Resources/Audio as Ogg Vorbis, through libsndfile.

ambience_wind.ogg            4 s of filtered noise that swells and fades, for the wind band.
enemy_protozoa_removal.ogg   a short falling blip: the menu's navigation sound.
laser.ogg                    the ship's shot, a fast downward chirp.
explosion.ogg                an enemy's end, a noise burst dying away.
boss_hit.ogg                 a low thud when the serpent takes a hit.

The noise comes from a fixed linear congruential sequence, and libsndfile's random Ogg stream
serial number is replaced by a fixed one, so running it again gives the same files (with the
same libvorbis).
Run from anywhere: python3 tools/make_kethra_sounds.py
"""
import ctypes
import ctypes.util
import math
import os

from make_first_scene import ROOT

RATE = 44100
SF_FORMAT_OGG = 0x200000
SF_FORMAT_VORBIS = 0x0060
SFM_WRITE = 0x20


class SF_INFO(ctypes.Structure):
    _fields_ = [('frames', ctypes.c_int64), ('samplerate', ctypes.c_int), ('channels', ctypes.c_int),
                ('format', ctypes.c_int), ('sections', ctypes.c_int), ('seekable', ctypes.c_int)]


def load_sndfile():
    name = ctypes.util.find_library('sndfile')
    if not name:
        raise SystemExit('libsndfile is not installed (scripts/install-deps.sh installs it)')
    lib = ctypes.CDLL(name)
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SF_INFO)]
    lib.sf_writef_float.restype = ctypes.c_int64
    lib.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    lib.sf_strerror.restype = ctypes.c_char_p
    lib.sf_strerror.argtypes = [ctypes.c_void_p]
    return lib


def write_ogg(lib, path, samples):
    info = SF_INFO(0, RATE, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0, 0)
    handle = lib.sf_open(path.encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        raise SystemExit('cannot write %s: %s' % (path, lib.sf_strerror(None).decode()))
    data = (ctypes.c_float * len(samples))(*samples)
    written = lib.sf_writef_float(handle, data, len(samples))
    lib.sf_close(handle)
    if written != len(samples):
        raise SystemExit('short write to %s' % path)


def ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def fix_serial(path, serial):
    """Gives every Ogg page of the file the same stream serial number and its new checksum."""
    with open(path, 'rb') as f:
        data = bytearray(f.read())
    at = 0
    while at < len(data):
        if data[at:at + 4] != b'OggS':
            raise SystemExit('%s: no Ogg page at byte %d' % (path, at))
        segments = data[at + 26]
        length = 27 + segments + sum(data[at + 27:at + 27 + segments])
        data[at + 14:at + 18] = serial.to_bytes(4, 'little')
        data[at + 22:at + 26] = b'\0\0\0\0'
        data[at + 22:at + 26] = ogg_crc(data[at:at + length]).to_bytes(4, 'little')
        at += length
    with open(path, 'wb') as f:
        f.write(data)


def noise(count, seed):
    values = []
    for _ in range(count):
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        values.append(seed / 2 ** 30 - 1.0)
    return values


def wind():
    count = 4 * RATE
    raw = noise(count, 777)
    out, low = [], 0.0
    for i, value in enumerate(raw):
        t = i / RATE
        cutoff = 0.02 + 0.015 * math.sin(2 * math.pi * 0.35 * t)  # the gusts move the filter
        low += cutoff * (value - low)
        envelope = min(1.0, t / 0.5, (4 - t) / 0.5)
        out.append(2.5 * low * envelope * (0.6 + 0.4 * math.sin(2 * math.pi * 0.5 * t)))
    return out


def blip():
    count = int(0.12 * RATE)
    phase, out = 0.0, []
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (880 - 400 * t) / RATE
        out.append(0.45 * math.sin(phase) * (1 - t))
    return out


def laser():
    count = int(0.18 * RATE)
    phase, out = 0.0, []
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (1800 * (1 - t) + 300) / RATE
        out.append(0.35 * (1 if math.sin(phase) > 0 else -1) * (1 - t) ** 2)
    return out


def explosion():
    count = int(0.6 * RATE)
    out, low = [], 0.0
    for i, value in enumerate(noise(count, 31337)):
        t = i / count
        low += 0.15 * (value - low)
        out.append(0.8 * low * (1 - t) ** 3)
    return out


def boss_hit():
    count = int(0.3 * RATE)
    phase, out = 0.0, []
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (120 - 60 * t) / RATE
        out.append(0.7 * math.sin(phase) * (1 - t) ** 2)
    return out


SOUNDS = {
    'ambience_wind.ogg': wind,
    'enemy_protozoa_removal.ogg': blip,
    'laser.ogg': laser,
    'explosion.ogg': explosion,
    'boss_hit.ogg': boss_hit,
}


def main():
    lib = load_sndfile()
    folder = os.path.join(ROOT, 'Audio')
    os.makedirs(folder, exist_ok=True)
    for serial, (name, make) in enumerate(SOUNDS.items(), start=1):
        samples = [max(-1.0, min(1.0, s)) for s in make()]
        path = os.path.join(folder, name)
        write_ogg(lib, path, samples)
        fix_serial(path, serial)


if __name__ == '__main__':
    main()
