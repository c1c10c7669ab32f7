#!/usr/bin/env python3
"""Writes the sample sprite sheet content/atlases/shapes.png and its description shapes.json.

The sheet is a 2 x 2 grid of CELL-pixel cells, one shape each, named as in SHAPES:
    python3 tools/make_atlas.py
Uses only the standard library and the picture writer of make_levels.py.
"""
import json
import os

from make_levels import Picture, hex_rgba, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "atlases")
CELL = 64
PIXELS_PER_UNIT = 128


def disc(pic, left, top, rgba):
    pic.disc(left + CELL / 2, top + CELL / 2, CELL * 0.4, rgba)


def square(pic, left, top, rgba):
    inset = CELL // 8
    for y in range(top + inset, top + CELL - inset):
        for x in range(left + inset, left + CELL - inset):
            pic.blend(x, y, rgba, 1.0)


def diamond(pic, left, top, rgba):
    cx, cy, r = left + CELL / 2, top + CELL / 2, CELL * 0.42
    for y in range(top, top + CELL):
        for x in range(left, left + CELL):
            pic.blend(x, y, rgba, r - abs(x + 0.5 - cx) - abs(y + 0.5 - cy) + 0.5)


def bar(pic, left, top, rgba):
    pic.segment(left + CELL * 0.2, top + CELL * 0.8, left + CELL * 0.8, top + CELL * 0.2, CELL * 0.22, rgba)


# (name, drawing, colour), filled into the grid left to right, top to bottom.
SHAPES = [
    ("disc", disc, "#E84A8AFF"),
    ("square", square, "#2EC4B6FF"),
    ("diamond", diamond, "#3F7FFFFF"),
    ("bar", bar, "#FFC93CFF"),
]


def main():
    os.makedirs(ROOT, exist_ok=True)
    pic = Picture(CELL * 2)
    sprites = []
    for i, (name, draw, colour) in enumerate(SHAPES):
        left, top = (i % 2) * CELL, (i // 2) * CELL
        draw(pic, left, top, hex_rgba(colour))
        sprites.append({"name": name, "x": left, "y": top, "width": CELL, "height": CELL})
    write_png(os.path.join(ROOT, "shapes.png"), pic)
    with open(os.path.join(ROOT, "shapes.json"), "w") as out:
        json.dump({"pixelsPerUnit": PIXELS_PER_UNIT, "sprites": sprites}, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
