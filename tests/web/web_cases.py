"""The web page driven like a player's browser would be: run as
    python3 web_cases.py CASE --page DIR --kaelun NATIVE_BINARY [--shot FILE]
CASE is one of: report, screenshot, reload, touch, record, address, install, savefail,
oldsaves, phone, level, droplevel, language. Exit status 0 when it passes."""
import argparse
import asyncio
import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, decode_png  # noqa: E402

# The bot's run of level 1-1 through the door, as the desktop's end-to-end test plays it.
BOT_RUN = {"seed": "5", "start": "1-1", "frames": "6000"}
# What must match between the desktop and the browser; timings and memory may differ.
SAME_GAME = ("frames", "seed", "scenes", "levels", "profile", "game_completed")
RUN_TIMEOUT = 420
# A level folder shipped with the page (?level=NAME), and the same folder on the desktop.
LEVEL_RUN = {"seed": "5", "level": "river-skirmish", "frames": "60000"}
EXAMPLE_LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "levels")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def query(options, flags=()):
    parts = ["%s=%s" % kv for kv in options.items()] + list(flags)
    return "?" + "&".join(parts)


def native_report(kaelun, options, flags):
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.json")
        args = [kaelun, "--data-dir", os.path.join(tmp, "data"), "--report", report]
        for key, value in options.items():
            args += ["--" + key, value]
        args += ["--" + f for f in flags]
        done = subprocess.run(args, capture_output=True, text=True, timeout=RUN_TIMEOUT)
        if done.returncode != 0:
            fail("native run failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
        with open(report) as f:
            return json.load(f)


async def web_run(browser, server, options, flags):
    """Opens the page with the options, waits for the run to end; its report."""
    await browser.open(server.origin + "/index.html" + query(options, list(flags) + ["report"]))
    await browser.wait_for("window.kaelun && window.kaelun.ended", RUN_TIMEOUT)
    state = await browser.evaluate("window.kaelun")
    if state["status"] != 0:
        fail("the page's run ended with status %s; console:\n%s" % (state["status"], "\n".join(browser.console[-30:])))
    if not any(line.startswith("KAELUN_REPORT {") for line in browser.console):
        fail("no KAELUN_REPORT line on the console")
    return state["report"]


def only_own_files(browser, server):
    # (blob: URLs of the page's origin are its own data, e.g. the saved recording.)
    own = (server.origin + "/", "blob:" + server.origin + "/")
    strangers = [u for u in browser.requested if not u.startswith(own)]
    if strangers:
        fail("the page reached outside its own files: %s" % strangers)


async def case_report(args, browser, server):
    flags = ("headless", "autoplay")
    native = native_report(args.kaelun, BOT_RUN, flags)
    web = await web_run(browser, server, BOT_RUN, flags)
    levels = web.get("levels", [])
    if not levels or not levels[0].get("cleared") or len(levels) < 2 or levels[1].get("level") != 2:
        fail("the bot did not go through the door of 1-1 in the browser: %s" % json.dumps(levels))
    for key in SAME_GAME:
        if native.get(key) != web.get(key):
            fail("%s differs:\n desktop %s\n browser %s" % (key, json.dumps(native.get(key)), json.dumps(web.get(key))))
    only_own_files(browser, server)


def frame_is_real(png):
    """A drawn battle has many colours spread over the frame, not one flat fill."""
    width, height, bpp, rows = decode_png(png)
    colours, bands = set(), set()
    for y in range(0, height, 4):
        row = rows[y]
        for x in range(0, width, 4):
            pixel = row[x * bpp:x * bpp + 3]
            colours.add(pixel)
            bands.add((y * 4 // height, x * 4 // width, pixel))
    # Each quarter of the frame holds varied pixels, not just the middle.
    quarters = [len({p for (qy, qx, p) in bands if (qy, qx) == q}) for q in [(0, 0), (0, 3), (3, 0), (3, 3), (1, 1), (2, 2)]]
    return len(colours) >= 200 and min(quarters) >= 8, len(colours), quarters


async def case_screenshot(args, browser, server):
    await browser.open(server.origin + "/index.html" + query({"seed": "7", "start": "1-1"}, ["autoplay"]))
    await browser.wait_for("window.kaelun && window.kaelun.ready", RUN_TIMEOUT)
    await asyncio.sleep(6)  # into the fight: the bot walks on, enemies come
    png = await browser.screenshot()
    if args.shot:
        with open(args.shot, "wb") as f:
            f.write(png)
    ok, colours, quarters = frame_is_real(png)
    if not ok:
        fail("the battle frame looks blank: %d colours, per region %s" % (colours, quarters))
    only_own_files(browser, server)


async def case_reload(args, browser, server):
    played = await web_run(browser, server, {"seed": "3", "start": "1-1", "frames": "4000"}, ("headless", "autoplay"))
    before = played["profile"]
    await browser.wait_for("!window.kaelun.persisting && window.kaelun.savesPersisted > 0", 60)
    # The same browser profile comes back: a new page load, no battle, a couple of frames.
    again = await web_run(browser, server, {"seed": "4", "frames": "2"}, ("headless",))
    if again["profile"] != before:
        fail("progress was lost on reload:\n before %s\n after  %s" % (json.dumps(before), json.dumps(again["profile"])))
    fresh = native_report(args.kaelun, {"seed": "4", "frames": "2"}, ("headless",))
    if fresh["profile"] == before:
        fail("the run left the profile as a fresh one; the reload check proves nothing")


async def play_by_touch(browser):
    """Taps the story away, then plays with two fingers until the run's frames are spent."""
    h = browser.height
    # The level opens with the story: one finger taps its lines away, as a player does.
    # Each finger's state lasts a few displayed frames, so the game sees every one.
    story = (400, h - 100)
    for _ in range(12):
        await browser.touch("touchStart", [(3, *story)])
        await browser.frames(3)
        await browser.touch("touchEnd", [])
        await browser.frames(6)
    stick, attack = (96, h - 97), (735, h - 66)
    # Until the run's frames are spent, however slowly a busy machine draws them: the
    # stick pushed right a while, then left (the enemies come from both sides), and
    # the second finger presses attack while the first holds the stick.
    cycle = 0
    while not await browser.evaluate("window.kaelun.ended"):
        pushed = (stick[0] + (45 if cycle % 6 < 3 else -45), stick[1])
        cycle += 1
        await browser.touch("touchStart", [(1, *stick)])
        await browser.touch("touchMove", [(1, *pushed)])
        await browser.frames(12)
        await browser.touch("touchStart", [(1, *pushed), (2, *attack)])
        await browser.frames(4)
        await browser.touch("touchEnd", [])  # (the protocol lifts all fingers at once)
        await browser.frames(2)
    await browser.wait_for("window.kaelun.ended", RUN_TIMEOUT)
    return (await browser.evaluate("window.kaelun"))["report"]


RECORDING_LINK = "!document.getElementById('save-recording').hidden"


async def case_touch(args, browser, server):
    # A short windowed battle with no bot: only the fingers move the hero.
    run = {"seed": "9", "start": "1-1", "frames": "2400"}
    await browser.open(server.origin + "/index.html" + query(run, ["report"]))
    await browser.wait_for("window.kaelun && window.kaelun.ready", RUN_TIMEOUT)
    if await browser.evaluate(RECORDING_LINK):
        fail("the page offers a recording of a session that records nothing")
    report = await play_by_touch(browser)
    level = report["levels"][0] if report.get("levels") else {}
    if level.get("kills", 0) < 1:
        shot = os.path.join(tempfile.gettempdir(), "kaelun-web-touch-end.png")
        with open(shot, "wb") as f:
            f.write(await browser.screenshot())
        print("the page at the end: " + shot)
        fail("the hero moved and attacking by touch killed nothing: %s" % json.dumps(report.get("levels")))
    only_own_files(browser, server)


def replay_natively(kaelun, recording):
    """The desktop executable replays the page's recording headless in a fresh data
    directory, with nothing on its command line but the script; its report."""
    with tempfile.TemporaryDirectory() as tmp:
        script, report = os.path.join(tmp, "session.rec"), os.path.join(tmp, "report.json")
        with open(script, "w") as f:
            f.write(recording)
        args = [kaelun, "--headless", "--script", script, "--report", report, "--data-dir", os.path.join(tmp, "data")]
        done = subprocess.run(args, capture_output=True, text=True, timeout=RUN_TIMEOUT)
        if done.returncode != 0:
            fail("the replay failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
        with open(report) as f:
            return json.load(f)


async def saved_recording(browser):
    """What the page's "save recording" link downloads (the download itself held back)."""
    return await browser.evaluate(
        "(() => { const a = document.getElementById('save-recording');"
        " a.addEventListener('click', (e) => e.preventDefault(), { once: true }); a.click();"
        " return fetch(a.href).then((r) => r.text()); })()")


async def case_record(args, browser, server):
    # A windowed session played by touch in real animation frames, recorded by the page.
    frames = 2400
    run = {"seed": "13", "start": "1-1", "frames": str(frames), "record": "session.rec"}
    await browser.open(server.origin + "/index.html" + query(run, ["report"]))
    await browser.wait_for("window.kaelun && window.kaelun.ready", RUN_TIMEOUT)
    if not await browser.evaluate(RECORDING_LINK):
        fail("a recording session shows no \"save recording\" link")
    web = await play_by_touch(browser)
    recording = await browser.evaluate("window.kaelun.recording()")
    if await saved_recording(browser) != recording:
        fail("the saved recording differs from the session's")
    lines = recording.splitlines()
    if not lines or lines[0] != "# kaelun recording" or lines[-1] != "# end %d" % frames:
        fail("not a whole recording (first and last lines %s)" % json.dumps(lines[:1] + lines[-1:]))
    if not any(line.split()[1:2] == ["down"] for line in lines if not line.startswith("#")):
        fail("the recording holds no touches:\n" + "\n".join(lines[:40]))
    native = replay_natively(args.kaelun, recording)
    for key in SAME_GAME:
        if native.get(key) != web.get(key):
            fail("%s differs:\n page   %s\n replay %s" % (key, json.dumps(web.get(key)), json.dumps(native.get(key))))
    if not web.get("levels") or web["levels"][0].get("kills", 0) < 1:
        fail("the fingers killed nothing, so the replay proves little: %s" % json.dumps(web.get("levels")))
    only_own_files(browser, server)


# --- Links from elsewhere --------------------------------------------------------------

async def case_address(args, browser, server):
    # Tags a portal or a social site adds play exactly as the same run without them (the
    # desktop's run of it, which web.report shows the page's untagged run equals).
    plain = native_report(args.kaelun, BOT_RUN, ("headless", "autoplay"))
    tagged = dict(BOT_RUN, utm_source="portal", fbclid="IwAR0x-1")
    web = await web_run(browser, server, tagged, ("headless", "autoplay"))
    for key in SAME_GAME:
        if plain.get(key) != web.get(key):
            fail("with tracking tags, %s differs:\n plain  %s\n tagged %s" % (key, json.dumps(plain.get(key)), json.dumps(web.get(key))))
    named = [line for line in browser.console if "utm_source" in line]
    if len(named) != 1 or "fbclid" not in named[0]:
        fail("the ignored tags are not named on one console line: %s" % named)
    # A known option with a bad value: a plain message and a way to play, not a black page.
    for bad, said in (("?seed=abc", "abc"), ("?start=99-9", "99-9"), ("?frames=-5", "-5")):
        await browser.open(server.origin + "/index.html" + bad)
        await browser.wait_for("window.kaelun && window.kaelun.ended", RUN_TIMEOUT)
        state = await browser.evaluate("window.kaelun")
        if state["status"] != 2:
            fail("%s: the run ended with status %s, not 2" % (bad, state["status"]))
        text = await browser.evaluate("document.body.innerText")
        if said not in text or bad[1:].split("=")[0] not in text:
            fail("%s: the page does not say what was wrong: %r" % (bad, text))
        link = await browser.evaluate("(() => { const a = document.querySelector('#message a');"
                                      " return a && a.offsetWidth > 0 ? a.href : null; })()")
        if link != server.origin + "/index.html":
            fail("%s: no link that starts the game without options (%s)" % (bad, link))
        width, height, bpp, rows = decode_png(await browser.screenshot())
        lit = sum(1 for row in rows[::4] for x in range(0, width * bpp, 4 * bpp) if max(row[x:x + 3]) > 96)
        if lit < 50:
            fail("%s: the page looks black (%d bright samples)" % (bad, lit))
    # The message's link plays.
    await browser.evaluate("document.querySelector('#message a').click()")
    await browser.wait_for("window.kaelun && window.kaelun.running && window.kaelun.frames() > 30", RUN_TIMEOUT)
    only_own_files(browser, server)


# --- Installed and offline -------------------------------------------------------------

def copy_site(source, target):
    """Makes `target` hold exactly the files of `source` (one build of the page)."""
    for name in os.listdir(target):
        os.remove(os.path.join(target, name))
    for name in os.listdir(source):
        shutil.copyfile(os.path.join(source, name), os.path.join(target, name))


def page_files(folder):
    """The game's file names in a built page: {"js": ..., "wasm": ..., "data": ..., "css": ...}."""
    with open(os.path.join(folder, "index.html")) as f:
        page = f.read()
    files = dict(re.findall(r'data-(js|wasm|data)="([^"]+)"', page))
    files["css"] = re.search(r'href="(kaelun-page\.[0-9a-f]+\.css)"', page).group(1)
    return files


def second_build(first, target):
    """Publishes the first build again with its style sheet changed, as the next release
    would be, with the same tool the build uses."""
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    web = os.path.join(root, "engine", "platform", "web")
    with tempfile.TemporaryDirectory() as tmp:
        game, shell = os.path.join(tmp, "game"), os.path.join(tmp, "shell")
        os.makedirs(game)
        for plain, key in (("kaelun.js", "js"), ("kaelun.wasm", "wasm"), ("kaelun.data", "data")):
            shutil.copyfile(os.path.join(first, page_files(first)[key]), os.path.join(game, plain))
        shutil.copytree(os.path.join(web, "shell"), shell)
        with open(os.path.join(shell, "kaelun-page.css"), "a") as f:
            f.write("\n/* the next release */ html { --kaelun-release: 2; }\n")
        subprocess.run([sys.executable, os.path.join(web, "publish_page.py"), "--game", game, "--shell", shell,
                        "--icons", os.path.join(web, "icons"), "--out", target], check=True, capture_output=True)


CACHES = "caches.keys().then((k) => k.filter((n) => n.startsWith('kaelun-')).sort())"
STYLE = "document.querySelector('link[rel=stylesheet]').getAttribute('href')"
PLAYS = "window.kaelun && window.kaelun.running && window.kaelun.frames() > 30"


async def settled_worker(browser):
    """Asks the worker to look for a new build and waits until that one is cached (waiting)
    or failed; True when a new build waits."""
    await browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => null)")
    await browser.wait_for("navigator.serviceWorker.getRegistration().then((r) => !r.installing)", 120)
    return await browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)")


async def reopen(browser, url):
    """Leaves the page (so a waiting worker may take over), then opens it again."""
    await browser.open("about:blank")
    await asyncio.sleep(1)
    await browser.open(url)


async def case_install(args, browser, server_unused):
    site = tempfile.mkdtemp(prefix="kaelun-web-site-")
    nextbuild = tempfile.mkdtemp(prefix="kaelun-web-next-")
    copy_site(args.page, site)
    server = PageServer(site)
    try:
        url = server.origin + "/index.html?seed=2&start=1-1"
        await browser.open(url)
        await browser.wait_for(PLAYS, RUN_TIMEOUT)
        await browser.wait_for("navigator.serviceWorker.controller !== null", 120)
        first = page_files(args.page)
        caches = await browser.wait_for("%s.then((k) => k.length ? k : null)" % CACHES, 120)
        cached = await browser.evaluate("caches.open(%s).then((c) => c.keys()).then((k) => k.map((r) => r.url))"
                                        % json.dumps(caches[0]))
        for name in ["index.html", "sw.js"][:1] + list(first.values()) + ["kaelun.webmanifest", "icon-512.png"]:
            if server.origin + "/" + name not in cached:
                fail("the offline copy lacks %s: %s" % (name, cached))
        errors = await browser.send("Page.getInstallabilityErrors")
        if errors.get("installabilityErrors"):
            fail("not installable: %s" % json.dumps(errors["installabilityErrors"]))
        manifest = await browser.send("Page.getAppManifest")
        if manifest.get("errors"):
            fail("the manifest has faults: %s" % json.dumps(manifest["errors"]))
        persisted = await browser.evaluate("window.kaelun.storagePersistent")
        if persisted is None:
            fail("the page did not ask the browser to keep its storage")

        # Offline: nothing answers, the game starts and plays all the same.
        server.refuse_all = True
        await browser.send("Network.emulateNetworkConditions", offline=True, latency=0,
                           downloadThroughput=-1, uploadThroughput=-1)
        asked = len(server.requests)
        await reopen(browser, url)
        await browser.wait_for(PLAYS, RUN_TIMEOUT)
        if len([r for r in server.requests[asked:] if not r.startswith("/sw.js")]):
            fail("offline, the page still asked the network for %s" % server.requests[asked:])
        await browser.send("Network.emulateNetworkConditions", offline=False, latency=0,
                           downloadThroughput=-1, uploadThroughput=-1)
        server.refuse_all = False

        # The next build, one of whose files does not arrive: the first stays whole.
        second_build(args.page, nextbuild)
        second = page_files(nextbuild)
        if second["css"] == first["css"] or second["wasm"] != first["wasm"]:
            fail("the second build should differ in its style sheet only: %s %s" % (first, second))
        copy_site(nextbuild, site)
        server.refuse.add("/" + second["css"])
        await reopen(browser, url)
        await browser.wait_for(PLAYS, RUN_TIMEOUT)
        if await settled_worker(browser):
            fail("a build with a file missing was installed")
        await reopen(browser, url)
        await browser.wait_for(PLAYS, RUN_TIMEOUT)
        if await browser.evaluate(CACHES) != caches or await browser.evaluate(STYLE) != first["css"]:
            fail("a failed update touched the first build: caches %s, style %s"
                 % (await browser.evaluate(CACHES), await browser.evaluate(STYLE)))
        # Every file arrives: the second build takes over, whole, at the next load, before
        # the page loads any of the game.
        server.refuse.clear()
        if not await settled_worker(browser):
            fail("the second build was not cached")
        if await browser.evaluate(STYLE) != first["css"]:
            fail("the open page changed build under the player")
        since = len(browser.requested)
        await browser.open(url)  # a reload: the first build's page is still open meanwhile
        await browser.wait_for("document.readyState === 'complete' && %s.then((k) => k.length === 1 && k[0] !== %s)"
                               % (CACHES, json.dumps(caches[0])), 60)
        await browser.wait_for(PLAYS, RUN_TIMEOUT)
        now = await browser.evaluate(CACHES)
        style = await browser.evaluate(STYLE)
        if style == first["css"]:
            # Now and then Chromium keeps the old worker from handing over for longer than
            # the page waits; the page then plays the whole build it has (never a mix),
            # and the next load is the new build's.
            since = len(browser.requested)
            await reopen(browser, url)
            await browser.wait_for(PLAYS, RUN_TIMEOUT)
            now, style = await browser.evaluate(CACHES), await browser.evaluate(STYLE)
        if len(now) != 1 or now == caches or style != second["css"]:
            fail("the second build did not replace the first: caches %s, style %s" % (now, style))
        # The first build's page stepped aside before it loaded the game: the game was
        # loaded once, by the second build's page.
        loaded = [u.rsplit("/", 1)[-1] for u in browser.requested[since:]]
        if loaded.count(second["wasm"]) != 1:
            fail("the game was loaded %d times across the take-over: %s" % (loaded.count(second["wasm"]), loaded))
        only_own_files(browser, server)
    finally:
        server.close()
        shutil.rmtree(site, ignore_errors=True)
        shutil.rmtree(nextbuild, ignore_errors=True)


# --- Saves -----------------------------------------------------------------------------

# Every copy of the saves into IndexedDB is cut off after its write went in, before the
# transaction commits: the hardest place for a copy to fail.
CUT_COPIES = """
(() => {
  const put = IDBObjectStore.prototype.put;
  window.copiesCut = 0;
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    const tx = this.transaction;
    request.addEventListener('success', () => { window.copiesCut++; tx.abort(); });
    return request;
  };
})();
"""


async def case_savefail(args, browser, server):
    played = await web_run(browser, server, {"seed": "3", "start": "1-1", "frames": "4000"}, ("headless", "autoplay"))
    kept = played["profile"]
    await browser.wait_for("!window.kaelun.persisting && window.kaelun.savesPersisted > 0", 60)
    cut = await browser.send("Page.addScriptToEvaluateOnNewDocument", source=CUT_COPIES)
    # A windowed run long enough for the tries again, in which the bot earns more gold.
    await browser.open(server.origin + "/index.html" + query({"seed": "8", "start": "1-1", "frames": "1500"},
                                                              ["autoplay", "report"]))
    await browser.wait_for("window.kaelun && window.kaelun.ended", RUN_TIMEOUT)
    state = await browser.evaluate("({k: window.kaelun, cut: window.copiesCut})")
    if not state["cut"] or state["k"]["savesPersisted"] != 0:
        fail("the copies were not cut off as meant: %s" % json.dumps(state))
    if state["k"]["saveFailures"] < 1 or state["k"]["status"] != 3:
        fail("the player was not told the saves were not kept: status %s, failures %s; console:\n%s"
             % (state["k"]["status"], state["k"]["saveFailures"], "\n".join(browser.console[-20:])))
    if state["k"]["report"]["profile"] == kept:
        fail("the second run changed nothing, so the check proves nothing")
    text = await browser.evaluate("document.body.innerText")
    if "could not be kept" not in text:
        fail("the page does not say the progress was not kept: %r" % text)
    await browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=cut["identifier"])
    again = await web_run(browser, server, {"seed": "4", "frames": "2"}, ("headless",))
    if again["profile"] != kept:
        fail("a cut-off copy damaged the saves:\n kept  %s\n found %s" % (json.dumps(kept), json.dumps(again["profile"])))
    only_own_files(browser, server)


# Saves as an earlier page kept them: Emscripten's IDBFS database named after the folder,
# one record a file or folder under its full path.
OLD_SAVES = """
(files) => new Promise((done, failed) => {
  const open = indexedDB.open('/save', 21);
  open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  open.onerror = () => failed(open.error);
  open.onsuccess = () => {
    const tx = open.result.transaction('FILE_DATA', 'readwrite');
    const store = tx.objectStore('FILE_DATA');
    store.put({ timestamp: new Date(), mode: 16877 }, '/save');
    for (const [name, text] of Object.entries(files)) {
      const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
      store.put({ timestamp: new Date(), mode: 33188, contents: bytes }, '/save/' + name);
    }
    tx.oncomplete = () => done(true);
    tx.onabort = () => failed(tx.error);
  };
})
"""


async def case_oldsaves(args, browser, server):
    # A player's progress from the page before its saves became one record.
    import base64
    with tempfile.TemporaryDirectory() as tmp:
        data, report = os.path.join(tmp, "data"), os.path.join(tmp, "report.json")
        subprocess.run([args.kaelun, "--headless", "--autoplay", "--seed", "3", "--start", "1-1", "--frames", "4000",
                        "--data-dir", data, "--report", report], check=True, capture_output=True, timeout=RUN_TIMEOUT)
        with open(report) as f:
            kept = json.load(f)["profile"]
        files = {}
        for name in os.listdir(data):
            with open(os.path.join(data, name), "rb") as f:
                files[name] = base64.b64encode(f.read()).decode("ascii")
    # Any document of the page's origin can write them where the old page did.
    await browser.open(server.origin + "/kaelun.webmanifest")
    await browser.wait_for("document.readyState === 'complete'", 30)
    await browser.evaluate("(%s)(%s)" % (OLD_SAVES.strip(), json.dumps(files)))
    found = await web_run(browser, server, {"seed": "4", "frames": "2"}, ("headless",))
    if found["profile"] != kept:
        fail("the saves of the earlier page were lost:\n kept  %s\n found %s" % (json.dumps(kept), json.dumps(found["profile"])))
    fresh = native_report(args.kaelun, {"seed": "4", "frames": "2"}, ("headless",))
    if fresh["profile"] == kept:
        fail("the old saves hold a fresh profile; the check proves nothing")
    only_own_files(browser, server)


# --- A phone ---------------------------------------------------------------------------

# Every element showing text of its own, with its font size in CSS pixels.
TEXT_SIZES = """
[...document.querySelectorAll('body *')].filter((e) => {
  const s = getComputedStyle(e);
  return e.offsetWidth > 0 && s.visibility !== 'hidden' &&
    [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
}).map((e) => [e.id || e.tagName, parseFloat(getComputedStyle(e).fontSize)])
"""
RECT = "(() => { const r = document.getElementById('%s').getBoundingClientRect();" \
       " return [r.left, r.top, r.right, r.bottom]; })()"


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def gap(a, b):
    """Points between two buttons' edges: round ones (square boxes) as circles, others as
    rectangles; negative when they overlap."""
    wa, ha, wb, hb = a[2] - a[0], a[3] - a[1], b[2] - b[0], b[3] - b[1]
    if max(wa, ha) < 1.25 * min(wa, ha) and max(wb, hb) < 1.25 * min(wb, hb):
        ca, cb = ((a[0] + a[2]) / 2, (a[1] + a[3]) / 2), ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)
        return ((ca[0] - cb[0]) ** 2 + (ca[1] - cb[1]) ** 2) ** 0.5 - min(wa, ha) / 2 - min(wb, hb) / 2
    return max(b[0] - a[2], a[0] - b[2], b[1] - a[3], a[1] - b[3])


async def check_screen(browser, what):
    """The game's own texts and buttons on the running screen, measured in CSS pixels."""
    per_point = (await browser.evaluate(RECT % "canvas"))[3] / 480.0
    layout = await browser.evaluate("window.kaelun.layout()")
    if not layout["texts"]:
        fail("%s: the screen reports no texts" % what)
    smallest = min(layout["texts"]) * per_point
    if smallest < 14:
        fail("%s: a text of the game comes out at %.1f CSS px" % (what, smallest))
    buttons = layout["buttons"]
    for i, a in enumerate(buttons):
        for b in buttons[i + 1:]:
            if gap(a, b) * per_point < 6:
                fail("%s: buttons %s and %s (points) are %.1f CSS px apart" % (what, a, b, gap(a, b) * per_point))
    return len(buttons)


async def case_phone(args, browser, server):
    await browser.open(server.origin + "/index.html" + query({"seed": "9", "start": "1-1", "record": "s.rec"}))
    await browser.wait_for(PLAYS, RUN_TIMEOUT)
    small = [(name, size) for name, size in await browser.evaluate(TEXT_SIZES) if size < 14]
    if small:
        fail("text below 14 CSS px on the phone: %s" % small)
    # The fullscreen button never lies on the game, whatever the window's shape: the
    # phone, the design's own 5:3 (no bars: a strip is made for it), a 16:10 laptop.
    for width, height in ((800, 480), (1280, 800), (844, 390)):
        await browser.emulate_screen(width, height)
        await browser.frames(3)
        game, button = await browser.evaluate(RECT % "canvas"), await browser.evaluate(RECT % "fullscreen")
        if overlap(game, button) or min(button) < 0 or button[2] > width or button[3] > height or button[2] <= button[0]:
            fail("at %dx%d the fullscreen button covers the game or leaves the screen: button %s, game %s"
                 % (width, height, button, game))
    if await check_screen(browser, "the battle") < 6:
        fail("the battle's HUD reports too few buttons to say anything")
    link = await browser.evaluate(RECT % "save-recording")
    if overlap(game, link):
        fail("the recording link covers the game: %s" % link)
    if overlap(button, [link[0] - 8, link[1] - 8, link[2] + 8, link[3] + 8]):
        fail("the page's buttons touch: %s %s" % (button, link))
    # Upright: the hint covers the game and the battle rests.
    await browser.emulate_screen(browser.height, browser.width)
    await browser.wait_for("window.kaelun.covered", 30)
    if await browser.evaluate("getComputedStyle(document.getElementById('rotate')).display") == "none":
        fail("the phone is upright and the hint is not shown")
    await browser.frames(10)
    before = await browser.evaluate("window.kaelun.frames()")
    await browser.frames(90)
    after = await browser.evaluate("window.kaelun.frames()")
    if after != before:
        fail("the battle went on behind the hint: frame %d, then %d" % (before, after))
    await browser.emulate_screen(browser.height, browser.width)
    await browser.wait_for("!window.kaelun.covered", 30)
    await browser.wait_for("window.kaelun.frames() > %d" % (after + 30), 60)
    # The opening's story, the first screen a new player reads.
    await browser.open(server.origin + "/index.html")
    await browser.wait_for(PLAYS, RUN_TIMEOUT)
    await check_screen(browser, "the opening")
    only_own_files(browser, server)


async def case_level(args, browser, server):
    flags = ("headless", "autoplay")
    native = native_report(args.kaelun, dict(LEVEL_RUN, level=os.path.join(EXAMPLE_LEVELS, LEVEL_RUN["level"])), flags)
    web = await web_run(browser, server, LEVEL_RUN, flags)
    levels = web.get("levels", [])
    if len(levels) != 1 or not levels[0].get("cleared"):
        fail("the bot did not play the shipped level to its door in the browser: %s" % json.dumps(levels))
    if web["levels"] != native["levels"] or web["scenes"] != native["scenes"]:
        fail("the browser played the level otherwise than the desktop:\n web    %s\n native %s" %
             (json.dumps(web["levels"]), json.dumps(native["levels"])))
    # A name that is not a shipped folder's plain name is not handed to the game.
    await browser.open(server.origin + "/index.html?level=../save&headless&frames=2&report")
    await browser.wait_for("window.kaelun && window.kaelun.ended", RUN_TIMEOUT)
    if not any("?level= takes the name of a level shipped" in line for line in browser.console):
        fail("?level=../save was not refused; console:\n" + "\n".join(browser.console[-20:]))
    only_own_files(browser, server)


def zipped_level(folder, inside, edit=None):
    """The level folder as a player zips it: its files under one folder named `inside`;
    `edit` (from, to) changes its level.tmx."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            if edit and name == "level.tmx":
                data = data.replace(edit[0].encode(), edit[1].encode())
            z.writestr(inside + "/" + name, data)
    return base64.b64encode(out.getvalue()).decode()


def install_expression(zipped, name):
    return ("window.kaelun.installLevel(Uint8Array.from(atob('%s'), (c) => c.charCodeAt(0)).buffer, '%s')"
            ".then((n) => 'installed ' + n, (e) => 'refused: ' + e.message)" % (zipped, name))


async def case_droplevel(args, browser, server):
    """A zipped level dropped onto the page is kept with the saves and plays after a reload."""
    folder = os.path.join(EXAMPLE_LEVELS, "fortress-duel")
    await browser.open(server.origin + "/index.html?headless&frames=100000")
    await browser.wait_for("window.kaelun && window.kaelun.ready", RUN_TIMEOUT)
    escaping = await browser.evaluate(install_expression(zipped_level(folder, "../evil"), "evil.zip"))
    if not escaping.startswith("refused") or "leave the level folder" not in escaping:
        fail("a zip whose names leave the folder was not refused: %s" % escaping)
    done = await browser.evaluate(install_expression(zipped_level(folder, "dropped-duel"), "dropped-duel.zip"))
    if done != "installed dropped-duel":
        fail("the zipped level was not installed: %s" % done)
    broken = zipped_level(folder, "broken-duel", ('type="serkath"', 'type="dragon"'))
    if await browser.evaluate(install_expression(broken, "broken-duel.zip")) != "installed broken-duel":
        fail("a level whose zip is sound is installed; the game checks the level itself")
    await browser.wait_for("!window.kaelun.persisting && window.kaelun.savesPersisted > 0", 60)
    # A new page load: the level comes back from the browser's storage and the bot plays it.
    run = {"seed": "5", "level": "dropped-duel", "frames": "60000"}
    flags = ("headless", "autoplay")
    web = await web_run(browser, server, run, flags)
    native = native_report(args.kaelun, dict(run, level=folder), flags)
    levels = web.get("levels", [])
    if len(levels) != 1 or not levels[0].get("cleared") or levels != native["levels"]:
        fail("the dropped level did not play as on the desktop after the reload:\n web    %s\n native %s" %
             (json.dumps(levels), json.dumps(native["levels"])))
    # The broken one is refused by the game, and the page says why.
    await browser.open(server.origin + "/index.html?level=broken-duel&headless&frames=600")
    await browser.wait_for("window.kaelun && window.kaelun.ended", RUN_TIMEOUT)
    shown = await browser.evaluate("document.getElementById('message').hidden ? '' : "
                                   "document.getElementById('message').textContent")
    if "cannot be played" not in shown or 'unknown enemy kind "dragon"' not in shown:
        fail("the broken level's refusal was not shown on the page: %r" % shown)
    only_own_files(browser, server)


async def tap(browser, design_x, design_y):
    """One finger down and up at a point of the 800 x 480 design (y up), as a player taps,
    wherever the page shows the game."""
    left, top, right, bottom = await browser.evaluate(RECT % "canvas")
    point = (1, left + design_x * (right - left) / 800.0, top + (480 - design_y) * (bottom - top) / 480.0)
    await browser.touch("touchStart", [point])
    await browser.frames(4)
    await browser.touch("touchEnd", [])
    await browser.frames(30)


async def case_language(args, browser, server):
    # The browser asks for Swedish, then French (see BROWSER_ARGS): the game has no Swedish,
    # so the page speaks French without being told.
    first = await web_run(browser, server, {"seed": "2", "frames": "2"}, ("headless",))
    if first.get("language") != "fr":
        fail("a Swedish-then-French browser's page speaks %r, not French" % first.get("language"))
    # The settings screen's entry, tapped once, steps to the next language (German).
    await browser.open(server.origin + "/index.html" + query({"seed": "2"}))
    await browser.wait_for(PLAYS, RUN_TIMEOUT)
    await tap(browser, 750, 50)   # skip the opening
    await tap(browser, 730, 55)   # the main menu's settings button
    saved = await browser.evaluate("window.kaelun.savesPersisted")
    await tap(browser, 670, 110)  # the language entry
    await browser.wait_for("!window.kaelun.persisting && window.kaelun.savesPersisted > %d" % saved, 60)
    # A reload in the same browser keeps the player's choice over the browser's.
    again = await web_run(browser, server, {"seed": "2", "frames": "2"}, ("headless",))
    if again.get("language") != "de":
        fail("after choosing German on the settings screen and reloading, the page speaks %r" % again.get("language"))
    only_own_files(browser, server)


CASES = {"report": case_report, "screenshot": case_screenshot, "reload": case_reload, "touch": case_touch,
         "record": case_record, "address": case_address, "install": case_install, "savefail": case_savefail,
         "oldsaves": case_oldsaves, "phone": case_phone,
         "level": case_level, "droplevel": case_droplevel, "language": case_language}
# Chromium switches for the cases that need a browser set up otherwise.
BROWSER_ARGS = {"language": ["--lang=sv-SE", "--accept-lang=sv-SE,fr-FR,fr"]}


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--page", required=True, help="the built page's folder (build/web)")
    parser.add_argument("--kaelun", required=True, help="the desktop executable, for comparison")
    parser.add_argument("--shot", help="keep the screenshot here")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "index.html")):
        fail("%s/index.html is missing: build the page with scripts/web.sh" % args.page)
    server = PageServer(args.page)
    # A phone held sideways: 844 x 390 CSS pixels at three device pixels each.
    browser = await (Browser(844, 390, scale=3, mobile=True) if args.case == "phone"
                     else Browser(extra_args=BROWSER_ARGS.get(args.case, ()))).start()
    try:
        await CASES[args.case](args, browser, server)
    finally:
        await browser.close()
        server.close()
    print("PASS: " + args.case)


if __name__ == "__main__":
    asyncio.run(main())
