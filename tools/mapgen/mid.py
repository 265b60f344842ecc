"""The middle background of a theme: eight scenery modules over a ground band.

A module is MODULE_TILES tiles wide and MID_ROWS tiles tall. Its objects stay inside it,
and the ground band and any wall or fence along it repeat every 32 points, so modules
join seamlessly in any order; each level lines them up in its own order. Above the
scenery the module is transparent, so the far background shows through.
"""
from __future__ import annotations

from PIL import Image

from . import scenery, weather
from .paint import Canvas, alpha, calm, shade, wave

MODULE_TILES = 8
MID_ROWS = 8
MODULES = 8  # two bands of four in a 1024 x 512 tileset image
SIZE = MODULE_TILES * 32
GROUND_Y = SIZE - 26  # where the scenery stands, 26 points above the road's top edge


def palette(th) -> dict:
    p = {k: calm(v, th.haze, th.mid_calm) for k, v in th.mid.items()}
    if th.mid_lit:
        p["lit"] = True
    return p


def _band(c: Canvas, th, p) -> None:
    """The strip of ground the scenery stands on; every edge repeats within 32 points."""
    kind = th.mid_band
    top = [(x, GROUND_Y + wave(x, 32, 1, 1.2)) for x in range(0, SIZE + 1, 4)]
    if kind == "water":
        c.rect(0, GROUND_Y - 4, SIZE, SIZE, fill=p["water"])
        c.rect(0, GROUND_Y - 8, SIZE, GROUND_Y - 2, fill=p["band"], ink=None)
        c.line([(0, GROUND_Y - 2), (SIZE, GROUND_Y - 2)], p["ink"], 1.2)
        for row, y in enumerate(range(GROUND_Y + 6, SIZE, 6)):
            for x in range(8 * (row % 2), SIZE, 32):
                c.line([(x, y), (x + 14, y)], shade(p["water"], 0.25), 1.2)
        return
    c.poly(top + [(SIZE, SIZE), (0, SIZE)], fill=p["band"])
    c.line(top, p["ink"], 1.4)
    if kind == "grass":
        for x in range(2, SIZE, 8):
            c.line([(x, GROUND_Y + 2), (x + 3, GROUND_Y - 5)], p["band_edge"], 1.4)
    elif kind in ("stone", "floor"):
        c.line([(0, GROUND_Y + 10), (SIZE, GROUND_Y + 10)], shade(p["band"], -0.25), 1.0)
        for x in range(0, SIZE, 32):
            c.line([(x, GROUND_Y), (x, GROUND_Y + 10)], shade(p["band"], -0.25), 1.0)
            c.line([(x + 16, GROUND_Y + 10), (x + 16, SIZE)], shade(p["band"], -0.25), 1.0)
    elif kind == "snow":
        for x in range(0, SIZE, 32):
            c.ellipse(x + 16, GROUND_Y + 8, 14, 3, fill=p["band_edge"])
    elif kind == "ash":
        for x in range(0, SIZE, 32):
            c.line([(x + 4, GROUND_Y + 6), (x + 12, GROUND_Y + 12), (x + 22, GROUND_Y + 9)], p["flame"], 1.4)


def _pick(rng, choices):
    names = [n for n, _ in choices]
    weights = [w for _, w in choices]
    return rng.choices(names, weights)[0]


def _place(c, rng, p, name, x, scale):
    drawer, _ = scenery.OBJECTS[name]
    drawer(c, x, GROUND_Y + 2, rng, p, scale)


def _row(c, rng, p, choices, scale, count):
    """Up to `count` objects side by side, each kept clear of the module's edges."""
    placed, x = 0, 6.0
    while placed < count:
        name = _pick(rng, choices)
        half = scenery.OBJECTS[name][1] * scale
        left = x + half
        if left + half > SIZE - 6:
            break
        room = SIZE - 6 - half - left
        cx = left + rng.uniform(0, min(room, 40 + 60 * (count == 1)))
        _place(c, rng, p, name, cx, scale)
        x = cx + half + rng.uniform(0, 20)
        placed += 1


def paint_module(th, rng, index: int) -> Image.Image:
    p = palette(th)
    c = Canvas(SIZE, SIZE)
    if th.mid_back:  # a calmer row further back gives the layer some depth
        back = {k: calm(v, th.haze, 0.35) if isinstance(v, tuple) else v for k, v in p.items()}
        _row(c, rng, back, th.mid_back, 0.62, 3)
    if th.mid_wall and index % 4 != 3:  # every fourth module leaves a gap in the wall
        drawer = getattr(scenery, th.mid_wall)
        drawer(c, 0, SIZE, GROUND_Y + 2, rng, p, th.wall_height)
    _band(c, th, p)
    count = rng.choice((1, 2, 2, 3))
    _row(c, rng, p, th.mid_objects, 1.0, count)
    if th.mid_haze:  # low mist over the scenery's feet
        c.rect(0, GROUND_Y - 30, SIZE, GROUND_Y - 12, fill=alpha(th.haze, 50))
        c.rect(0, GROUND_Y - 12, SIZE, SIZE, fill=alpha(th.haze, 70))
    if th.weather:  # nearer weather, kept off the module's sides so modules still join
        weather.paint(c, th, rng, (4, 0, SIZE - 4, GROUND_Y + 20), far=False)
    return c.finish()


def paint_mid(th, rng) -> Image.Image:
    sheet = Image.new("RGBA", (4 * SIZE, 2 * SIZE), (0, 0, 0, 0))
    for i in range(MODULES):
        sheet.paste(paint_module(th, rng, i), ((i % 4) * SIZE, (i // 4) * SIZE))
    return sheet
