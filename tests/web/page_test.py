"""The browser build, played in headless Chromium as a phone, from a plain static server.

    page_test.py SITE_FOLDER NATIVE_KYRRON

The browser is a 390 x 844 phone at device pixel ratio 3 with touch input and its CPU slowed 4x
(DevTools emulation of a mid-range phone). The test opens the page on a fresh profile and checks
the first frame's time, that nothing throws, that the canvas fills the viewport at the device's
resolution and the page cannot scroll, upright and on its side; pinches and double taps that must
not zoom; level 1 played by touch, with the frame work and the page's scroll and zoom read
mid-stroke and a screenshot compared with the native software renderer's picture of the same
moment; the tab closed half a second after the pass, and the pass still there in a new one; the
manifest, its icons and Chrome's installability check; a new version uploaded half-way (refused)
and then whole (it takes over once the old page is closed); and, with the server stopped, a reload
that still starts the game. Prints the figures the README quotes: download size per file (gzip), first
frame (of the first visit and of a later one), frame work.
"""
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from devtools import Browser, BrowserError, Phone  # noqa: E402
from serve import serve  # noqa: E402
from site_files import write_service_worker  # noqa: E402

PHONE = Phone(390, 844, scale=3, mobile=True, cpu_slowdown=4)
FIRST_FRAME_MS = 1500
FRAME_WORK_MS = 8.0  # the mean over the frames of the stroke
# A speed target is a figure to print, met or not: a shared or two-core machine misses it by load
# alone. Only this many times the target fails the run, which no load explains.
REGRESSION_FACTOR = 4
DOWNLOAD_BYTES = 2.5e6  # gzip, everything the first visit fetches
DESIGN = (720, 1280)  # the game's portrait screen, letterboxed in the canvas
# World units (5.625 wide, 10 tall, centred, y up) through level 1's two points.
STROKE = [(-1.5, 1.2), (-1.0, 1.25), (-0.5, 1.3), (0.0, 1.28), (0.4, 1.22), (1.0, 1.2), (1.5, 1.2)]
MID_STROKE = 5  # the first STROKE points drawn before the screenshot
SETTLE_SECONDS = 3.0  # game time before the stroke starts, in both runs
# Compared at this size: the mean difference per channel, and the share of pixels that differ a
# lot; the character's idle animation and the stroke's sampling differ a little between the runs.
# The banner at the bottom is left out: headless runs draw no ad placeholders.
COMPARED_SIZE = (450, 800)
COMPARED = (0, 0, 450, 720)
MAX_MEAN_DIFFERENCE = 3.0
MAX_DIFFERENT_SHARE = 0.03

STATE = "JSON.parse(Module.ccall('kyrron_state', 'string'))"
# Where the page may have moved: its scroll, and the visual viewport's zoom and offset.
VIEW = "[scrollX, scrollY, visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]"
UNMOVED = [0, 0, 1, 0, 0]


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

    def timing(self, value, target, what):
        met = "met" if value <= target else "missed on this run"
        return self.check(value <= REGRESSION_FACTOR * target, f"{what} (target {target} ms: {met})")


class Screen:
    """The game's portrait screen inside the page, in CSS pixels."""

    def __init__(self, browser):
        width, height = browser.evaluate("[innerWidth, innerHeight]")
        self.scale = min(width / DESIGN[0], height / DESIGN[1])
        self.left = (width - DESIGN[0] * self.scale) / 2
        self.top = (height - DESIGN[1] * self.scale) / 2

    def to_page(self, point):
        x, y = point
        return (self.left + (x + 2.8125) / 5.625 * DESIGN[0] * self.scale,
                self.top + (5.0 - y) / 10.0 * DESIGN[1] * self.scale)

    def picture(self, screenshot):
        ratio = screenshot.width / (self.left * 2 + DESIGN[0] * self.scale)
        box = (self.left * ratio, self.top * ratio, (self.left + DESIGN[0] * self.scale) * ratio,
               (self.top + DESIGN[1] * self.scale) * ratio)
        return screenshot.crop(tuple(round(v) for v in box)).resize(COMPARED_SIZE, Image.BOX)


def interpolate(points, steps=6):
    path = [points[0]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        path += [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps) for i in range(1, steps + 1)]
    return path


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


def touch_path(browser, screen, points, start=True, end=True):
    path = interpolate(points)
    if start:
        browser.touch("touchStart", *screen.to_page(path[0]))
    for point in path[1:]:
        time.sleep(1 / 60)
        browser.touch("touchMove", *screen.to_page(point))
    if end:
        browser.touch("touchEnd", *screen.to_page(path[-1]))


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
    return Image.open(os.path.join(folder, "native.png")).convert("RGB").resize(COMPARED_SIZE, Image.BOX)


def difference(a, b):
    diff = ImageChops.difference(a.crop(COMPARED), b.crop(COMPARED))
    pixels = list(diff.getdata())
    mean = sum(sum(p) for p in pixels) / (3 * len(pixels))
    share = sum(1 for p in pixels if max(p) > 64) / len(pixels)
    return mean, share


def check_screen(browser, checks, how=""):
    # The box as the layout has it now, past the page's own measured copy, which the game reads.
    canvas = browser.evaluate("(() => { const c = Module.canvas, r = Element.prototype.getBoundingClientRect.call(c);"
                              " return {w: c.width, h: c.height, cssW: r.width, cssH: r.height, left: r.left,"
                              " ratio: devicePixelRatio, viewW: innerWidth,"
                              " scrollW: document.scrollingElement.scrollWidth,"
                              " scrollH: document.scrollingElement.scrollHeight, viewH: innerHeight}; })()")
    sharp = min(canvas["w"] / (canvas["cssW"] * canvas["ratio"]), canvas["h"] / (canvas["cssH"] * canvas["ratio"]))
    checks.check(sharp >= 0.95 and canvas["left"] <= 0 and canvas["cssW"] >= canvas["viewW"],
                 f"{how}the canvas spans the viewport ({canvas['cssW']:.0f} x {canvas['cssH']:.0f} CSS pixels of"
                 f" {canvas['viewW']}) with a backing store of {canvas['w']} x {canvas['h']}"
                 f" ({sharp:.2f} of CSS size x ratio {canvas['ratio']})")
    checks.check(canvas["scrollW"] <= canvas["viewW"] and canvas["scrollH"] <= canvas["viewH"],
                 f"{how}the page has nothing to scroll ({canvas['scrollW']} x {canvas['scrollH']})")


# On its side and back: the canvas follows without a reload, and the game keeps drawing.
def check_rotation(browser, checks):
    browser.turn(portrait=False)
    frames = browser.evaluate("Module.kyrronFrames.count")
    browser.wait_for(f"Module.canvas.width === Math.floor(innerWidth * devicePixelRatio)"
                     f" && Module.kyrronFrames.count > {frames} + 10", 10, "the canvas to follow the rotation")
    check_screen(browser, checks, "on its side, ")
    browser.turn(portrait=True)
    browser.wait_for("Module.canvas.width === Math.floor(innerWidth * devicePixelRatio)", 10, "the canvas to turn back")


# Two fingers apart and back, then a double tap, in the letterbox band above the game's screen.
def check_gestures(browser, screen, checks):
    y = screen.top / 2
    pinch = [[(120 - d, y), (270 + d, y)] for d in range(0, 80, 10)]
    browser.page("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(pinch[0])])
    for fingers in pinch[1:]:
        time.sleep(1 / 60)
        browser.page("Input.dispatchTouchEvent", type="touchMove",
                     touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(fingers)])
    browser.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    for _ in range(2):
        browser.touch("touchStart", 195, y)
        browser.touch("touchEnd", 195, y)
        time.sleep(0.08)
    time.sleep(0.5)
    view = browser.evaluate(VIEW)
    checks.check(view == UNMOVED, f"a pinch and a double tap neither zoom nor scroll the page ({view})")


def play_level_one(browser, screen, checks, folder):
    browser.wait_for(f"{STATE}.time >= {SETTLE_SECONDS}", 30, "the game to settle")
    frames_before = browser.evaluate("Module.kyrronFrames.count")
    touch_path(browser, screen, STROKE[:MID_STROKE], end=False)
    time.sleep(0.5)
    mid_view = browser.evaluate(VIEW)
    browser.screenshot(os.path.join(folder, "browser.png"))
    touch_path(browser, screen, STROKE[MID_STROKE - 1:], start=False)
    work = browser.evaluate(f"Module.kyrronFrames.workMs.slice(-(Module.kyrronFrames.count - {frames_before}))")
    end_view = browser.evaluate(VIEW)
    checks.check(mid_view == UNMOVED and end_view == UNMOVED,
                 f"the page neither scrolls nor zooms during the stroke ({mid_view}, {end_view})")
    try:
        passed = browser.wait_for(f"(() => {{ const s = {STATE}; return s.unlockedLevel === 2 && s.screen.nextOpen"
                                  " ? s : null; })()", 10, "level 1 to be passed")
        checks.check(passed["level"]["isEndGame"], "a touch stroke passes level 1 and opens the end-of-level panel")
    except BrowserError as error:
        checks.check(False, f"a touch stroke passes level 1 ({error})")
    if work:
        mean = sum(work) / len(work)
        checks.timing(mean, FRAME_WORK_MS, f"a frame's work during the stroke: {mean:.2f} ms mean,"
                                           f" {max(work):.2f} ms worst of {len(work)}")
    return work


def check_app(browser, checks):
    manifest = browser.page("Page.getAppManifest")
    data = browser.evaluate(f"(async () => {{ const m = await (await fetch({manifest['url']!r})).json();"
                            " const sizes = await Promise.all(m.icons.map((icon) => new Promise((done) => {"
                            " const image = new Image(); image.onload = () => done(image.naturalWidth + 'x'"
                            " + image.naturalHeight); image.onerror = () => done('broken');"
                            " image.src = new URL(icon.src, location.href); })));"
                            " return {name: m.name, display: m.display, icons: m.icons.map((icon) => icon.sizes),"
                            " loaded: sizes}; })()")
    checks.check(data["name"] and data["display"] == "standalone" and {"192x192", "512x512"} <= set(data["loaded"])
                 and data["icons"] == data["loaded"],
                 f"the manifest names the app ({data['name']}), is {data['display']}, and its icons load"
                 f" ({', '.join(data['loaded'])})")
    errors = browser.page("Page.getInstallabilityErrors")["installabilityErrors"]
    checks.check(not errors, f"Chrome finds the app installable ({[e['errorId'] for e in errors] or 'no error'})")


CACHES = "caches.keys()"
UPDATED = ("navigator.serviceWorker.getRegistration().then(async (r) => { await r.update();"
           " while (r.installing) await new Promise((done) => setTimeout(done, 50));"
           " return {waiting: !!r.waiting, caches: await caches.keys()}; })")
NEW_PAGE = '<meta name="kyrron-version" content="new">'
# The page's audio context and whether the game's sound device plays through it.
SOUND = ("(() => { const s = Module.SDL2, c = s && s.audioContext; return {context: c ? c.state : 'none',"
         " device: !!(s && s.audio && s.audio.scriptProcessorNode)}; })()")


# A new version uploaded half-way (its service worker before the page it lists) is refused whole;
# uploaded whole, it waits while a page of the old one is open, then replaces the old cache.
def check_update(browser, site, url, checks):
    # Chromium holds a service worker's update while the page's CPU is slowed.
    browser.page("Emulation.setCPUThrottlingRate", rate=1)
    old_caches = browser.evaluate(CACHES)
    page = os.path.join(site, "index.html")
    with open(page) as f:
        old_text = f.read()
    with open(page, "w") as f:
        f.write(old_text.replace("<title>", NEW_PAGE + "<title>", 1))
    write_service_worker(site)
    with open(page, "w") as f:
        f.write(old_text)
    half = browser.evaluate(UPDATED)
    checks.check(not half["waiting"] and half["caches"] == old_caches,
                 f"a version uploaded half-way is refused, the old one kept ({half['caches']})")
    with open(page, "w") as f:
        f.write(old_text.replace("<title>", NEW_PAGE + "<title>", 1))
    whole = browser.evaluate(UPDATED)
    served = browser.evaluate("!!document.querySelector('meta[name=kyrron-version]')")
    checks.check(whole["waiting"] and not served, "a version uploaded whole waits while the old page is open")
    browser.reopen_tab()
    browser.page("Emulation.setCPUThrottlingRate", rate=1)
    time.sleep(2)  # the waiting version takes over once no page of the old one is left
    browser.page("Page.navigate", url=url)
    wait_for_level(browser, 30)
    served = browser.evaluate("!!document.querySelector('meta[name=kyrron-version]')")
    now = browser.evaluate(CACHES)
    checks.check(served and len(now) == 1 and now != old_caches,
                 f"once the old page is gone the new version serves, its cache alone ({old_caches} -> {now})")


def check_offline(browser, server, checks):
    browser.wait_for("navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated'",
                     30, "the service worker to control the page")
    server.shutdown()
    server.server_close()
    browser.page("Page.reload")
    try:
        wait_for_level(browser, 30)
        checks.check(True, "with the server stopped, a reload starts the game from the service worker")
    except BrowserError as error:
        checks.check(False, f"with the server stopped, a reload starts the game ({error})")


def run(browser, site, kyrron, folder, checks):
    # A copy, which the update check uploads a new version into.
    site = shutil.copytree(site, os.path.join(folder, "site"))
    server = serve(site, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    browser.page("Page.navigate", url=url)
    state = wait_for_level(browser, 30)
    first_frame_ms = browser.evaluate("Module.kyrronFrames.firstFrameAt")
    checks.timing(first_frame_ms, FIRST_FRAME_MS, f"the first frame {first_frame_ms:.0f} ms after navigation")
    checks.check(state["unlockedLevel"] == 1, f"a new player starts at level 1 (unlocked {state['unlockedLevel']})")
    before_touch = browser.evaluate(SOUND)
    checks.check(before_touch == {"context": "none", "device": False},
                 f"no sound is opened before the first touch ({before_touch})")
    screen = Screen(browser)
    check_screen(browser, checks)
    check_rotation(browser, checks)
    check_gestures(browser, screen, checks)
    work = play_level_one(browser, screen, checks, folder)
    after_touch = browser.evaluate(SOUND)
    checks.check(after_touch == {"context": "running", "device": True},
                 f"after the first touches the game's sound plays ({after_touch})")
    time.sleep(0.5)
    browser.reopen_tab()
    browser.page("Page.navigate", url=url)
    state = wait_for_level(browser, 30)
    later_first_frame_ms = browser.evaluate("Module.kyrronFrames.firstFrameAt")
    checks.check(state["unlockedLevel"] == 2,
                 f"the pass survives closing the tab half a second later (unlocked {state['unlockedLevel']})")
    check_app(browser, checks)
    mean, share = difference(screen.picture(Image.open(os.path.join(folder, "browser.png")).convert("RGB")),
                             native_picture(kyrron, folder))
    checks.check(mean <= MAX_MEAN_DIFFERENCE and share <= MAX_DIFFERENT_SHARE,
                 f"the page draws what the native renderer draws (mean difference {mean:.2f},"
                 f" {share:.2%} of pixels differ)")
    check_update(browser, site, url, checks)
    check_offline(browser, server, checks)
    checks.check(not browser.errors, f"no uncaught error in the page ({browser.errors[:3] or 'none'})")
    return (first_frame_ms, later_first_frame_ms), work


def print_figures(site, first_frames, work, checks):
    sizes = download_sizes(site)
    total = sum(sizes.values())
    checks.check(total <= DOWNLOAD_BYTES, f"the first visit downloads {total / 1e6:.2f} MB gzip"
                                          f" (at most {DOWNLOAD_BYTES / 1e6} MB)")
    print("web figures (a 390 x 844 phone at ratio 3, CPU slowed 4x): download "
          + ", ".join(f"{name} {size / 1e3:.0f} kB" for name, size in sizes.items())
          + f"; total {total / 1e6:.2f} MB gzip", end="")
    if first_frames is not None:
        print("; first frame {:.0f} ms after navigation (a later visit {:.0f} ms)".format(*first_frames), end="")
    if work:
        print(f"; frame work mid-stroke {sum(work) / len(work):.2f} ms mean, {max(work):.2f} ms worst", end="")
    print()


def main():
    site, kyrron = sys.argv[1], sys.argv[2]
    checks = Checks()
    first_frames, work = None, []
    with tempfile.TemporaryDirectory(prefix="kyrron-web-test-") as folder, Browser(PHONE) as browser:
        try:
            first_frames, work = run(browser, site, kyrron, folder, checks)
            if os.environ.get("KYRRON_WEB_SHOTS"):
                for name in ("browser.png", "native.png"):
                    os.replace(os.path.join(folder, name), os.path.join(os.environ["KYRRON_WEB_SHOTS"], name))
        except BrowserError as error:
            checks.check(False, str(error))
            print("\n".join(browser.console[-40:]))
    print_figures(site, first_frames, work, checks)
    print(f"browser: {checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
