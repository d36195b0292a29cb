#!/usr/bin/env python3
"""Draws the demo game's sprites as small PNG files (8-bit RGBA).

    tools/demo-sprites/make_demo_sprites.py [OUT_DIR]   (default examples/demo/assets/media)

The pictures are plain shapes drawn pixel by pixel, so the files are the same
on every run and need nothing beyond Python's standard library:
  crate.png   100 x 100  a wooden crate: planks, a dark frame and a cross brace
  ground.png  400 x 60   grass over earth
  sun.png      80 x 80   a yellow disc on transparent corners
  walker.png   60 x 90   the walk yard's character: a red coat, a skin-coloured head
  fence.png   160 x 60   a white picket fence on a transparent ground
"""
import os
import struct
import sys
import zlib


def png(width, height, pixel):
    """PNG bytes of the picture; pixel(x, y) gives (r, g, b, a), y = 0 the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def crate(x, y):
    frame = x < 8 or x >= 92 or y < 8 or y >= 92
    brace = abs(x - y) < 6 or abs(x - (99 - y)) < 6
    if frame or brace:
        return (92, 52, 22, 255)
    plank_edge = y % 21 == 0
    return (120, 72, 32, 255) if plank_edge else (176, 112, 52, 255)


def ground(x, y):
    if y < 14:
        return (70, 160, 60, 255) if (x + y) % 9 else (52, 130, 44, 255)
    return (122, 84, 48, 255) if (x * 7 + y * 3) % 23 else (96, 64, 36, 255)


def sun(x, y):
    dx, dy = x - 39.5, y - 39.5
    d2 = dx * dx + dy * dy
    if d2 < 30 * 30:
        return (255, 214, 40, 255)
    if d2 < 38 * 38:
        return (255, 236, 120, 160)
    return (0, 0, 0, 0)


def walker(x, y):
    dx, dy = x - 29.5, y - 16.5
    if dx * dx + dy * dy < 15 * 15:
        return (240, 200, 160, 255)  # the head
    if 32 <= y < 70 and 8 <= x < 52:
        return (210, 40, 40, 255)  # the coat
    if 70 <= y and (12 <= x < 26 or 34 <= x < 48):
        return (40, 40, 90, 255)  # the legs
    return (0, 0, 0, 0)


def fence(x, y):
    picket = x % 20 < 12 and y >= (6 if x % 20 in range(3, 9) else 10)
    rail = 22 <= y < 30 or 44 <= y < 52
    return (245, 245, 235, 255) if picket or rail else (0, 0, 0, 0)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "examples", "demo", "assets", "media")
    for name, size, pixel in (("crate", (100, 100), crate), ("ground", (400, 60), ground), ("sun", (80, 80), sun),
                              ("walker", (60, 90), walker), ("fence", (160, 60), fence)):
        path = os.path.join(out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(size[0], size[1], pixel))
        print(path)


if __name__ == "__main__":
    main()
