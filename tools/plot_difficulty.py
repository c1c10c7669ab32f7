#!/usr/bin/python3
"""Plots the difficulty curve of the shipped levels to docs/difficulty.png.

    tools/plot_difficulty.py --levels build/release/tools/levels/kyrron-levels

The figures are the level tool's own (kyrron-levels simulate --json) for every catalogue entry in
play order: the first-try pass rate the simulated players predict, with the rest levels marked,
and the solver's difficulty figure.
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
TEACHING_LEVELS = 10


def predictions(tool):
    report = subprocess.run([tool, "simulate", "--json", "--content", CONTENT], check=True,
                            capture_output=True, text=True).stdout
    return [json.loads(line) for line in report.splitlines() if line.strip()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", required=True, help="the level tool, kyrron-levels")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "difficulty.png"))
    args = parser.parse_args()
    levels = predictions(args.levels)
    numbers = [level["level"] for level in levels]
    rates = [100 * level["passRate"] for level in levels]
    # A rest stands clear of both neighbours; the linter holds the exact rule.
    rests = [n for n, before, rate, after in zip(numbers[1:-1], rates, rates[1:], rates[2:])
             if n > TEACHING_LEVELS and rate > max(before, after)]

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 6.5), sharex=True, height_ratios=(3, 2))
    top.plot(numbers, rates, color="#3F7FFF", linewidth=2, label="predicted first-try pass rate")
    top.scatter(rests, [rates[n - 1] for n in rests], color="#2EC4B6", zorder=3, label="rest levels")
    top.axvspan(0.5, TEACHING_LEVELS + 0.5, color="#FFC93C", alpha=0.18, label="teaching levels")
    top.set_ylabel("players passing at the first try (%)")
    top.set_ylim(0, 100)
    top.legend(loc="upper right")
    top.set_title("Kyrron: the %d levels in play order, %d simulated players each"
                  % (len(levels), levels[0]["players"] if levels else 0))
    top.grid(alpha=0.3)

    bottom.plot(numbers, [level["difficulty"] for level in levels], color="#E84A8A",
                label="the solver's difficulty figure (0 to 1)")
    bottom.set_ylim(0, 1)
    bottom.set_xlabel("level")
    bottom.legend(loc="upper left", fontsize="small")
    bottom.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(args.out, dpi=100)


if __name__ == "__main__":
    main()
