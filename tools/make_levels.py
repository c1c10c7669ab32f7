#!/usr/bin/env python3
"""Writes the level catalogue, the 30 level templates and their icon pictures under content/.

The level designer edits the SHAPES table (or a generated JSON file) and runs this again:
    python3 tools/make_levels.py
World units: the screen is 5.625 wide and 10 tall, centred on (0, 0), y up. Target points
live in the play field (x within +-2.3, y from -1.2 to 3.6); the character stands below it.
Uses only the standard library (the PNG writer is at the bottom).
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def ring(count, radius, cx=0.0, cy=1.2, start=90.0):
    return [(cx + radius * math.cos(math.radians(start + 360.0 * i / count)),
             cy + radius * math.sin(math.radians(start + 360.0 * i / count))) for i in range(count)]


def star(points, outer, inner, cy=1.2):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 + 180.0 * i / points)
        out.append((r * math.cos(a), cy + r * math.sin(a)))
    return out


def zigzag(count, width, height, cy=1.2):
    return [(-width / 2 + width * i / (count - 1), cy + (height / 2 if i % 2 == 0 else -height / 2)) for i in range(count)]


def spiral(count, turns, radius, cy=1.2):
    pts = []
    for i in range(count):
        t = i / (count - 1)
        a = math.radians(90 + 360.0 * turns * t)
        r = radius * (0.25 + 0.75 * t)
        pts.append((r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart(count, size, cy=1.0):
    pts = []
    for i in range(count):
        t = 2 * math.pi * i / count
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x * size / 17.0, cy + y * size / 17.0))
    return pts


# (name, points, touchRadius, skin, line colour)
SHAPES = [
    ("First line", [(-1.5, 1.2), (1.5, 1.2)], 0.55, "default", "#3F7FFFFF"),
    ("Up the hill", [(-1.5, 0.2), (1.5, 2.4)], 0.55, "mint", "#FF8A3DFF"),
    ("Three stops", [(-1.8, 1.2), (0.0, 1.2), (1.8, 1.2)], 0.5, "mint", "#2EC4B6FF"),
    ("Corner", [(-1.5, 2.4), (-1.5, 0.0), (1.5, 0.0)], 0.5, "berry", "#E84A8AFF"),
    ("Triangle", ring(3, 1.6), 0.5, "default", "#3F7FFFFF"),
    ("Vee", [(-1.8, 2.6), (0.0, 0.0), (1.8, 2.6)], 0.5, "mint", "#FF8A3DFF"),
    ("Square", ring(4, 1.6, start=45), 0.5, "mint", "#2EC4B6FF"),
    ("Zigzag", zigzag(4, 3.6, 1.6), 0.5, "berry", "#E84A8AFF"),
    ("Diamond", ring(4, 1.7), 0.48, "default", "#3F7FFFFF"),
    ("Pentagon", ring(5, 1.6), 0.48, "mint", "#FF8A3DFF"),
    ("Arrow", [(-1.8, 1.2), (-0.2, 1.2), (1.6, 1.2), (0.6, 2.2), (0.6, 0.2)], 0.48, "mint", "#2EC4B6FF"),
    ("House", [(-1.3, -0.2), (-1.3, 1.6), (0.0, 2.9), (1.3, 1.6), (1.3, -0.2)], 0.48, "berry", "#E84A8AFF"),
    ("Hexagon", ring(6, 1.6), 0.46, "default", "#3F7FFFFF"),
    ("Wave", zigzag(6, 4.2, 1.4), 0.46, "mint", "#FF8A3DFF"),
    ("Letter M", [(-1.8, 0.0), (-1.8, 2.6), (0.0, 1.0), (1.8, 2.6), (1.8, 0.0)], 0.46, "mint", "#2EC4B6FF"),
    ("Star", star(5, 1.8, 0.75)[::2], 0.45, "berry", "#E84A8AFF"),
    ("Steps", [(-2.0, 0.0), (-1.0, 0.0), (-1.0, 1.0), (0.0, 1.0), (0.0, 2.0), (1.0, 2.0), (1.0, 3.0)], 0.45, "default", "#3F7FFFFF"),
    ("Heptagon", ring(7, 1.7), 0.44, "mint", "#FF8A3DFF"),
    ("Crown", [(-1.8, 0.2), (-1.8, 2.4), (-0.9, 1.4), (0.0, 2.8), (0.9, 1.4), (1.8, 2.4), (1.8, 0.2)], 0.44, "mint", "#2EC4B6FF"),
    ("Octagon", ring(8, 1.7), 0.44, "berry", "#E84A8AFF"),
    ("Lightning", [(0.9, 3.2), (-0.6, 1.6), (0.6, 1.6), (-0.9, -0.2), (0.3, 0.8), (-0.6, 0.8)], 0.42, "default", "#3F7FFFFF"),
    ("Snake", zigzag(8, 4.4, 1.2), 0.42, "mint", "#FF8A3DFF"),
    ("Ten-point star", star(5, 1.9, 0.8), 0.42, "mint", "#2EC4B6FF"),
    ("Heart", heart(10, 1.9), 0.42, "berry", "#E84A8AFF"),
    ("Nonagon", ring(9, 1.8), 0.4, "default", "#3F7FFFFF"),
    ("Spiral", spiral(9, 1.25, 2.0), 0.4, "mint", "#FF8A3DFF"),
    ("Castle", [(-2.0, 0.0), (-2.0, 2.0), (-1.2, 2.0), (-1.2, 1.4), (-0.4, 1.4), (-0.4, 2.0), (0.4, 2.0), (0.4, 1.4), (1.2, 1.4), (1.2, 2.0), (2.0, 2.0)], 0.4, "mint", "#2EC4B6FF"),
    ("Double zigzag", zigzag(10, 4.4, 1.8), 0.38, "berry", "#E84A8AFF"),
    ("Clock face", ring(12, 1.9), 0.38, "default", "#3F7FFFFF"),
    ("Great spiral", spiral(12, 1.6, 2.2), 0.36, "mint", "#FF8A3DFF"),
]

DOT = {"radius": 0.32, "thickness": 0.09, "color": "#FFC93CFF"}
MARKER = {"radius": 0.14, "color": "#FFFFFFFF"}


def level_template(index, name, points, radius, skin, colour):
    first = points[0]
    return {
        "name": name,
        "touchRadius": radius,
        "widthLine": 0.2,
        "maxPoint": 300,
        "line": {"thickness": 0.16, "color": colour},
        "points": [[round(x, 3), round(y, 3)] for x, y in points],
        "marker": MARKER,
        "dot": DOT,
        "guideHand": {"sprite": "sprites/hand.png", "x": round(first[0] + 0.35, 3), "y": round(first[1] - 0.45, 3), "size": 0.9},
        "character": {"skeleton": "skeletons/character", "skin": skin, "x": 0.0, "y": -3.3, "scale": 1.0},
    }


def main():
    os.makedirs(os.path.join(ROOT, "levels"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "icons"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "sprites"), exist_ok=True)
    catalogue = []
    for i, (name, points, radius, skin, colour) in enumerate(SHAPES):
        number = i + 1
        file = "level_%02d" % number
        with open(os.path.join(ROOT, "levels", file + ".json"), "w") as out:
            json.dump(level_template(number, name, points, radius, skin, colour), out, indent=2)
            out.write("\n")
        icon = "icons/%s.png" % file
        write_png(os.path.join(ROOT, icon), draw_icon(points, colour))
        catalogue.append({"level": number, "icon": icon, "template": file})
    with open(os.path.join(ROOT, "levels", "catalogue.json"), "w") as out:
        json.dump({"levels": catalogue}, out, indent=2)
        out.write("\n")
    write_png(os.path.join(ROOT, "sprites", "hand.png"), draw_hand())


# ---- pictures --------------------------------------------------------------------------

def hex_rgba(text):
    return tuple(int(text[1 + 2 * k:3 + 2 * k], 16) for k in range(4))


class Picture:
    def __init__(self, size, background=(0, 0, 0, 0)):
        self.size = size
        self.px = [list(background) for _ in range(size * size)]

    def blend(self, x, y, rgba, cover):
        if 0 <= x < self.size and 0 <= y < self.size and cover > 0:
            a = rgba[3] / 255.0 * min(cover, 1.0)
            p = self.px[y * self.size + x]
            out_a = a + p[3] / 255.0 * (1 - a)
            for c in range(3):
                base = p[c] * (p[3] / 255.0) * (1 - a)
                p[c] = int(round((rgba[c] * a + base) / out_a)) if out_a > 0 else 0
            p[3] = int(round(out_a * 255))

    def disc(self, cx, cy, r, rgba):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, rgba, r - d + 0.5)

    def segment(self, x0, y0, x1, y1, width, rgba):
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) / (width * 0.35)))
        for s in range(steps + 1):
            t = s / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, rgba)

    def rows(self):
        return [bytes(v for p in self.px[y * self.size:(y + 1) * self.size] for v in p) for y in range(self.size)]


def draw_icon(points, colour, size=128):
    pic = Picture(size, (32, 34, 48, 255))
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    span = max(max(xs) - min(xs), max(ys) - min(ys), 1.0)
    scale = (size * 0.72) / span
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    mapped = [(size / 2 + (x - cx) * scale, size / 2 - (y - cy) * scale) for x, y in points]
    for (x0, y0), (x1, y1) in zip(mapped, mapped[1:]):
        pic.segment(x0, y0, x1, y1, 6, hex_rgba(colour))
    for x, y in mapped:
        pic.disc(x, y, 7, (255, 201, 60, 255))
    return pic


def draw_hand(size=96):
    pic = Picture(size)
    skin, edge = (255, 224, 196, 255), (120, 84, 60, 255)
    for rgba, grow in ((edge, 3), (skin, 0)):
        pic.segment(30, 8, 30, 52, 18 + grow, rgba)          # pointing finger
        pic.disc(44, 64, 26 + grow / 2, rgba)                 # palm
        for fx in (46, 58, 68):
            pic.segment(fx, 48, fx, 60, 14 + grow, rgba)      # folded fingers
        pic.segment(20, 62, 30, 78, 14 + grow, rgba)          # thumb
    return pic


def write_png(path, pic):
    raw = b"".join(b"\x00" + row for row in pic.rows())

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", pic.size, pic.size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
