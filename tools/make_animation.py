#!/usr/bin/python3
"""Makes the README's animated picture: one level drawn by the solver's stroke and celebrated.

The game runs headless on a session script built here (the solver's stroke, a screenshot every
few frames), so the animation shows the same frames the game draws, and the frames become one
looping GIF with ImageMagick's `convert` (Debian's `imagemagick`):
    tools/make_animation.py --game build/release/app/kyrron \
        --levels build/release/tools/levels/kyrron-levels --level 92 --out docs/play.gif
"""
import argparse
import glob
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FRAME_STEP = 4  # one picture every 4 game frames: 15 pictures a second
SETTLE_FRAMES = 30  # the level's points appear before the finger goes down
AFTER_PASS_SECONDS = 3.0  # the reveal, the celebration and the end-of-level panel


def template_of(level):
    """The template file of a catalogue level, as the game finds it."""
    with open(os.path.join(ROOT, "content", "levels", "catalogue.json"), encoding="utf-8") as f:
        entries = json.load(f)["levels"]
    for entry in entries:
        if entry["level"] == level:
            return os.path.join(ROOT, "content", "levels", entry["template"] + ".json")
    sys.exit(f"make_animation: the catalogue has no level {level} (it has {len(entries)})")


def stroke_lines(levels_tool, template, speed_factor):
    """The solver's stroke for the level, one touch command a frame."""
    out = subprocess.run([levels_tool, "script", "--speed-factor", str(speed_factor), template],
                         check=True, capture_output=True, text=True).stdout
    return [line for line in out.splitlines() if line and not line.startswith("#")]


def session(stroke):
    """Touches with a screenshot every FRAME_STEP frames, from the settled level to the panel."""
    lines, shot = [], 0

    def screenshot():
        nonlocal shot
        lines.append(f"screenshot frame_{shot:04d}.png")
        shot += 1

    for _ in range(SETTLE_FRAMES // FRAME_STEP):
        screenshot()
        lines.append(f"frames {FRAME_STEP}")
    for i, touch in enumerate(stroke):
        if i % FRAME_STEP == 0:
            screenshot()
        lines.append(touch)
    for _ in range(int(AFTER_PASS_SECONDS * 60) // FRAME_STEP):
        screenshot()
        lines.append(f"frames {FRAME_STEP}")
    screenshot()
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the kyrron executable")
    parser.add_argument("--levels", required=True, help="the kyrron-levels executable")
    parser.add_argument("--level", type=int, default=92, help="the catalogue level to play")
    parser.add_argument("--speed-factor", type=float, default=1.0,
                        help="the solver's speed times this (above 1 draws faster)")
    parser.add_argument("--width", type=int, default=240, help="the animation's width in pixels")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "play.gif"))
    args = parser.parse_args()

    stroke = stroke_lines(args.levels, template_of(args.level), args.speed_factor)
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "session.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(session(stroke))
        data = os.path.join(work, "data")
        subprocess.run([args.game, "--headless", "--script", script, "--data-dir", data,
                        "--level", str(args.level), "--log", os.path.join(work, "log.txt")], check=True)
        frames = sorted(glob.glob(os.path.join(work, "frame_*.png")))
        # Each picture lasts the FRAME_STEP frames it stands for; the last holds for a second
        # before the loop starts again.
        subprocess.run(["convert", "-loop", "0", "-delay", f"{FRAME_STEP}x60", *frames[:-1], "-delay", "100", frames[-1],
                        "-resize", f"{args.width}x", "-fuzz", "3%", "-colors", "64", "-layers", "OptimizePlus", args.out],
                       check=True)
    print(f"make_animation: {len(frames)} pictures of level {args.level} -> {args.out} "
          f"({os.path.getsize(args.out) // 1024} KB)")


if __name__ == "__main__":
    main()
