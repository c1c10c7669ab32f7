"""Session scripts that play the shipped levels, for the long trials (scripts/kill-trials,
scripts/soak): a stroke through a level's points lands on each of them in turn, so it passes
whatever their order (the judge counts stored samples, not distance)."""

import json
import random
from pathlib import Path

PREAMBLE = [
    "# played by tools/session_play.py",
    # No interstitial ever fills, so Next moves on at once.
    "ads interstitial empty",
    "frames 90",
]


def level_points(content: Path) -> list:
    """The target points of every level of the catalogue, in play order."""
    catalogue = json.loads((content / "levels" / "catalogue.json").read_text())
    levels = []
    for entry in catalogue["levels"]:
        template = json.loads((content / "levels" / (entry["template"] + ".json")).read_text())
        levels.append([tuple(point) for point in template["points"]])
    return levels


def stroke(points: list) -> list:
    first, *rest = points
    lines = [f"down {first[0]} {first[1]}"]
    lines += [f"move {x} {y}" for x, y in rest]
    last = points[-1]
    lines.append(f"up {last[0]} {last[1]}")
    return lines


def pass_level(points: list) -> list:
    """Passes the level on screen and goes on to the next one."""
    return stroke(points) + ["frames 40", "click Next", "frames 20"]


def play_from(levels: list, first_level: int, count: int) -> str:
    """A script passing `count` levels from `first_level` (1-based) on, the last one again and again."""
    lines = list(PREAMBLE)
    for k in range(count):
        number = min(first_level + k, len(levels))
        lines += pass_level(levels[number - 1])
    return "\n".join(lines) + "\n"


def random_play(levels: list, frames: int, seed: int) -> str:
    """About `frames` frames of play: passes, missed strokes, replays and idle waits, mixed at random.
    It follows the level on screen by keeping count of what it passed."""
    rng = random.Random(seed)
    lines = list(PREAMBLE)
    played = 90
    level = 1
    while played < frames:
        choice = rng.random()
        if choice < 0.5:
            lines += pass_level(levels[level - 1])
            played += len(levels[level - 1]) + 1 + 61
            level = min(level + 1, len(levels))
        elif choice < 0.6:
            # A wild stroke all over the field, too long to pass whatever it reaches (over 100 samples).
            # It keeps off the screen's bars and lifts in the middle: a finger lifted over a control
            # is not judged, and its samples would count towards the next stroke.
            wild = [(round(rng.uniform(-2.5, 2.5), 3), round(rng.uniform(-3.0, 3.0), 3)) for _ in range(rng.randint(101, 140))]
            wild.append((0.0, 0.0))
            lines += stroke(wild)
            played += len(wild) + 1
        elif choice < 0.7:
            lines += ["click Replay", "frames 10"]
            played += 11
        else:
            wait = rng.randint(30, 1200)
            lines.append(f"frames {wait}")
            played += wait
    return "\n".join(lines) + "\n"
