#!/usr/bin/python3
"""Writes the level catalogue, the level templates and their pictures under content/.

The level designer edits the design tables below and runs this again:
    tools/make_levels.py [--solver build/release/tools/kyrron-levels]
World units: the screen is 5.625 wide and 10 tall, centred on (0, 0), y up. Target points
live in the play field (x within +-2.3, y from -1.2 to 3.6); the character stands below it.

The first levels (TEACHING) keep their place: one point, two points, a corner, closed shapes.
The rest are the pictures of level_pictures.py. With --solver the generator asks the level tool
for the solver's figures (a picture whose stroke is too fast is shrunk), writes the pictures in
the order of the solver's difficulty figure and then has the tool order the catalogue by its
simulated players' pass rates (kyrron-levels order); without it the pictures keep their design
order. The pictures are drawn with Pillow.
"""
import argparse
import json
import math
import os
import subprocess
import tempfile

from PIL import Image, ImageChops, ImageDraw, ImageFont

import picture_paths
from level_pictures import PALETTE, PICTURES

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

FIELD_X = 2.3
FIELD_Y = (-1.2, 3.6)
FIELD_CENTRE_Y = 1.2

SKINS = ["default", "mint", "berry"]
COLOURS = ["#3F7FFFFF", "#FF8A3DFF", "#2EC4B6FF", "#E84A8AFF", "#8E5CF7FF", "#F2B705FF", "#27AE60FF",
           "#EB5757FF"]

# ---- shapes ----------------------------------------------------------------------------



def ring(count, radius, cx=0.0, cy=FIELD_CENTRE_Y, start=90.0):
    return [(cx + radius * math.cos(math.radians(start + 360.0 * i / count)),
             cy + radius * math.sin(math.radians(start + 360.0 * i / count))) for i in range(count)]


def zigzag(count, width, height, cy=FIELD_CENTRE_Y):
    return [(-width / 2 + width * i / (count - 1), cy + (height / 2 if i % 2 == 0 else -height / 2))
            for i in range(count)]


def scaled(points, factor, cy=FIELD_CENTRE_Y):
    return [(x * factor, cy + (y - cy) * factor) for x, y in points]


def min_spacing(points):
    return min((math.dist(a, b) for i, a in enumerate(points) for b in points[:i]), default=math.inf)


# A capture disc smaller than this is too fine a target for a fingertip.
SMALLEST_RADIUS = 0.2


def capture_radius(name, points, largest):
    """The largest radius up to `largest` that keeps every capture disc apart from the others."""
    radius = round(min(largest, 0.46 * min_spacing(points)), 2)
    if radius < SMALLEST_RADIUS:
        raise SystemExit("make_levels: %s: its points are too close for a capture radius of %.2f" % (name, SMALLEST_RADIUS))
    return radius


# ---- pictures into levels --------------------------------------------------------------

# A picture fills at most this much of the play field (world units), and its traced outline is
# at most this long: a longer stroke would need more than a person's speed (the fit below
# shrinks what still does).
PICTURE_BOX = (4.4, 4.6)
TRACE_BUDGET = 10.5
# Target points sit this far apart along the traced outline (world units, at the picture's
# first size), and never closer to each other; closer, down to the last of these, where the
# outline turns back on itself so that fewer than FEWEST_POINTS would be left.
SPACINGS = [0.95 - 0.05 * k for k in range(8)]
FEWEST_POINTS = 8
# What the reveal draws: the ink over a white halo, and a brush for an open shape with a colour.
INK = "#23253AFF"
HALO = "#F4F4F8FF"
INK_WIDTH = 0.05
BRUSH_WIDTH = 0.4
# Outline points closer than this to the one before are left out (world units).
OUTLINE_STEP = 0.05


class Picture:
    """A level's figure in world units: the shapes the reveal draws (fill colour or None, and
    polylines, a closed one ending on its first point) and the traced outline the target points
    are sampled from."""

    def __init__(self, name, shapes, traced):
        self.name = name
        self.shapes = shapes
        self.traced = traced

    @staticmethod
    def drawn(name, parts):
        """A picture of the table (100 x 100, y down), centred on the play field and sized to it."""
        shapes = [(PALETTE[fill] if fill else None,
                   [points for points, _ in picture_paths.subpaths(shape)]) for shape, fill in parts]
        every = [p for _, lines in shapes for line in lines for p in line]
        xs, ys = [p[0] for p in every], [p[1] for p in every]
        traced = shapes[0][1][0]
        size = min(PICTURE_BOX[0] / (max(xs) - min(xs)), PICTURE_BOX[1] / (max(ys) - min(ys)),
                   TRACE_BUDGET / length(traced))
        cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2

        def world(line):
            return thinned([((x - cx) * size, FIELD_CENTRE_Y - (y - cy) * size) for x, y in line])

        return Picture(name, [(fill, [world(line) for line in lines]) for fill, lines in shapes], world(traced))

    def points(self):
        """Target points along the traced outline in its order: as far apart as leaves the
        picture FEWEST_POINTS of them (SPACING at most, CLOSEST at least), and never closer."""
        for spacing in SPACINGS:
            points = self.sampled(spacing)
            if len(points) >= FEWEST_POINTS:
                break
        return points

    def sampled(self, spacing):
        count = max(1, int(length(self.traced) / spacing))
        step = length(self.traced) / count
        points = []
        for wanted in (i * step for i in range(count + 1)):
            p = along(self.traced, wanted)
            if all(math.dist(p, q) >= step * 0.98 for q in points):
                points.append(p)
        return points

    def scaled(self, factor):
        return Picture(self.name, [(fill, [scaled(line, factor) for line in lines]) for fill, lines in self.shapes],
                       scaled(self.traced, factor))

    def outline(self):
        """The template's `outline` field."""
        return {"ink": INK, "halo": HALO, "thickness": INK_WIDTH, "brush": BRUSH_WIDTH,
                "shapes": [dict({"lines": [[[round(x, 2), round(y, 2)] for x, y in line] for line in lines]},
                                **({"fill": fill} if fill else {})) for fill, lines in self.shapes]}


def length(line):
    return sum(math.dist(p, q) for p, q in zip(line, line[1:]))


def along(line, wanted):
    """The point `wanted` units along the polyline."""
    for p, q in zip(line, line[1:]):
        leg = math.dist(p, q)
        if wanted <= leg and leg > 0:
            t = wanted / leg
            return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)
        wanted -= leg
    return line[-1]


def thinned(line):
    out = [line[0]]
    for p in line[1:-1]:
        if math.dist(p, out[-1]) >= OUTLINE_STEP:
            out.append(p)
    out.append(line[-1])
    return out


def teaching_picture(name, points, fill):
    """A teaching level is its own figure: the line through its points (closed when filled), one
    point a dot."""
    if len(points) == 1:
        (x, y), = points
        dot = [(x + 0.3 * math.cos(a * math.pi / 12), y + 0.3 * math.sin(a * math.pi / 12)) for a in range(25)]
        return Picture(name, [(PALETTE[fill], [dot])], points)
    line = points + points[:1] if fill else points
    return Picture(name, [(PALETTE[fill] if fill else PALETTE["blue"], [line])], points)


# ---- the design ------------------------------------------------------------------------

# (name, points, touchRadius, fill colour when closed): fixed at the front, in this order.
TEACHING = [
    ("One touch", [(0.0, 1.2)], 0.6, "yellow"),
    ("First line", [(-1.5, 1.2), (1.5, 1.2)], 0.55, None),
    ("Up the hill", [(-1.5, 0.2), (1.5, 2.4)], 0.55, None),
    ("Three stops", [(-1.8, 1.2), (0.0, 1.2), (1.8, 1.2)], 0.5, None),
    ("Corner", [(-1.5, 2.4), (-1.5, 0.0), (1.5, 0.0)], 0.5, None),
    ("Vee", [(-1.4, 2.2), (0.0, 0.3), (1.4, 2.2)], 0.5, None),
    ("Triangle", ring(3, 1.8), 0.5, "orange"),
    ("Square", ring(4, 1.6, start=45), 0.5, "teal"),
    ("Zigzag", zigzag(4, 4.0, 1.8), 0.5, None),
    ("Pentagon", ring(5, 1.6), 0.48, "purple"),
]

# The largest capture radius of a picture level.
PICTURE_RADIUS = 0.5


# ---- templates -------------------------------------------------------------------------

DOT = {"radius": 0.32, "thickness": 0.09, "color": "#FFC93CFF"}
MARKER = {"radius": 0.14, "color": "#FFFFFFFF"}


def check_in_field(name, points):
    for x, y in points:
        if abs(x) > FIELD_X or not FIELD_Y[0] <= y <= FIELD_Y[1]:
            raise SystemExit("make_levels: %s: the point (%.2f, %.2f) is outside the play field" % (name, x, y))


def level_template(picture, points, radius, skin, colour):
    first = points[0]
    return {
        "name": picture.name,
        "touchRadius": radius,
        "widthLine": 0.2,
        "maxPoint": 300,
        "line": {"thickness": 0.16, "color": colour},
        "points": [[round(x, 3), round(y, 3)] for x, y in points],
        "marker": MARKER,
        "dot": DOT,
        "guideHand": {"sprite": "sprites/hand.png", "x": round(first[0] + 0.35, 3), "y": round(first[1] - 0.45, 3),
                      "size": 0.9},
        "character": {"skeleton": "skeletons/character", "skin": skin, "x": 0.0, "y": -3.3, "scale": 1.0},
        "outline": picture.outline(),
    }


def shaped(picture, points, largest, scale, index):
    picture, points = picture.scaled(scale), scaled(points, scale)
    check_in_field(picture.name, points)
    return level_template(picture, points, capture_radius(picture.name, points, largest), SKINS[index % len(SKINS)],
                          COLOURS[index % len(COLOURS)])


def teaching_templates():
    return [shaped(teaching_picture(name, points, fill), points, radius, 1.0, i)
            for i, (name, points, radius, fill) in enumerate(TEACHING)]


def solver_figures(solver, levels):
    """The level tool's figures for each template, asked for all at once."""
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for i, level in enumerate(levels):
            files.append(os.path.join(folder, "design_%03d.json" % i))
            with open(files[-1], "w") as out:
                json.dump(level, out)
        report = subprocess.run([solver, "solve", "--json", "--content", ROOT] + files, check=True,
                                capture_output=True, text=True).stdout
    return [json.loads(line) for line in report.splitlines() if line.strip()]




# Each round shrinks a shape that needs too fast a stroke by this much.
SHRINK = 0.94


def fitted_templates(solver):
    """The picture levels, each shrunk until its stroke needs no more than an easy speed, with
    the figures of the final shapes (without a solver: as designed, without figures)."""
    pictures = [Picture.drawn(name, parts) for name, parts in PICTURES]
    points = [picture.points() for picture in pictures]
    offset = len(TEACHING)
    scale = [1.0] * len(pictures)
    for _ in range(40):
        levels = [shaped(pictures[i], points[i], PICTURE_RADIUS, scale[i], offset + i) for i in range(len(pictures))]
        if not solver:
            return levels, None
        figures = solver_figures(solver, levels)
        fast = [i for i, f in enumerate(figures) if f["fast"]]
        if not fast:
            return levels, figures
        for i in fast:
            scale[i] *= SHRINK
    raise SystemExit("make_levels: %s still need too fast a stroke" % ", ".join(pictures[i].name for i in fast))


def with_rests(ordered, every=10, rest=2):
    """Rising order with a short rest: the last level of every `every` is the one that ranks
    `rest` places from the easiest of its run."""
    out = []
    for start in range(0, len(ordered), every):
        run = ordered[start:start + every]
        out.extend(run[:rest] + run[rest + 1:] + run[rest:rest + 1] if len(run) == every else run)
    return out


def play_order(solver):
    rest, figures = fitted_templates(solver)
    if figures:
        ranked = sorted(zip(figures, rest), key=lambda pair: pair[0]["difficulty"])
        rest = with_rests([level for _, level in ranked])
    return teaching_templates() + rest


def write_json(path, value):
    with open(path, "w") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def write_template(path, level):
    """A template as write_json writes it, but each line of the outline on one line of the file:
    a picture's hundreds of points would otherwise take a line each."""
    lines = {}

    def token(line):
        lines["@%d@" % len(lines)] = json.dumps(line, separators=(",", ":"))
        return "@%d@" % (len(lines) - 1)

    outline = dict(level["outline"], shapes=[dict(shape, lines=[token(line) for line in shape["lines"]])
                                             for shape in level["outline"]["shapes"]])
    text = json.dumps(dict(level, outline=outline), indent=2)
    for name, line in lines.items():
        text = text.replace('"%s"' % name, line)
    with open(path, "w") as out:
        out.write(text + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--solver", help="the level tool (kyrron-levels) whose difficulty figures order the levels")
    args = parser.parse_args()
    for folder in ("levels", "icons", "sprites"):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    for stale in os.listdir(os.path.join(ROOT, "levels")):
        if stale.startswith("level_"):
            os.remove(os.path.join(ROOT, "levels", stale))
    for stale in os.listdir(os.path.join(ROOT, "icons")):
        os.remove(os.path.join(ROOT, "icons", stale))
    catalogue = []
    levels = play_order(args.solver)
    for i, level in enumerate(levels):
        number = i + 1
        file = "level_%02d" % number
        write_template(os.path.join(ROOT, "levels", file + ".json"), level)
        icon = "icons/%s.png" % file
        save_palette(draw_picture(level), os.path.join(ROOT, icon))
        catalogue.append({"level": number, "icon": icon, "template": file})
    write_json(os.path.join(ROOT, "levels", "catalogue.json"), {"levels": catalogue})
    if args.solver:
        # The play order is the simulated players': the level tool rewrites the catalogue to it.
        subprocess.run([args.solver, "order", "--content", ROOT], check=True)
    draw_hand().save(os.path.join(ROOT, "sprites", "hand.png"))
    write_contact_sheet(catalogue_levels())


# ---- pictures --------------------------------------------------------------------------

# Pictures are drawn this many times larger and scaled down, which smooths their edges.
SUPERSAMPLE = 4
BACKGROUND = (32, 34, 48, 255)
# A thumbnail keeps this many colours: a palette PNG of a few KB.
THUMBNAIL_COLOURS = 48


def hex_rgba(text):
    return tuple(int(text[1 + 2 * k:3 + 2 * k], 16) for k in range(4))


def thick_line(draw, points, width, rgba):
    draw.line(points, fill=rgba, width=int(width), joint="curve")
    for x, y in (points[0], points[-1]):
        draw.ellipse((x - width / 2, y - width / 2, x + width / 2, y + width / 2), fill=rgba)


def draw_picture(level, size=128):
    """The level's revealed picture, as the game draws it: fills, brushes, then the ink over its
    halo; framed on the picture's own bounds."""
    outline = level["outline"]
    shapes = [(shape.get("fill"), [[tuple(p) for p in line] for line in shape["lines"]]) for shape in outline["shapes"]]
    every = [p for _, lines in shapes for line in lines for p in line]
    xs, ys = [p[0] for p in every], [p[1] for p in every]
    big = size * SUPERSAMPLE
    scale = big * 0.84 / max(max(xs) - min(xs), max(ys) - min(ys), 2.0)
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2

    def mapped(line):
        return [(big / 2 + (x - cx) * scale, big / 2 - (y - cy) * scale) for x, y in line]

    pic = Image.new("RGBA", (big, big), BACKGROUND)
    draw = ImageDraw.Draw(pic)
    for fill, lines in shapes:
        if fill:
            closed = [mapped(line) for line in lines if line[0] == line[-1]]
            if closed:
                pic.paste(hex_rgba(fill), mask=even_odd(closed, big))
            for line in lines:
                if line[0] != line[-1]:
                    thick_line(draw, mapped(line), outline["brush"] * scale, hex_rgba(fill))
    for rgba, width in ((hex_rgba(outline["halo"]), outline["thickness"] * 2.2),
                        (hex_rgba(outline["ink"]), outline["thickness"])):
        for _, lines in shapes:
            for line in lines:
                thick_line(draw, mapped(line), max(width * scale, SUPERSAMPLE), rgba)
    return pic.resize((size, size), Image.LANCZOS)


def even_odd(rings, big):
    """The mask of what lies inside an odd number of the rings, as the game fills: a ring inside
    another is a hole."""
    mask = Image.new("L", (big, big), 0)
    for ring_points in rings:
        layer = Image.new("L", (big, big), 0)
        ImageDraw.Draw(layer).polygon(ring_points, fill=255)
        mask = ImageChops.logical_xor(mask.convert("1"), layer.convert("1")).convert("L")
    return mask


def save_palette(pic, path):
    pic.convert("RGB").quantize(THUMBNAIL_COLOURS, method=Image.Quantize.MEDIANCUT).save(path, optimize=True)


# ---- the contact sheet -----------------------------------------------------------------

SHEET = os.path.join(ROOT, "..", "docs", "levels.png")
SHEET_NAMES = os.path.join(ROOT, "..", "docs", "levels.txt")
SHEET_COLUMNS = 12
CELL = 160


def catalogue_levels():
    """The templates in the catalogue's play order."""
    with open(os.path.join(ROOT, "levels", "catalogue.json")) as catalogue:
        entries = json.load(catalogue)["levels"]
    levels = []
    for entry in entries:
        with open(os.path.join(ROOT, "levels", entry["template"] + ".json")) as template:
            levels.append(json.load(template))
    return levels


def write_contact_sheet(levels):
    """docs/levels.png: every level's revealed picture with its number and name, and beside it
    docs/levels.txt, the same numbers and names, which the tests hold against the catalogue."""
    rows = (len(levels) + SHEET_COLUMNS - 1) // SHEET_COLUMNS
    sheet = Image.new("RGB", (SHEET_COLUMNS * CELL, rows * CELL), BACKGROUND[:3])
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(os.path.join(ROOT, "fonts", "DejaVuSans.ttf"), 15)
    for i, level in enumerate(levels):
        x, y = (i % SHEET_COLUMNS) * CELL, (i // SHEET_COLUMNS) * CELL
        sheet.paste(draw_picture(level).convert("RGB"), (x + 16, y + 4))
        draw.text((x + CELL / 2, y + CELL - 16), "%d %s" % (i + 1, level["name"]), fill=(236, 236, 244),
                  font=font, anchor="mm")
    sheet.quantize(64, method=Image.Quantize.MEDIANCUT).save(SHEET, optimize=True)
    with open(SHEET_NAMES, "w") as out:
        out.write("".join("%d %s\n" % (i + 1, level["name"]) for i, level in enumerate(levels)))


def draw_hand(size=96):
    big = size * SUPERSAMPLE
    pic = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(pic)
    skin, edge = (255, 224, 196, 255), (120, 84, 60, 255)

    def at(*values):
        return [v * SUPERSAMPLE for v in values]

    for rgba, grow in ((edge, 3), (skin, 0)):
        thick_line(draw, [tuple(at(30, 8)), tuple(at(30, 52))], (18 + grow) * SUPERSAMPLE, rgba)   # pointing finger
        r = 26 + grow / 2
        draw.ellipse(at(44 - r, 64 - r, 44 + r, 64 + r), fill=rgba)                                 # palm
        for fx in (46, 58, 68):
            thick_line(draw, [tuple(at(fx, 48)), tuple(at(fx, 60))], (14 + grow) * SUPERSAMPLE, rgba)  # folded fingers
        thick_line(draw, [tuple(at(20, 62)), tuple(at(30, 78))], (14 + grow) * SUPERSAMPLE, rgba)  # thumb
    return pic.resize((size, size), Image.LANCZOS)


if __name__ == "__main__":
    main()
