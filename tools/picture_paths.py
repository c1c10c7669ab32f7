"""Outline data for the level pictures: SVG path data read into polylines, and the helpers the
picture table is written with. Pictures are drawn in a 100 x 100 box, y down, as in SVG."""
import math
import re

# Curves are cut into this many straight pieces (arcs: per quarter turn).
CURVE_STEPS = 12

_TOKEN = re.compile(r"[MLHVQCAZ]|-?\d+(?:\.\d+)?")


def _arc(start, rx, ry, rotation, large, sweep, end):
    """SVG's endpoint arc as points after `start` (the centre form of the SVG 1.1 notes, F.6.5)."""
    if start == end:
        return []
    phi = math.radians(rotation)
    cos_p, sin_p = math.cos(phi), math.sin(phi)
    dx, dy = (start[0] - end[0]) / 2, (start[1] - end[1]) / 2
    x1, y1 = cos_p * dx + sin_p * dy, -sin_p * dx + cos_p * dy
    rx, ry = abs(rx), abs(ry)
    grow = (x1 / rx) ** 2 + (y1 / ry) ** 2
    if grow > 1:
        rx, ry = rx * math.sqrt(grow), ry * math.sqrt(grow)
    num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1
    factor = math.sqrt(max(0.0, num / (rx * rx * y1 * y1 + ry * ry * x1 * x1)))
    if large == sweep:
        factor = -factor
    cx1, cy1 = factor * rx * y1 / ry, -factor * ry * x1 / rx
    cx = cos_p * cx1 - sin_p * cy1 + (start[0] + end[0]) / 2
    cy = sin_p * cx1 + cos_p * cy1 + (start[1] + end[1]) / 2

    def angle(ux, uy):
        return math.atan2(uy, ux)

    a0 = angle((x1 - cx1) / rx, (y1 - cy1) / ry)
    a1 = angle((-x1 - cx1) / rx, (-y1 - cy1) / ry)
    delta = a1 - a0
    if sweep and delta < 0:
        delta += 2 * math.pi
    elif not sweep and delta > 0:
        delta -= 2 * math.pi
    steps = max(2, int(abs(delta) / (math.pi / 2) * CURVE_STEPS))
    out = []
    for k in range(1, steps + 1):
        a = a0 + delta * k / steps
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cos_p * x - sin_p * y + cx, sin_p * x + cos_p * y + cy))
    out[-1] = end
    return out


def _bezier(controls):
    out = []
    n = len(controls) - 1
    for k in range(1, CURVE_STEPS + 1):
        t = k / CURVE_STEPS
        x = y = 0.0
        for i, (px, py) in enumerate(controls):
            weight = math.comb(n, i) * t ** i * (1 - t) ** (n - i)
            x, y = x + weight * px, y + weight * py
        out.append((x, y))
    return out


def parse(d):
    """The subpaths of absolute SVG path data (M L H V Q C A Z) as (points, closed) pairs."""
    tokens = _TOKEN.findall(d)
    if "".join(tokens).replace(".", "").replace("-", "") == "":
        raise ValueError("empty path")
    subpaths, points, closed = [], [], False
    at = 0
    command = None

    def number():
        nonlocal at
        value = float(tokens[at])
        at += 1
        return value

    def pair():
        return number(), number()

    while at < len(tokens):
        if tokens[at].isalpha():
            command = tokens[at]
            at += 1
        if command == "Z":
            closed = True
            if points and points[-1] != points[0]:
                points.append(points[0])
            subpaths.append((points, closed))
            points, closed, command = [], False, None
            continue
        if command == "M":
            if points:
                subpaths.append((points, False))
            points = [pair()]
            command = "L"
        elif command == "L":
            points.append(pair())
        elif command == "H":
            points.append((number(), points[-1][1]))
        elif command == "V":
            points.append((points[-1][0], number()))
        elif command == "Q":
            points.extend(_bezier([points[-1], pair(), pair()]))
        elif command == "C":
            points.extend(_bezier([points[-1], pair(), pair(), pair()]))
        elif command == "A":
            rx, ry, rotation, large, sweep = number(), number(), number(), number(), number()
            points.extend(_arc(points[-1], rx, ry, rotation, large, sweep, pair()))
        else:
            raise ValueError("path data: unexpected %r in %r" % (tokens[at], d))
    if points:
        subpaths.append((points, False))
    return subpaths


# ---- helpers the picture table is written with -----------------------------------------


def circle(cx, cy, r):
    return "M %g,%g A %g %g 0 1 0 %g,%g A %g %g 0 1 0 %g,%g Z" % (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)


def ellipse(cx, cy, rx, ry):
    return "M %g,%g A %g %g 0 1 0 %g,%g A %g %g 0 1 0 %g,%g Z" % (cx - rx, cy, rx, ry, cx + rx, cy, rx, ry,
                                                                  cx - rx, cy)


def poly(*points, closed=True):
    d = "M " + " L ".join("%g,%g" % p for p in points)
    return d + " Z" if closed else d


def mirrored(d):
    """A figure symmetric about x = 50 from its right half: path data from the top of the axis to
    its bottom, closed by the same half mirrored."""
    (half, _), = parse(d)
    back = [(100 - x, y) for x, y in reversed(half[:-1])]
    return [(half + back + half[:1], True)]


def subpaths(shape):
    """A shape as (points, closed) pairs: path data or what `mirrored` made."""
    return parse(shape) if isinstance(shape, str) else shape
