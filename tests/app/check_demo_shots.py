#!/usr/bin/env python3
"""Checks the demo's screenshots at a few pixels.

    check_demo_shots.py FOLDER

The folder must hold the loading panel (its background, the closing bar part
filled), the menu screen (its widgets over the stage, which is there by
then), the stage screen (sky, the crate sprite, no menu over it) and the walk
yard's two pictures: the walker setting out behind the lower region's fence,
and arrived in front of the upper region's gate with the tip floating up
beside it (where it stands along its float depends on the capture's frame,
so the tip is looked for in the band it floats through). Points are screen
pixels with (0, 0) at the lower-left, as the painter counts them; PNG rows run
from the top, so each is looked up at row height - 1 - y.
"""
import glob
import os
import struct
import sys
import zlib


def read_png(path):
    """(width, height, rows) of an 8-bit RGBA PNG; rows[0] is the file's top row."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise ValueError(path + ": not 8-bit RGBA without interlacing")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def pixel(shot, x, y):
    width, height, rows = shot
    row = rows[height - 1 - y]
    return tuple(row[x * 4:x * 4 + 4])


SKY = (140, 204, 242, 255)  # the stage camera's clear colour
PANEL = (23, 28, 51, 255)   # the loading panel's background
MAIL = (76, 153, 230, 255)  # the menu's mail button
YARD = (115, 178, 89, 255)  # the yard camera's clear colour
FENCE = (245, 245, 235, 255)
HEAD = (240, 200, 160, 255)
COAT = (210, 40, 40, 255)
TIP = (255, 242, 76, 255)
CHOSEN_TAB = (242, 191, 51, 255)
TAB_XS = (700, 960, 1160)   # inside each of the menu's three tabs
CHECKS = {
    "loading": [((100, 540), PANEL, "the loading panel's background"),
                ((400, 180), (250, 189, 46, 255), "the filled part of the closing bar"),
                ((1540, 180), (56, 61, 82, 255), "the closing bar's empty part")],
    "menu": [((100, 540), SKY, "the stage under the menu"),
             ((1320, 180), MAIL, "the mail button")],
    "stage": [((100, 540), SKY, "the sky"),
              ((960, 575), (176, 112, 52, 255), "a plank of the crate sprite"),
              ((1320, 180), SKY, "the sky where the hidden menu's mail button would be")],
    "yard": [((100, 540), YARD, "the yard's grass"),
             ((1320, 270), HEAD, "the walker's head above the fence")],
    "arrived": [((100, 540), YARD, "the yard's grass")],
}
# Areas (x0, y0, x1, y1, end-exclusive) that must hold at least `least`
# pixels of a colour, or none when `least` is 0.
AREAS = {
    "yard": [((1224, 209, 1416, 210), COAT, 0, "the walker's coat across the fence's rail (the fence is in front)"),
             ((1224, 246, 1416, 247), COAT, 20, "the walker's coat above the fence")],
    "arrived": [((504, 940, 696, 941), COAT, 20, "the walker's coat across the gate's rail (the walker is in front)"),
                ((504, 940, 696, 941), FENCE, 20, "the gate's rail beside the walker"),
                ((700, 830, 1200, 1060), TIP, 500, "the tip's text")],
}


def count(shot, area, colour):
    x0, y0, x1, y1 = area
    return sum(pixel(shot, x, y) == colour for y in range(y0, y1) for x in range(x0, x1))


def main():
    shots = sorted(glob.glob(os.path.join(sys.argv[1], "*.png")))
    found, failed = {}, False
    for path in shots:
        shot = read_png(path)
        if shot[0] != 1920 or shot[1] != 1080:
            print("%s: %d x %d, not the screen's 1920 x 1080" % (path, shot[0], shot[1]))
            failed = True
            continue
        kind = {SKY: "stage", PANEL: "loading", YARD: "yard"}.get(pixel(shot, 100, 540))
        if kind == "stage" and pixel(shot, 1320, 180) == MAIL:
            kind = "menu"
        if kind == "yard" and pixel(shot, 1320, 270) != HEAD:
            kind = "arrived"
        if kind:
            found[kind] = (path, shot)
    for kind, checks in CHECKS.items():
        if kind not in found:
            print("no %s screenshot among %s" % (kind, shots))
            failed = True
            continue
        path, shot = found[kind]
        for (x, y), want, what in checks:
            got = pixel(shot, x, y)
            if got != want:
                print("%s: %s at (%d, %d) is %s, not %s" % (path, what, x, y, got, want))
                failed = True
        for area, colour, least, what in AREAS.get(kind, []):
            n = count(shot, area, colour)
            if (n < least) if least else n:
                print("%s: %s: %d pixels of %s in %s" % (path, what, n, colour, area))
                failed = True
    # Exactly one of the three tabs shows as chosen (which one depends on
    # whether the timed tap on a tab came before the capture).
    if "menu" in found:
        path, shot = found["menu"]
        chosen = [x for x in TAB_XS if pixel(shot, x, 1010) == CHOSEN_TAB]
        if len(chosen) != 1:
            print("%s: %d tabs show as chosen, not one" % (path, len(chosen)))
            failed = True
    if failed:
        sys.exit(1)
    print("demo screenshots ok: " + ", ".join("%s %s" % (k, os.path.basename(p)) for k, (p, _) in found.items()))


if __name__ == "__main__":
    main()
