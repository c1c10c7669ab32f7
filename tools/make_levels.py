#!/usr/bin/python3
"""Writes the level catalogue, the level templates and their pictures under content/.

The level designer edits the design tables below and runs this again:
    tools/make_levels.py [--solver build/release/tools/kyrron-levels]
World units: the screen is 5.625 wide and 10 tall, centred on (0, 0), y up. Target points
live in the play field (x within +-2.3, y from -1.2 to 3.6); the character stands below it.

The first levels (TEACHING) keep their place: one point, two points, a corner, closed shapes.
The rest are played in the order of the solver's difficulty figure, rising with a short rest at
the end of every ten; with --solver the generator asks the level tool for the figures, without
it the rest keep their design order. The pictures are drawn with Pillow.
"""
import argparse
import json
import math
import os
import random
import subprocess
import tempfile

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

FIELD_X = 2.3
FIELD_Y = (-1.2, 3.6)
FIELD_CENTRE_Y = 1.2

SKINS = ["default", "mint", "berry"]
COLOURS = ["#3F7FFFFF", "#FF8A3DFF", "#2EC4B6FF", "#E84A8AFF", "#8E5CF7FF", "#F2B705FF", "#27AE60FF",
           "#EB5757FF"]

# ---- shapes ----------------------------------------------------------------------------


def ring(count, radius, cx=0.0, cy=FIELD_CENTRE_Y, start=90.0, sweep=360.0):
    step = sweep / (count if sweep >= 360.0 else count - 1)
    return [(cx + radius * math.cos(math.radians(start + step * i)),
             cy + radius * math.sin(math.radians(start + step * i))) for i in range(count)]


def star(points, outer, inner, cy=FIELD_CENTRE_Y):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 + 180.0 * i / points)
        out.append((r * math.cos(a), cy + r * math.sin(a)))
    return out


def zigzag(count, width, height, cy=FIELD_CENTRE_Y):
    return [(-width / 2 + width * i / (count - 1), cy + (height / 2 if i % 2 == 0 else -height / 2))
            for i in range(count)]


def wave(count, width, height, periods, cy=FIELD_CENTRE_Y):
    return [(-width / 2 + width * i / (count - 1), cy + height / 2 * math.sin(2 * math.pi * periods * i / (count - 1)))
            for i in range(count)]


def spiral(count, turns, radius, cy=FIELD_CENTRE_Y):
    """Points at equal steps along a spiral that widens from a quarter of `radius` outwards."""
    fine = []
    for k in range(2001):
        t = k / 2000
        a = math.radians(90 + 360.0 * turns * t)
        r = radius * (0.25 + 0.75 * t)
        fine.append((r * math.cos(a), cy + r * math.sin(a)))
    along = [0.0]
    for p, q in zip(fine, fine[1:]):
        along.append(along[-1] + math.dist(p, q))
    pts, k = [], 0
    for i in range(count):
        wanted = along[-1] * i / (count - 1)
        while k < len(along) - 1 and along[k] < wanted:
            k += 1
        pts.append(fine[k])
    return pts


def heart(count, size, cy=1.0):
    pts = []
    for i in range(count):
        t = 2 * math.pi * i / count
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x * size / 17.0, cy + y * size / 17.0))
    return pts


def grid(cols, rows, dx, dy, cy=FIELD_CENTRE_Y):
    return [(dx * (c - (cols - 1) / 2), cy + dy * (r - (rows - 1) / 2)) for r in range(rows) for c in range(cols)]


def rings(outer_count, outer, inner_count, inner, offset=0.0):
    return ring(outer_count, outer) + ring(inner_count, inner, start=90.0 + offset)


def scatter(count, spacing, seed):
    """Points spread over the play field, no two closer than `spacing` (seeded, so reproducible)."""
    rng = random.Random(seed)
    pts = []
    while len(pts) < count:
        p = (rng.uniform(-2.1, 2.1), rng.uniform(FIELD_Y[0] + 0.3, FIELD_Y[1] - 0.3))
        if all(math.dist(p, q) >= spacing for q in pts):
            pts.append(p)
    return nearest_chain(pts)


def nearest_chain(points):
    """The points from the first one on, each followed by the nearest one left: a tidy picture."""
    chain, left = [points[0]], points[1:]
    while left:
        left.sort(key=lambda p: math.dist(p, chain[-1]))
        chain.append(left.pop(0))
    return chain


def polyline(*points):
    return list(points)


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


# ---- the design ------------------------------------------------------------------------

# (name, points, touchRadius): fixed at the front, in this order.
TEACHING = [
    ("One touch", [(0.0, 1.2)], 0.6),
    ("First line", [(-1.5, 1.2), (1.5, 1.2)], 0.55),
    ("Up the hill", [(-1.5, 0.2), (1.5, 2.4)], 0.55),
    ("Three stops", [(-1.8, 1.2), (0.0, 1.2), (1.8, 1.2)], 0.5),
    ("Corner", [(-1.5, 2.4), (-1.5, 0.0), (1.5, 0.0)], 0.5),
    ("Vee", [(-1.4, 2.2), (0.0, 0.3), (1.4, 2.2)], 0.5),
    ("Triangle", ring(3, 1.8), 0.5),
    ("Square", ring(4, 1.6, start=45), 0.5),
    ("Zigzag", zigzag(4, 4.0, 1.8), 0.5),
    ("Pentagon", ring(5, 1.6), 0.48),
]


def design():
    """The levels after the teaching ones, as (name, points, largest touchRadius)."""
    levels = [
        ("Diamond", ring(4, 1.7), 0.48),
        ("Arrow", scaled(polyline((-1.8, 1.2), (-0.2, 1.2), (1.6, 1.2), (0.6, 2.2), (0.6, 0.2)), 1.18), 0.48),
        ("House", polyline((-1.3, -0.2), (-1.3, 1.6), (0.0, 2.9), (1.3, 1.6), (1.3, -0.2)), 0.48),
        ("Letter M", polyline((-1.8, 0.0), (-1.8, 2.6), (0.0, 1.0), (1.8, 2.6), (1.8, 0.0)), 0.46),
        ("Crown", polyline((-1.8, 0.2), (-1.8, 2.4), (-0.9, 1.4), (0.0, 2.8), (0.9, 1.4), (1.8, 2.4), (1.8, 0.2)), 0.44),
        ("Lightning", scaled(polyline((0.9, 3.2), (-0.6, 1.6), (0.6, 1.6), (-0.9, -0.2), (0.3, 0.8), (-0.6, 0.8)), 1.18),
         0.42),
        ("Steps", polyline((-2.0, -0.2), (-1.0, -0.2), (-1.0, 0.8), (0.0, 0.8), (0.0, 1.8), (1.0, 1.8), (1.0, 2.8),
                           (2.0, 2.8)), 0.42),
        ("Castle", polyline((-2.0, 0.0), (-2.0, 2.0), (-1.2, 2.0), (-1.2, 1.4), (-0.4, 1.4), (-0.4, 2.0), (0.4, 2.0),
                            (0.4, 1.4), (1.2, 1.4), (1.2, 2.0), (2.0, 2.0), (2.0, 0.0)), 0.36),
        ("Plus", polyline((-1.8, 1.2), (-0.9, 1.2), (0.0, 1.2), (0.9, 1.2), (1.8, 1.2), (0.0, 3.0), (0.0, 2.1),
                          (0.0, 0.3), (0.0, -0.6)), 0.4),
        ("Letter Z", polyline((-1.6, 2.8), (-0.5, 2.8), (0.6, 2.8), (1.6, 2.8), (0.5, 1.2), (-0.5, 0.2), (-1.6, -0.4),
                              (-0.5, -0.4), (0.6, -0.4), (1.6, -0.4)), 0.38),
        ("Hourglass", polyline((-1.5, 3.0), (0.0, 3.0), (1.5, 3.0), (0.5, 1.8), (-0.5, 0.6), (-1.5, -0.6), (0.0, -0.6),
                               (1.5, -0.6), (0.5, 0.6), (-0.5, 1.8)), 0.38),
        ("Letter S", polyline((1.5, 3.0), (0.0, 3.2), (-1.5, 2.6), (-1.2, 1.6), (0.0, 1.2), (1.2, 0.8), (1.5, -0.2),
                              (0.0, -0.8), (-1.5, -0.6)), 0.4),
        ("Key", polyline((-1.8, 1.6), (-1.2, 2.2), (-0.6, 1.6), (-1.2, 1.0), (0.2, 1.6), (1.0, 1.6), (1.8, 1.6),
                         (1.0, 0.9), (1.8, 0.9)), 0.3),
        ("Tree", polyline((0.0, 3.3), (-0.8, 2.3), (0.8, 2.3), (-1.4, 1.1), (1.4, 1.1), (-2.0, -0.1), (2.0, -0.1),
                          (0.0, -0.9)), 0.42),
        ("Fish", polyline((1.8, 1.2), (1.0, 2.2), (0.0, 2.4), (-0.8, 1.8), (-1.8, 2.4), (-1.8, 0.0), (-0.8, 0.6),
                          (0.0, 0.0), (1.0, 0.2)), 0.4),
        ("Bow", polyline((-2.0, 2.6), (-2.0, -0.2), (-1.0, 0.5), (0.0, 1.2), (1.0, 1.9), (2.0, 2.6), (2.0, -0.2),
                         (1.0, 0.5), (-1.0, 1.9)), 0.38),
    ]
    for count in range(6, 17, 2):
        levels.append(("%d-sided ring" % count, ring(count, 1.2 + 0.06 * count, start=90 + 15 * count), 0.5))
    for count in (5, 7, 9, 11, 13, 15):
        levels.append(("%d-sided ring" % count, ring(count, 1.25 + 0.06 * count), 0.5))
    for tips, outer, inner in ((4, 1.9, 0.8), (5, 2.0, 0.85), (6, 2.1, 1.0), (7, 2.2, 1.15), (8, 2.2, 1.3)):
        levels.append(("%d-tip star" % tips, star(tips, outer, inner), 0.45))
    levels.append(("Pentagram", star(5, 2.0, 0.8)[::2], 0.5))
    for count, width, height in ((5, 3.8, 1.4), (6, 4.2, 1.6), (7, 4.4, 1.2), (8, 4.4, 1.8), (10, 4.4, 1.4),
                                 (12, 4.4, 1.0), (14, 4.5, 0.9), (16, 4.5, 0.8), (18, 4.5, 0.75), (20, 4.5, 0.7)):
        levels.append(("Zigzag of %d" % count, zigzag(count, width, height), 0.45))
    for count, periods in ((7, 1.0), (9, 1.0), (11, 1.5), (13, 1.5)):
        levels.append(("Wave of %d" % count, wave(count, 4.4, 2.4, periods), 0.42))
    for count, turns, radius in ((7, 1.0, 2.0), (9, 1.25, 2.1), (11, 1.5, 2.2), (13, 1.75, 2.2), (15, 2.0, 2.25),
                                 (17, 2.0, 2.25), (20, 2.25, 2.3)):
        levels.append(("Spiral of %d" % count, spiral(count, turns, radius), 0.4))
    for count, size in ((6, 1.6), (8, 1.8), (10, 1.9), (12, 2.1)):
        levels.append(("Heart of %d" % count, heart(count, size), 0.42))
    for cols, rows, dx, dy in ((2, 2, 2.4, 2.4), (3, 2, 1.8, 2.2), (3, 3, 1.6, 1.6), (4, 3, 1.3, 1.5),
                               (4, 4, 1.2, 1.2), (5, 3, 1.0, 1.4)):
        levels.append(("Grid %d by %d" % (cols, rows), grid(cols, rows, dx, dy), 0.42))
    for outer_count, outer, inner_count, inner, offset in ((6, 2.0, 3, 0.8, 0), (8, 2.1, 4, 0.9, 45),
                                                           (10, 2.2, 5, 1.0, 0), (12, 2.2, 6, 1.1, 30),
                                                           (12, 2.2, 8, 1.2, 22.5)):
        levels.append(("Double ring of %d" % (outer_count + inner_count),
                       rings(outer_count, outer, inner_count, inner, offset), 0.4))
    for count, arc in ((6, 180.0), (9, 220.0), (12, 260.0)):
        levels.append(("Arch of %d" % count, ring(count, 2.1, start=90 - arc / 2 + 180, sweep=arc), 0.42))
    for count, seed in ((4, 11), (5, 12), (6, 13), (7, 14), (8, 15), (9, 16), (10, 17), (11, 18), (12, 19),
                        (13, 20), (14, 21), (15, 22), (16, 23), (17, 24), (18, 25), (19, 26), (20, 27)):
        levels.append(("Constellation of %d" % count, scatter(count, 3.4 / math.sqrt(count), seed), 0.45))
    return levels


# ---- templates -------------------------------------------------------------------------

DOT = {"radius": 0.32, "thickness": 0.09, "color": "#FFC93CFF"}
MARKER = {"radius": 0.14, "color": "#FFFFFFFF"}


def check_in_field(name, points):
    for x, y in points:
        if abs(x) > FIELD_X or not FIELD_Y[0] <= y <= FIELD_Y[1]:
            raise SystemExit("make_levels: %s: the point (%.2f, %.2f) is outside the play field" % (name, x, y))


def level_template(name, points, radius, skin, colour):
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
        "guideHand": {"sprite": "sprites/hand.png", "x": round(first[0] + 0.35, 3), "y": round(first[1] - 0.45, 3),
                      "size": 0.9},
        "character": {"skeleton": "skeletons/character", "skin": skin, "x": 0.0, "y": -3.3, "scale": 1.0},
    }


def shaped(name, points, largest, scale, index):
    points = scaled(points, scale)
    check_in_field(name, points)
    return level_template(name, points, capture_radius(name, points, largest), SKINS[index % len(SKINS)],
                          COLOURS[index % len(COLOURS)])


def teaching_templates():
    return [shaped(name, points, radius, 1.0, i) for i, (name, points, radius) in enumerate(TEACHING)]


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
    """The designed levels, each shrunk until its stroke needs no more than an easy speed, with
    the figures of the final shapes (without a solver: as designed, without figures)."""
    shapes = design()
    offset = len(TEACHING)
    scale = [1.0] * len(shapes)
    for _ in range(40):
        levels = [shaped(n, p, r, scale[i], offset + i) for i, (n, p, r) in enumerate(shapes)]
        if not solver:
            return levels, None
        figures = solver_figures(solver, levels)
        fast = [i for i, f in enumerate(figures) if f["fast"]]
        if not fast:
            return levels, figures
        for i in fast:
            scale[i] *= SHRINK
    raise SystemExit("make_levels: %s still need too fast a stroke" % ", ".join(shapes[i][0] for i in fast))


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
    for i, level in enumerate(play_order(args.solver)):
        number = i + 1
        file = "level_%02d" % number
        write_json(os.path.join(ROOT, "levels", file + ".json"), level)
        icon = "icons/%s.png" % file
        draw_icon([tuple(p) for p in level["points"]], level["line"]["color"]).save(os.path.join(ROOT, icon))
        catalogue.append({"level": number, "icon": icon, "template": file})
    write_json(os.path.join(ROOT, "levels", "catalogue.json"), {"levels": catalogue})
    draw_hand().save(os.path.join(ROOT, "sprites", "hand.png"))


# ---- pictures --------------------------------------------------------------------------

# Pictures are drawn this many times larger and scaled down, which smooths their edges.
SUPERSAMPLE = 4


def hex_rgba(text):
    return tuple(int(text[1 + 2 * k:3 + 2 * k], 16) for k in range(4))


def thick_line(draw, points, width, rgba):
    draw.line(points, fill=rgba, width=int(width), joint="curve")
    for x, y in (points[0], points[-1]):
        draw.ellipse((x - width / 2, y - width / 2, x + width / 2, y + width / 2), fill=rgba)


def draw_icon(points, colour, size=128):
    big = size * SUPERSAMPLE
    pic = Image.new("RGBA", (big, big), (32, 34, 48, 255))
    draw = ImageDraw.Draw(pic)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    span = max(max(xs) - min(xs), max(ys) - min(ys), 1.0)
    scale = (big * 0.72) / span
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    mapped = [(big / 2 + (x - cx) * scale, big / 2 - (y - cy) * scale) for x, y in points]
    if len(mapped) > 1:
        legs = [math.dist(a, b) for a, b in zip(mapped, mapped[1:])]
        # A shape whose last point sits next to its first is drawn closed.
        closed = len(mapped) > 2 and math.dist(mapped[0], mapped[-1]) <= 1.2 * max(legs)
        thick_line(draw, mapped + mapped[:1] if closed else mapped, 6 * SUPERSAMPLE, hex_rgba(colour))
    dot = 7 * SUPERSAMPLE
    for x, y in mapped:
        draw.ellipse((x - dot, y - dot, x + dot, y + dot), fill=(255, 201, 60, 255))
    return pic.resize((size, size), Image.LANCZOS)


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
