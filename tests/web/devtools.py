"""A headless Chromium driven over its DevTools protocol, through the pipe it opens on fds 3 and 4
(--remote-debugging-pipe): no port, no WebSocket library, nothing beyond the standard library."""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


# WebGL on the CPU, as a machine without a GPU has it (the page draws through WebGL).
WEBGL_FLAGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]


class BrowserError(Exception):
    pass


class Phone:
    """The screen, input and CPU a page is shown with."""

    def __init__(self, width, height, scale=1, mobile=False, cpu_slowdown=1):
        self.width, self.height, self.scale = width, height, scale
        self.mobile, self.cpu_slowdown = mobile, cpu_slowdown


class Browser:
    def __init__(self, device, timeout=30.0):
        self.device = device
        self.timeout = timeout
        self.console = []
        self.errors = []  # the pages' uncaught exceptions
        self._next_id = 0
        self._buffer = b""
        self._events = []
        self._profile = tempfile.mkdtemp(prefix="kyrron-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def wire_pipes():
            # Copies first: either end may already sit on fd 3 or 4.
            reading, writing = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self._process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", *WEBGL_FLAGS, "--remote-debugging-pipe",
             "--no-first-run", "--no-default-browser-check", "--mute-audio", "--disable-extensions",
             f"--user-data-dir={self._profile}", f"--window-size={device.width},{device.height}", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=wire_pipes, pass_fds=(3, 4))
        os.close(to_browser_read)
        os.close(from_browser_write)
        targets = self.call("Target.getTargets")["targetInfos"]
        self._attach(next(t for t in targets if t["type"] == "page")["targetId"])

    def _attach(self, target):
        self._target = target
        self._session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.page("Runtime.enable")
        self.page("Page.enable")
        self.turn(portrait=True)
        d = self.device
        if d.mobile:
            self.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        if d.cpu_slowdown != 1:
            self.page("Emulation.setCPUThrottlingRate", rate=d.cpu_slowdown)

    # Holds the phone upright or on its side.
    def turn(self, portrait):
        d = self.device
        width, height = (d.width, d.height) if portrait else (d.height, d.width)
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=d.scale,
                  mobile=d.mobile, screenOrientation={"type": "portraitPrimary" if portrait else "landscapePrimary",
                                                      "angle": 0 if portrait else 90})

    # Closes the page's tab as a user does (its unload events run) and opens a fresh one.
    def reopen_tab(self):
        # The new one first: a browser with no tab left may quit.
        closed = self._target
        self._attach(self.call("Target.createTarget", url="about:blank")["targetId"])
        self.call("Target.closeTarget", targetId=closed)

    def close(self):
        try:
            self.call("Browser.close")
        except (BrowserError, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # One command to the browser itself (session None) or to the page.
    def call(self, method, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + self.timeout
        while True:
            reply = self._read(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self._note_event(reply)

    def page(self, method, **params):
        return self.call(method, session=self._session, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}"
                               f" {result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result["result"].get("value")

    # Polls until the expression is truthy; while the page loads it may also throw.
    def wait_for(self, expression, timeout, what):
        deadline = time.monotonic() + timeout
        last_error = None
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
                if value:
                    return value
            except BrowserError as error:
                last_error = error
            time.sleep(0.05)
        raise BrowserError(f"timed out after {timeout} s waiting for {what} (last error: {last_error}); console:\n"
                           + "\n".join(self.console[-30:]))

    def mouse(self, kind, x, y):
        self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                  buttons=0 if kind == "mouseReleased" else 1, clickCount=1)

    # One finger: touchStart and touchMove at (x, y), touchEnd lifts it.
    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 0}]
        self.page("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def screenshot(self, path):
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def _note_event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description", details.get("text", "")))
            self.console.append("exception: " + self.errors[-1])

    def _read(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("the browser did not answer in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise BrowserError("the browser closed its pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)
