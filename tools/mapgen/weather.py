"""Weather and light drawn over a background: rain, snow, ash, falling leaves, fog banks,
a cloud deck, light shafts and a lightning bolt.

Each painter fills a box of a canvas. The far panorama gets the whole sky; a middle-layer
module gets its own box, with every flake kept clear of the module's sides so modules
still join in any order. Nothing here moves: a screenshot of the scene shows the weather
as a still, the way the rest of the scenery is painted.
"""
from __future__ import annotations

import math

from .paint import Canvas, alpha, mix, shade, wave

RAIN_SLANT = 0.28  # points sideways per point down: rain driven from the left


def rain(c: Canvas, rng, box, colour, density: float = 1.0) -> None:
    x0, y0, x1, y1 = box
    count = int((x1 - x0) * (y1 - y0) / 900 * density)
    for shade_step, a in ((0.0, 120), (0.25, 80)):  # two depths: near streaks are longer
        segs = []
        for _ in range(count // 2):
            length = rng.uniform(9, 17) * (1 - shade_step)
            x = rng.uniform(x0, x1 - length * RAIN_SLANT)
            y = rng.uniform(y0, y1 - length)
            segs.append([(x, y), (x + length * RAIN_SLANT, y + length)])
        c.strokes(segs, alpha(shade(colour, shade_step), a), 1.1 - shade_step)


def flakes(c: Canvas, rng, box, colour, density: float = 1.0, sizes=(1.0, 1.5, 2.1)) -> None:
    """Snow or ash: round flakes in three sizes, the larger ones fewer and brighter."""
    x0, y0, x1, y1 = box
    count = int((x1 - x0) * (y1 - y0) / 700 * density)
    for i, r in enumerate(sizes):
        pts = [(rng.uniform(x0 + r, x1 - r), rng.uniform(y0 + r, y1 - r)) for _ in range(count // (i + 1))]
        c.dots(pts, r, alpha(colour, 150 + 35 * i))


def embers(c: Canvas, rng, box, colour, count: int) -> None:
    x0, y0, x1, y1 = box
    pts = [(rng.uniform(x0 + 2, x1 - 2), rng.uniform(y0 + 2, y1 - 2)) for _ in range(count)]
    c.dots(pts, 1.3, alpha(colour, 230))


def leaves(c: Canvas, rng, box, colours, count: int) -> None:
    """Falling leaves: small tilted blades, each a quick two-tone diamond."""
    x0, y0, x1, y1 = box
    for _ in range(count):
        x, y = rng.uniform(x0 + 6, x1 - 6), rng.uniform(y0 + 6, y1 - 6)
        a = rng.uniform(0, math.pi)
        r = rng.uniform(2.6, 4.2)
        dx, dy = math.cos(a) * r, math.sin(a) * r
        colour = rng.choice(colours)
        c.poly([(x - dx, y - dy), (x - dy * 0.45, y + dx * 0.45), (x + dx, y + dy), (x + dy * 0.45, y - dx * 0.45)],
               fill=colour)


def fog(c: Canvas, rng, width: int, ys, colour, strength: int = 70) -> None:
    """Soft banks of mist across the whole width, one per height in ys."""
    for k, y in enumerate(ys):
        cycles, phase = rng.randint(2, 4), rng.uniform(0, 6.3)
        top = [(x, y + wave(x, width, cycles, 7, phase)) for x in range(0, width + 1, 16)]
        bottom = [(x, y + 26 + wave(x, width, cycles + 1, 5, phase + 1)) for x in range(width, -1, -16)]
        c.poly(top + bottom, fill=alpha(colour, strength - 10 * (k % 2)))


def cloud_deck(c: Canvas, rng, width: int, bottom: float, colour) -> None:
    """An overcast sky: a low ceiling of heavy, overlapping cloud bellies."""
    c.rect(0, 0, width, bottom - 30, fill=colour)
    under = shade(colour, -0.14)
    x = 0.0
    while x < width:
        r = rng.uniform(26, 48)
        c.ellipse(x, bottom - 30 + rng.uniform(-6, 10), r * 1.7, r, fill=mix(colour, under, rng.uniform(0.2, 0.7)))
        x += r * 1.6


def light_shafts(c: Canvas, rng, width: int, colour, count: int = 6) -> None:
    """Slanted beams of light falling through mist from the upper left."""
    for i in range(count):
        x = (i + rng.uniform(0.1, 0.7)) * width / count
        w = rng.uniform(24, 60)
        c.poly([(x, 0), (x + w, 0), (x + w + 150, 240), (x + 150 - w * 0.3, 240)], fill=alpha(colour, 34))


def lightning(c: Canvas, rng, x: float, y0: float, y1: float, colour) -> None:
    pts, y = [(x, y0)], y0
    while y < y1:
        y += rng.uniform(12, 22)
        x += rng.uniform(-14, 14)
        pts.append((x, min(y, y1)))
    c.line(pts, alpha(colour, 90), 7)
    c.line(pts, colour, 2.2)
    fork = pts[len(pts) // 2]
    c.line([fork, (fork[0] + 24, fork[1] + 26), (fork[0] + 30, fork[1] + 46)], colour, 1.4)


def paint(c: Canvas, th, rng, box, far: bool) -> None:
    """The theme's weather over `box`; far=True for the sky panorama (fuller, smaller)."""
    kind = th.weather
    density = 1.0 if far else 0.7
    if kind in ("rain", "storm"):
        rain(c, rng, box, th.precip, density * (1.5 if kind == "storm" else 1.0))
    elif kind == "snow":
        flakes(c, rng, box, th.precip, density * 0.9)
    elif kind == "ash":
        flakes(c, rng, box, th.precip, density * 0.5, sizes=(0.9, 1.4))
        embers(c, rng, box, (255, 160, 70), int(12 * density))
    elif kind == "leaves":
        w = box[2] - box[0]
        leaves(c, rng, box, [th.mid["foliage"], th.mid["foliage_dark"], th.mid["accent"]], int(w / (40 if far else 30)))
    elif kind == "petals":
        w = box[2] - box[0]
        leaves(c, rng, box, [th.mid["petal"], shade(th.mid["petal"], 0.3)], int(w / (70 if far else 50)))
