#!/usr/bin/python3
"""Picks the first of several candidate frames that shows what a screenshot is meant to
show, so the committed pictures follow the game rather than fixed frame numbers.

    /usr/bin/python3 tools/pick_screenshot.py KIND CANDIDATE.png...

Prints the first candidate that passes KIND's check and exits 0, or names every
candidate and why it failed and exits 1.
  battle       a fight in the open: no skill picture covers the field (the black flame's
               eye, a white flash)
  stage-clear  the stage-clear banner stands at the top of the screen
"""
from __future__ import annotations

import sys

from PIL import Image

W, H = 800, 480


def _fraction(im: Image.Image, box, test) -> float:
    region = im.crop(box).convert("RGB")
    pixels = list(region.getdata())
    return sum(1 for p in pixels if test(p)) / len(pixels)


def _dark(p) -> bool:
    return max(p) < 40


def _bright(p) -> bool:
    return min(p) > 235


def _longest_dark_run(im: Image.Image, y: int) -> int:
    best = run = 0
    for x in range(W):
        run = run + 1 if _dark(im.getpixel((x, y))) else 0
        best = max(best, run)
    return best


# Two pixels of the HUD's pause button as the HUD draws it; a picture laid over the whole
# screen (the black flame's darkness) changes them.
PAUSE_BUTTON = {(735, 30): (187, 96, 91), (750, 62): (145, 35, 30)}


def check_battle(im: Image.Image) -> str | None:
    rgb = im.convert("RGB")
    for xy, want in PAUSE_BUTTON.items():
        got = rgb.getpixel(xy)
        if max(abs(a - b) for a, b in zip(got, want)) > 16:
            return f"the screen is covered (the pause button reads {got}, not {want})"
    # The black flame's eye is a black band across most of the field; no actor is as wide.
    for y in range(170, 250, 15):  # above the ground line, inside the eye
        if _longest_dark_run(rgb, y) > 260:
            return f"a skill picture covers the field (a black band across row {y})"
    middle = (200, 140, 600, 330)
    if _fraction(rgb, middle, _bright) > 0.5:
        return "a flash covers the middle of the field"
    return None


def check_stage_clear(im: Image.Image) -> str | None:
    plate = (340, 75, 620, 140)  # the banner's lacquer plate behind its text
    if _fraction(im, plate, lambda p: max(p) < 60) < 0.5:
        return "no banner at the top of the screen"
    return None


CHECKS = {"battle": check_battle, "stage-clear": check_stage_clear}


def main() -> int:
    if len(sys.argv) < 3 or sys.argv[1] not in CHECKS:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    check = CHECKS[sys.argv[1]]
    reasons = []
    for path in sys.argv[2:]:
        with Image.open(path) as im:
            if im.size != (W, H):
                reasons.append(f"{path}: {im.size[0]}x{im.size[1]}, not {W}x{H}")
                continue
            why = check(im)
        if why is None:
            print(path)
            return 0
        reasons.append(f"{path}: {why}")
    print("no candidate shows it:\n  " + "\n  ".join(reasons), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
