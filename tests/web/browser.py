"""Headless Chromium driven over the DevTools protocol, and the page served on 127.0.0.1.

Only Debian's packages: /usr/bin/chromium and python3-websockets. Each Browser has a
profile directory of its own, kept until close(), so a reload sees what the page stored.
"""
import asyncio
import functools
import http.server
import itertools
import json
import os
import re
import shutil
import struct
import subprocess
import tempfile
import threading
import zlib

import websockets

CHROMIUM = os.environ.get("KAELUN_CHROMIUM", "/usr/bin/chromium")


class PageServer:
    """Serves one folder on 127.0.0.1 on a free port; records every path asked for.
    Paths in `refuse` (or every path, with refuse_all) are answered 503, as a server or
    network that fails would."""

    def __init__(self, folder):
        self.requests = []
        self.refuse = set()
        self.refuse_all = False
        owner = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def send_head(self):
                path = self.path.split("?")[0]
                owner.requests.append(self.path)
                if owner.refuse_all or path in owner.refuse:
                    self.send_error(503, "refused by the test")
                    return None
                return super().send_head()

        handler = functools.partial(Handler, directory=folder)
        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.origin = "http://127.0.0.1:%d" % self._httpd.server_address[1]
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()


class Browser:
    """One headless Chromium with one page; commands are awaited by id."""

    def __init__(self, width=800, height=480, scale=1, mobile=False, extra_args=()):
        self.width, self.height = width, height
        self.scale, self.mobile = scale, mobile
        self.extra_args = list(extra_args)  # more Chromium switches, e.g. the browser's language
        self.profile = tempfile.mkdtemp(prefix="kaelun-web-profile-")
        self.console = []          # console lines of the page, in order
        self.requested = []        # every URL the page asked for
        self._ids = itertools.count(1)
        self._pending = {}
        self._proc = None
        self._ws = None
        self._session = None
        self._reader = None

    async def start(self):
        args = [CHROMIUM, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (self.width, self.height), "--no-first-run",
                "--no-default-browser-check", "--autoplay-policy=no-user-gesture-required",
                # Nothing but the page's own server can be reached.
                "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"] + self.extra_args + [
                "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self._proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        url = await asyncio.get_running_loop().run_in_executor(None, self._devtools_url)
        self._ws = await websockets.connect(url, max_size=64 << 20)
        self._reader = asyncio.ensure_future(self._read())
        targets = await self.send("Target.getTargets", browser_level=True)
        page = next(t for t in targets["targetInfos"] if t["type"] == "page")
        attached = await self.send("Target.attachToTarget", browser_level=True,
                                   targetId=page["targetId"], flatten=True)
        self._session = attached["sessionId"]
        for domain in ("Page.enable", "Runtime.enable", "Network.enable"):
            await self.send(domain)
        await self.emulate_screen(self.width, self.height)
        # A touch screen, as on a phone: without it the page gets no touch events.
        await self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return self

    async def emulate_screen(self, width, height):
        """The page's window at this size (a phone turned: swap the two)."""
        self.width, self.height = width, height
        orientation = {"type": "portraitPrimary", "angle": 0} if height > width else \
            {"type": "landscapePrimary", "angle": 90}
        extra = {"screenOrientation": orientation} if self.mobile else {}
        await self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=self.scale, mobile=self.mobile, **extra)

    def _devtools_url(self):
        for raw in self._proc.stderr:
            line = raw.decode(errors="replace")
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                threading.Thread(target=self._drain, daemon=True).start()
                return m.group(1)
        raise RuntimeError("chromium exited before it offered DevTools")

    def _drain(self):
        for _ in self._proc.stderr:
            pass

    async def _read(self):
        async for text in self._ws:
            msg = json.loads(text)
            if "id" in msg:
                future = self._pending.pop(msg["id"], None)
                if future and not future.done():
                    future.set_result(msg)
            elif msg.get("method") == "Runtime.consoleAPICalled":
                parts = [a.get("value", a.get("description", "")) for a in msg["params"]["args"]]
                self.console.append(" ".join(str(p) for p in parts))
            elif msg.get("method") == "Network.requestWillBeSent":
                self.requested.append(msg["params"]["request"]["url"])

    async def send(self, method, browser_level=False, **params):
        ident = next(self._ids)
        message = {"id": ident, "method": method, "params": params}
        if not browser_level and self._session:
            message["sessionId"] = self._session
        future = asyncio.get_running_loop().create_future()
        self._pending[ident] = future
        await self._ws.send(json.dumps(message))
        reply = await asyncio.wait_for(future, 120)
        if "error" in reply:
            raise RuntimeError("%s: %s" % (method, reply["error"]))
        return reply.get("result", {})

    async def evaluate(self, expression):
        result = await self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                                 awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    async def open(self, url):
        await self.send("Page.navigate", url=url)

    async def wait_for(self, expression, timeout, poll=0.25):
        """Polls until the expression is truthy; returns its value."""
        loop = asyncio.get_running_loop()
        deadline = loop.time() + timeout
        while True:
            value = await self.evaluate(expression)
            if value:
                return value
            if loop.time() > deadline:
                raise TimeoutError("%s still false after %d s; console:\n%s"
                                   % (expression, timeout, "\n".join(self.console[-30:])))
            await asyncio.sleep(poll)

    async def frames(self, count):
        """Waits for the page to show this many animation frames (the game's displayed
        frames), however long a busy machine takes for them."""
        await self.evaluate("new Promise((done) => { let n = %d; const tick = () => --n > 0 ? "
                            "requestAnimationFrame(tick) : done(true); requestAnimationFrame(tick); })" % count)

    async def screenshot(self):
        shot = await self.send("Page.captureScreenshot", format="png")
        import base64
        return base64.b64decode(shot["data"])

    async def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(id, x, y)] in page pixels
        (for touchEnd: the fingers still down)."""
        await self.send("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"id": i, "x": x, "y": y} for i, x, y in points])

    async def close(self):
        if self._reader:
            self._reader.cancel()
        if self._ws:
            await self._ws.close()
        if self._proc:
            self._proc.terminate()
            try:
                self._proc.wait(10)
            except subprocess.TimeoutExpired:
                self._proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def decode_png(data):
    """(width, height, rows of RGB(A) bytes) of an 8-bit, non-interlaced PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and interlace == 0 and colour in (2, 6), "unexpected PNG layout"
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows
