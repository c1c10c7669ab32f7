#!/usr/bin/python3
"""Plots the difficulty curve of the shipped levels to docs/difficulty.png.

    tools/plot_difficulty.py --solver build/release/tools/levels/kyrron-levels

The figures are the level tool's own (kyrron-levels solve --json) for every catalogue entry in
play order: the difficulty figure, and the three things it is made of.
"""
import argparse
import json
import os
import subprocess

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend is chosen first)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")


def figures(solver):
    with open(os.path.join(CONTENT, "levels", "catalogue.json")) as catalogue:
        entries = json.load(catalogue)["levels"]
    files = [os.path.join(CONTENT, "levels", entry["template"] + ".json") for entry in entries]
    report = subprocess.run([solver, "solve", "--json", "--content", CONTENT] + files, check=True,
                            capture_output=True, text=True).stdout
    return [json.loads(line) for line in report.splitlines() if line.strip()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--solver", required=True, help="the level tool, kyrron-levels")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "difficulty.png"))
    args = parser.parse_args()
    levels = figures(args.solver)
    numbers = range(1, len(levels) + 1)

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 6.5), sharex=True, height_ratios=(3, 2))
    top.plot(numbers, [f["difficulty"] for f in levels], color="#3F7FFF", linewidth=2, label="difficulty")
    top.axvspan(0.5, 10.5, color="#FFC93C", alpha=0.18, label="teaching levels")
    top.set_ylabel("difficulty (0 to 1)")
    top.set_ylim(0, 1)
    top.legend(loc="upper left")
    top.set_title("Kyrron: difficulty of the %d levels, in play order" % len(levels))
    top.grid(alpha=0.3)

    bottom.plot(numbers, [f["minSpeed"] or 0 for f in levels], color="#E84A8A", label="slowest passing speed (units/s)")
    bottom.plot(numbers, [f["points"] for f in levels], color="#2EC4B6", label="target points")
    bottom.plot(numbers, [f["tightestTurn"] / 30 for f in levels], color="#8E5CF7", alpha=0.7,
                label="tightest turn (degrees / 30)")
    bottom.set_xlabel("level")
    bottom.legend(loc="upper left", fontsize="small")
    bottom.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(args.out, dpi=100)


if __name__ == "__main__":
    main()
