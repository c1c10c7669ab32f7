"""The browser build, played in headless Chromium.

    page_test.py SITE_FOLDER NATIVE_KYRRON

Opens the page, plays level 1 by pointer events along a scripted stroke, checks through the page's
state hook that the level is passed, reloads and checks that the progress is still there, plays the
level then on screen by touch events through its points, and compares a mid-stroke screenshot with the native software renderer's picture of the same moment.
Prints the figures the README quotes: download size (gzip), time to first frame, frame work.
"""
import gzip
import os
import subprocess
import sys
import tempfile
import threading
import time
import functools
import http.server

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from devtools import Browser, BrowserError  # noqa: E402
from serve import IsolatedHandler  # noqa: E402

WIDTH, HEIGHT = 450, 800  # the page's canvas, in CSS pixels
# World units (5.625 wide, 10 tall, centred, y up) through level 1's two points.
STROKE = [(-1.5, 1.2), (-1.0, 1.25), (-0.5, 1.3), (0.0, 1.28), (0.4, 1.22), (1.0, 1.2), (1.5, 1.2)]
MID_STROKE = 5  # the first STROKE points drawn before the screenshot
SETTLE_SECONDS = 3.0  # game time before the stroke starts, in both runs
# Mean difference per channel, and the share of pixels that differ a lot: the character's idle
# animation and the stroke's sampling are allowed to differ a little between the two runs. The
# banner at the bottom is left out: headless runs draw no ad placeholders.
MAX_MEAN_DIFFERENCE = 3.0
MAX_DIFFERENT_SHARE = 0.03
COMPARED = (0, 0, WIDTH, 720)

STATE = "JSON.parse(Module.ccall('kyrron_state', 'string'))"


def to_page(point):
    x, y = point
    return (x + 2.8125) * WIDTH / 5.625, (5.0 - y) * HEIGHT / 10.0


def interpolate(points, steps=6):
    path = [points[0]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        path += [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps) for i in range(1, steps + 1)]
    return path


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        print(f"{'ok' if ok else 'FAILED'}: {what}", flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def serve(site):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(IsolatedHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def download_sizes(site):
    sizes = {}
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), compresslevel=9))
    return sizes


def wait_for_level(browser, timeout):
    return browser.wait_for(f"Module.kyrronFrames && (() => {{ const s = {STATE};"
                            " return s && s.scene === 'Game' && s.level && s.level.number >= 1 ? s : null; })()",
                            timeout, "level 1 on screen")


def draw(browser, points, release):
    path = interpolate(points)
    browser.mouse("mousePressed", *to_page(path[0]))
    for point in path[1:]:
        time.sleep(1 / 60)
        browser.mouse("mouseMoved", *to_page(point))
    if release:
        browser.mouse("mouseReleased", *to_page(path[-1]))


# Through the level's points in their order, by touch; a single point is crossed from left to right.
def touch_through(browser, points):
    if len(points) == 1:
        x, y = points[0]
        points = [(x - 0.6, y), (x, y), (x + 0.6, y)]
    path = interpolate([tuple(p) for p in points])
    browser.touch("touchStart", *to_page(path[0]))
    for point in path[1:]:
        time.sleep(1 / 60)
        browser.touch("touchMove", *to_page(point))
    browser.touch("touchEnd", *to_page(path[-1]))


def native_picture(kyrron, folder):
    script = os.path.join(folder, "mid-stroke.txt")
    with open(script, "w") as f:
        f.write(f"wait {SETTLE_SECONDS}\n")
        f.write("down {} {}\n".format(*STROKE[0]))
        for point in interpolate(STROKE[:MID_STROKE])[1:]:
            f.write("move {} {}\n".format(*point))
        f.write("wait 0.5\nscreenshot native.png\n")
    subprocess.run([kyrron, "--headless", "--script", script, "--data-dir", os.path.join(folder, "data")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return Image.open(os.path.join(folder, "native.png")).convert("RGB").resize((WIDTH, HEIGHT), Image.BOX)


def difference(a, b):
    diff = ImageChops.difference(a.crop(COMPARED), b.crop(COMPARED))
    pixels = list(diff.getdata())
    mean = sum(sum(p) for p in pixels) / (3 * len(pixels))
    share = sum(1 for p in pixels if max(p) > 64) / len(pixels)
    return mean, share


def play(browser, url, checks, folder):
    browser.page("Page.navigate", url=url)
    state = wait_for_level(browser, 30)
    frames = browser.evaluate("Module.kyrronFrames")
    checks.check(state["unlockedLevel"] == 1, f"a new player starts at level 1 (unlocked {state['unlockedLevel']})")
    browser.wait_for(f"{STATE}.time >= {SETTLE_SECONDS}", 30, "the game to settle")
    draw(browser, STROKE[:MID_STROKE], release=False)
    time.sleep(0.5)
    browser.screenshot(os.path.join(folder, "browser.png"))
    work = browser.evaluate("Module.kyrronFrames.workMs.slice(-30)")
    draw(browser, STROKE[MID_STROKE - 1:], release=True)
    try:
        passed = browser.wait_for(f"(() => {{ const s = {STATE}; return s.unlockedLevel === 2 && s.screen.nextOpen"
                                  " ? s : null; })()", 10, "level 1 to be passed")
        checks.check(passed["level"]["isEndGame"], "the stroke passes level 1 and opens the end-of-level panel")
    except BrowserError as error:
        checks.check(False, f"the stroke passes level 1 ({error})")
    return frames["firstFrameAt"], work


def main():
    site, kyrron = sys.argv[1], sys.argv[2]
    checks = Checks()
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    with tempfile.TemporaryDirectory(prefix="kyrron-web-test-") as folder, Browser(WIDTH, HEIGHT) as browser:
        try:
            first_frame_ms, work = play(browser, url, checks, folder)
            browser.wait_for("(() => { const s = Module.kyrronStorage;"
                             " return s.ready && !s.syncing && !s.dirty && s.syncs > 0; })()", 10,
                             "the data folder to reach IndexedDB")
            browser.page("Page.reload")
            state = wait_for_level(browser, 30)
            checks.check(state["unlockedLevel"] == 2, f"the progress survives a reload (unlocked {state['unlockedLevel']})")
            browser.wait_for(f"{STATE}.time >= {SETTLE_SECONDS}", 30, "the game to settle")
            number = browser.evaluate(f"{STATE}.level.number")
            touch_through(browser, browser.evaluate(f"{STATE}.level.points"))
            try:
                browser.wait_for(f"(() => {{ const s = {STATE}; return s.level.isEndGame && s.screen.nextOpen; }})()", 10,
                                 f"level {number} to be passed by touch")
                checks.check(True, f"a touch stroke through its points passes level {number}")
            except BrowserError as error:
                checks.check(False, f"a touch stroke passes level {number} ({error})")
            mean, share = difference(Image.open(os.path.join(folder, "browser.png")).convert("RGB"),
                                     native_picture(kyrron, folder))
            checks.check(mean <= MAX_MEAN_DIFFERENCE and share <= MAX_DIFFERENT_SHARE,
                         f"the page draws what the native renderer draws (mean difference {mean:.2f},"
                         f" {share:.2%} of pixels differ)")
            if os.environ.get("KYRRON_WEB_SHOTS"):
                for name in ("browser.png", "native.png"):
                    os.replace(os.path.join(folder, name), os.path.join(os.environ["KYRRON_WEB_SHOTS"], name))
        except BrowserError as error:
            checks.check(False, str(error))
            print("\n".join(browser.console[-40:]))
            first_frame_ms, work = None, []
    server.shutdown()
    sizes = download_sizes(site)
    total = sum(sizes.values())
    print(f"web figures: download {total / 1e6:.2f} MB gzip (index.wasm {sizes.get('index.wasm', 0) / 1e6:.2f} MB,"
          f" index.data {sizes.get('index.data', 0) / 1e6:.2f} MB), first frame "
          f"{first_frame_ms:.0f} ms after navigation" if first_frame_ms is not None else "", end="")
    if work:
        print(f", frame work mid-stroke {sum(work) / len(work):.2f} ms mean, {max(work):.2f} ms max", end="")
    print()
    print(f"browser: {checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
