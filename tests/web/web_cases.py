"""The web page driven like a player's browser would be: run as
    python3 web_cases.py CASE --page DIR --kaelun NATIVE_BINARY [--shot FILE]
CASE is one of: report, screenshot, reload, touch, record. Exit status 0 when it passes."""
import argparse
import asyncio
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, decode_png  # noqa: E402

# The bot's run of level 1-1 through the door, as the desktop's end-to-end test plays it.
BOT_RUN = {"seed": "5", "start": "1-1", "frames": "6000"}
# What must match between the desktop and the browser; timings and memory may differ.
SAME_GAME = ("frames", "seed", "scenes", "levels", "profile", "game_completed")
RUN_TIMEOUT = 420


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


CASES = {"report": case_report, "screenshot": case_screenshot, "reload": case_reload, "touch": case_touch,
         "record": case_record}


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
    browser = await Browser().start()
    try:
        await CASES[args.case](args, browser, server)
    finally:
        await browser.close()
        server.close()
    print("PASS: " + args.case)


if __name__ == "__main__":
    asyncio.run(main())
