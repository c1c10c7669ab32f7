"""Finishes the static site the browser build links: the app's icons, its manifest and the service
worker that keeps the game for offline visits, versioned by the content of every other file.

    site_files.py SITE_FOLDER LOGO_SVG

Run by the build after every link of the page (cmake/WebBuild.cmake).
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
from xml.etree import ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
BACKGROUND = "#1f1f29"  # the manifest's background, the game's own clear colour
# A maskable icon is cut to a circle or squircle of the launcher's choosing: the mark stays inside
# the central 80 % that every shape keeps.
MASKABLE_MARK = 0.7


def render(svg, size, out):
    subprocess.run(["rsvg-convert", "--format=png", f"--width={size}", f"--height={size}", "--output", out],
                   input=svg.encode(), check=True)


def on_background(mark, size):
    width = float(ElementTree.fromstring(mark).get("width"))
    offset, scale = size * (1 - MASKABLE_MARK) / 2, size * MASKABLE_MARK / width
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{size}' height='{size}'>"
            f"<rect width='100%' height='100%' fill='{BACKGROUND}'/>"
            f"<g transform='translate({offset} {offset}) scale({scale})'>{mark}</g></svg>")


def write_icons(site, logo):
    with open(logo) as f:
        mark = f.read()
    render(mark, 192, os.path.join(site, "icon-192.png"))
    render(mark, 512, os.path.join(site, "icon-512.png"))
    render(on_background(mark, 512), 512, os.path.join(site, "icon-maskable-512.png"))
    # iOS puts no background behind a transparent corner: it takes the opaque form.
    render(on_background(mark, 180), 180, os.path.join(site, "apple-touch-icon.png"))


def write_service_worker(site):
    files = {}
    for name in sorted(os.listdir(site)):
        if name != "sw.js" and os.path.isfile(os.path.join(site, name)):
            with open(os.path.join(site, name), "rb") as f:
                files[name] = hashlib.sha256(f.read()).hexdigest()
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(os.path.join(HERE, "sw.js")) as f:
        text = f.read().replace("@VERSION@", version).replace("@FILES@", json.dumps(files, indent=2))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: site_files.py SITE_FOLDER LOGO_SVG")
    site, logo = sys.argv[1], sys.argv[2]
    write_icons(site, logo)
    shutil.copyfile(os.path.join(HERE, "manifest.webmanifest"), os.path.join(site, "manifest.webmanifest"))
    write_service_worker(site)


if __name__ == "__main__":
    main()
