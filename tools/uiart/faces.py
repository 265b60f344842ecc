"""Parts of a painted face, shared by the dialogue busts and the portrait buttons.
All sizes scale with the head's half-width `rx`, so a head can be drawn at any size."""
from __future__ import annotations

import math

from assetlib import style
from uiart.paint import Linear, Pic, Radial, darker, lighter, rgba

INK = style.INK


def face_outline(cx, cy, rx, ry, jaw=0.8, chin=0.28):
    """Points of a face: a round crown, a jaw narrowing to the chin at (cx, cy + ry)."""
    pts = [(cx + rx * math.cos(a), cy + ry * 0.8 * math.sin(a))
           for a in [math.pi + i * math.pi / 16 for i in range(17)]]
    right = [(cx + rx, cy + ry * 0.1), (cx + rx * (jaw + 0.12), cy + ry * 0.45), (cx + rx * jaw, cy + ry * 0.62),
             (cx + rx * chin * 1.6, cy + ry * 0.9), (cx + rx * chin, cy + ry * 0.99)]
    left = [(2 * cx - x, y) for x, y in reversed(right)]
    return pts + right + [(cx, cy + ry)] + left


def head(pic: Pic, cx, cy, rx, ry, skin, jaw=0.8, chin=0.28, ears=True):
    if ears:
        for s in (-1, 1):
            ex = cx + s * rx * 0.98
            pic.ellipse((ex - rx * 0.16, cy - ry * 0.05, ex + rx * 0.16, cy + ry * 0.32), darker(skin, 0.06), INK, 2.5)
    pic.poly(face_outline(cx, cy, rx, ry, jaw, chin),
             Linear((cx - rx, cy - ry), (cx + rx * 0.6, cy + ry), [(0, lighter(skin, 0.12)), (1, darker(skin, 0.12))]),
             INK, 3)
    # cheek shade on the far side
    pic.ellipse((cx + rx * 0.35, cy + ry * 0.15, cx + rx * 0.85, cy + ry * 0.6), rgba(darker(skin, 0.25), 60), None)


def eyes(pic: Pic, cx, y, rx, iris, look=0.0, kind="normal", slit=False, glow=None):
    """Two eyes at height y; `look` shifts the irises sideways (-1 left .. 1 right)."""
    dx = rx * 0.42
    w, h = rx * 0.3, rx * 0.15
    for s in (-1, 1):
        ex = cx + s * dx
        if kind == "closed":
            pic.line([(ex - w, y), (ex, y + h * 0.7), (ex + w, y)], INK, rx * 0.06)
            continue
        hh = h * (0.55 if kind == "narrow" else 1.0)
        # almond: pointed at the outer corner, lifted at the inner
        pts = [(ex - s * w, y - hh * 0.2)] + \
              [(ex + w * math.cos(a) * -s, y - hh * math.sin(a)) for a in [i * math.pi / 10 for i in range(1, 10)]] + \
              [(ex + s * w, y + hh * 0.25)] + \
              [(ex + w * math.cos(a) * s, y + hh * 0.8 * math.sin(a)) for a in [i * math.pi / 10 for i in range(1, 10)]]
        if glow is not None:
            pic.glow(pic.m_poly(pts), rx * 0.08, rgba(glow, 220))
        pic.poly(pts, (252, 250, 244) if glow is None else glow, None)
        ir = hh * 0.95
        ix = ex + look * w * 0.35
        if glow is None:
            pic.circle(ix, y + hh * 0.05, ir, Radial((ix, y), ir, [(0, lighter(iris, 0.3)), (1, darker(iris, 0.3))]),
                       None)
            if slit:
                pic.ellipse((ix - ir * 0.22, y - ir, ix + ir * 0.22, y + ir), INK, None)
            else:
                pic.circle(ix, y + hh * 0.05, ir * 0.45, INK, None)
            pic.circle(ix - ir * 0.35, y - ir * 0.35, ir * 0.25, (255, 255, 255), None)
        # upper lid line, heavy like a brush
        lid = [(ex - w * 1.05, y - hh * 0.05)] + \
              [(ex + w * 1.05 * math.cos(a), y - hh * 1.05 * math.sin(a)) for a in [math.pi - i * math.pi / 10 for i in range(1, 10)]] + \
              [(ex + w * 1.1, y - hh * 0.05)]
        pic.line(lid, INK, rx * 0.065)


def brows(pic: Pic, cx, y, rx, colour, angle=12, thick=0.09, length=0.36):
    """Brows at height y; a positive angle frowns (inner ends down)."""
    for s in (-1, 1):
        inner = (cx + s * rx * 0.14, y + math.tan(math.radians(angle)) * rx * 0.12)
        outer = (cx + s * rx * (0.14 + length), y - math.tan(math.radians(angle)) * rx * 0.2)
        pic.line([inner, outer], INK, rx * (thick + 0.05))
        pic.line([inner, outer], colour, rx * thick)


def nose_mouth(pic: Pic, cx, cy, rx, ry, mouth="firm", skin=(244, 206, 170)):
    pic.line([(cx + rx * 0.02, cy + ry * 0.12), (cx + rx * 0.08, cy + ry * 0.32), (cx - rx * 0.04, cy + ry * 0.36)],
             rgba(darker(skin, 0.45), 255), rx * 0.05)
    my = cy + ry * 0.58
    if mouth == "firm":
        pic.line([(cx - rx * 0.2, my), (cx + rx * 0.2, my - ry * 0.01)], INK, rx * 0.055)
    elif mouth == "smile":
        pic.line([(cx - rx * 0.22, my - ry * 0.03), (cx, my + ry * 0.04), (cx + rx * 0.22, my - ry * 0.03)], INK,
                 rx * 0.055)
    elif mouth == "grim":
        pic.line([(cx - rx * 0.24, my + ry * 0.03), (cx, my - ry * 0.01), (cx + rx * 0.24, my + ry * 0.03)], INK,
                 rx * 0.06)
    elif mouth == "fangs":
        pic.poly([(cx - rx * 0.28, my - ry * 0.02), (cx + rx * 0.28, my - ry * 0.02), (cx + rx * 0.18, my + ry * 0.1),
                  (cx - rx * 0.18, my + ry * 0.1)], (60, 16, 24), INK, rx * 0.045)
        for s in (-1, 1):
            fx = cx + s * rx * 0.14
            pic.poly([(fx - rx * 0.05, my - ry * 0.02), (fx + rx * 0.05, my - ry * 0.02), (fx, my + ry * 0.11)],
                     (250, 246, 230), INK, rx * 0.025)
