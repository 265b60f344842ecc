"""The road of the playing field: the walkable strip the actors stand on.

The road is one panorama ROAD_PERIOD points wide and ROAD_ROWS tiles tall that repeats
along the map, cut into two bands of a 1024-point-wide tileset image. It is drawn at full
strength (the backgrounds are the calm ones) and starts with a hard ink line and a lip,
so the player sees where the floor ends. Colours darken slightly towards the bottom,
which is nearer the viewer.
"""
from __future__ import annotations

from .paint import Canvas, INK_LINE, alpha, mix, shade, wave

ROAD_PERIOD = 2048
ROAD_ROWS = 7
HEIGHT = ROAD_ROWS * 32
EDGE = 16  # height of the lip along the road's top edge


def _cuts(rng, total, lo, hi, shifted=True):
    """Pieces of lo..hi points that go once around the cycle, as (start, end) pairs.

    Rows of a pattern get their own shift, or every row would have a joint at x = 0 and
    the road would show a straight seam there; the canvas wraps what passes its end."""
    xs, x = [], 0.0
    while total - x > hi:
        xs.append(x)
        x += rng.uniform(lo, hi)
    xs.append(x)
    if total - x < lo and len(xs) > 1:
        xs.pop()
    shift = rng.uniform(0, total) if shifted else 0.0
    return [(a + shift, b + shift) for a, b in zip(xs, xs[1:] + [total])]


def _depth(c: Canvas, g) -> None:
    for k in range(4):
        c.rect(0, EDGE + 30 + k * 45, ROAD_PERIOD, HEIGHT, fill=alpha(g["dark"], g.get("depth", 26)))


def _sand(c, g, rng):
    for y in range(EDGE + 10, HEIGHT, 11):
        cyc, ph = rng.randint(6, 14), rng.uniform(0, 6.3)
        pts = [(x, y + wave(x, ROAD_PERIOD, cyc, 2.0, ph)) for x in range(0, ROAD_PERIOD + 1, 16)]
        c.line(pts, g["light"], 1.4)
        c.line([(x, y + 2) for x, y in pts], shade(g["base"], -0.1), 1.0)
    for _ in range(14):
        x, y = rng.uniform(0, ROAD_PERIOD), rng.uniform(EDGE + 40, HEIGHT - 30)
        c.ellipse(x, y, rng.uniform(22, 34), rng.uniform(9, 13), fill=g["accent"], ink=INK_LINE, width=1.6)
        c.ellipse(x - 4, y - 3, 12, 4, fill=shade(g["accent"], 0.15))


def _pebbles(c, g, rng, count):
    for _ in range(count):
        x, y = rng.uniform(0, ROAD_PERIOD), rng.uniform(EDGE + 8, HEIGHT - 6)
        r = rng.uniform(2.0, 4.5)
        c.ellipse(x, y, r * 1.4, r, fill=rng.choice((g["light"], g["accent"], shade(g["base"], -0.2))),
                  ink=shade(g["dark"], -0.3), width=0.9)


def _dirt(c, g, rng):
    for y, thick in ((EDGE + 46, 22), (EDGE + 126, 28)):
        ph = rng.uniform(0, 6.3)
        top = [(x, y + wave(x, ROAD_PERIOD, 9, 4, ph)) for x in range(0, ROAD_PERIOD + 1, 16)]
        bottom = [(x, yy + thick + wave(x, ROAD_PERIOD, 13, 3, ph)) for x, yy in reversed(top)]
        c.poly(top + bottom, fill=alpha(g["dark"], 60))
        c.line(top, alpha(g["light"], 120), 1.2)
    _pebbles(c, g, rng, 110)
    for _ in range(50):
        x, y = rng.uniform(0, ROAD_PERIOD), rng.uniform(EDGE + 20, HEIGHT - 10)
        c.line([(x, y), (x + rng.uniform(-6, 6), y + rng.uniform(-2, 2))], shade(g["base"], -0.25), 1.0)


def _planks(c, g, rng):
    """Deck boards laid across the way, each column of boards butted at its own height."""
    seam = mix(INK_LINE, g["dark"], 0.3)
    for x0, x1 in _cuts(rng, ROAD_PERIOD, 26, 40, shifted=False):
        joints = [0.0, rng.uniform(EDGE + 30, HEIGHT - 40), HEIGHT]
        for y0, y1 in zip(joints, joints[1:]):
            tone = mix(g["base"], g["light"] if rng.random() < 0.5 else g["dark"], rng.uniform(0, 0.3))
            c.rect(x0, y0, x1, y1, fill=tone)
            for _ in range(2):
                gx = rng.uniform(x0 + 5, x1 - 5)
                c.line([(gx, y0 + 6), (gx + rng.uniform(-2, 2), y1 - 6)], shade(tone, -0.12), 1.0)
            c.line([(x0 + 1, y1 - 1), (x1 - 1, y1 - 1)], seam, 1.6)
            for ny in (y0 + 6, y1 - 7):
                if EDGE < ny < HEIGHT - 3:
                    c.ellipse(x0 + 5, ny, 1.5, 1.5, fill=g["accent"])
                    c.ellipse(x1 - 5, ny, 1.5, 1.5, fill=g["accent"])
        c.line([(x0, 0), (x0, HEIGHT)], seam, 1.8)


def _slabs(c, g, rng, rows=(28, 32, 36, 42, 46, 24), glow=None, moss=None):
    y = EDGE
    for r, h in enumerate(rows):
        for x0, x1 in _cuts(rng, ROAD_PERIOD, h * 1.6, h * 2.8):
            tone = mix(g["base"], g["light"] if rng.random() < 0.5 else g["dark"], rng.uniform(0, 0.4))
            c.rect(x0, y, x1, y + h, fill=tone)
            c.line([(x0 + 3, y + 3), (x1 - 3, y + 3)], shade(tone, 0.12), 1.4)
            c.line([(x0, y), (x0, y + h)], INK_LINE, 1.8)
            if rng.random() < 0.18:
                cx = rng.uniform(x0 + 6, x1 - 6)
                crack = [(cx, y + 2), (cx + rng.uniform(-8, 8), y + h * 0.5), (cx + rng.uniform(-10, 10), y + h - 2)]
                c.line(crack, glow or shade(tone, -0.35), 1.6 if glow else 1.2)
            if moss and rng.random() < 0.25:
                c.ellipse(x0 + rng.uniform(4, 12), y + h - 4, rng.uniform(6, 12), 3.5, fill=moss)
        c.line([(0, y), (ROAD_PERIOD, y)], INK_LINE, 1.8)
        y += h


def _cobble(c, g, rng):
    """Set stones in rows that grow towards the viewer; outlines stay soft so the road
    reads as one floor rather than a wall of pebbles."""
    seam = mix(INK_LINE, g["dark"], 0.45)
    y = EDGE + 2
    for row, h in enumerate((20, 24, 28, 32, 36, 40, 44)):
        c.rect(0, y, ROAD_PERIOD, y + h, fill=shade(g["base"], -0.2))  # the mortar between stones
        for x0, x1 in _cuts(rng, ROAD_PERIOD, h * 1.2, h * 2.0):
            tone = mix(g["base"], g["light"] if rng.random() < 0.5 else g["dark"], rng.uniform(0, 0.25))
            w = x1 - x0
            c.ellipse(x0 + w / 2, y + h / 2, w / 2 - 1, h / 2 - 1, fill=tone, ink=seam, width=1.3)
            c.ellipse(x0 + w * 0.42, y + h * 0.35, w * 0.2, h * 0.12, fill=shade(tone, 0.12))
        y += h - 3
        if y > HEIGHT:
            break


def _snow(c, g, rng):
    for _ in range(26):
        x, y = rng.uniform(0, ROAD_PERIOD), rng.uniform(EDGE + 20, HEIGHT - 16)
        w = rng.uniform(60, 160)
        c.poly([(x - w / 2, y), (x, y - rng.uniform(5, 9)), (x + w / 2, y), (x, y + 3)], fill=g["light"])
        c.line([(x - w / 2, y), (x, y + 3), (x + w / 2, y)], shade(g["dark"], 0.1), 1.2)
    x = 0.0
    while x < ROAD_PERIOD - 30:  # a walker's footprints wandering along the road
        y = EDGE + 100 + wave(x, ROAD_PERIOD, 5, 40)
        for side in (-5, 5):
            c.ellipse(x, y + side, 4, 2.2, fill=g["dark"])
        x += rng.uniform(22, 30)


def _boards(c, g, rng):
    y = EDGE
    for h in (26, 30, 32, 34, 38, 48):
        for x0, x1 in _cuts(rng, ROAD_PERIOD, 150, 320):
            tone = mix(g["base"], g["light"] if rng.random() < 0.5 else g["dark"], rng.uniform(0, 0.3))
            c.rect(x0, y, x1, y + h, fill=tone)
            c.line([(x0 + 4, y + h * 0.3), (x1 - 4, y + h * 0.3)], shade(tone, 0.18), 1.2)
            c.line([(x0, y), (x0, y + h)], INK_LINE, 1.8)
        c.line([(0, y), (ROAD_PERIOD, y)], INK_LINE, 1.8)
        y += h
    c.line([(0, EDGE + 4), (ROAD_PERIOD, EDGE + 4)], g["accent"], 2.0)


def _edge(c, g, rng, kind):
    lip = g["edge"]
    if kind == "grass":
        c.rect(0, 0, ROAD_PERIOD, 9, fill=lip)
        for x in range(0, ROAD_PERIOD, 5):
            h = 6 + (x * 7919 % 9)
            c.poly([(x, 8), (x + 2.5, 8 + h), (x + 5, 8)], fill=lip)
        c.line([(0, 1), (ROAD_PERIOD, 1)], INK_LINE, 2.4)
        c.line([(0, 9), (ROAD_PERIOD, 9)], shade(lip, -0.3), 1.0)
        return
    if kind == "snow":
        c.rect(0, 0, ROAD_PERIOD, 10, fill=lip)
        for x in range(0, ROAD_PERIOD, 32):
            c.ellipse(x + 16, 10, 18, 6, fill=lip)
        c.line([(0, 1), (ROAD_PERIOD, 1)], INK_LINE, 2.2)
        for x in range(0, ROAD_PERIOD, 32):
            c.line([(x + 2, 15), (x + 16, 17), (x + 30, 15)], g["dark"], 1.2)
        return
    c.rect(0, 0, ROAD_PERIOD, EDGE - 2, fill=lip)
    c.line([(0, 3), (ROAD_PERIOD, 3)], shade(lip, 0.2), 1.6)
    step = {"kerb": 48, "beam": 64, "gold": 128, "lava": 40, "moss": 48}.get(kind, 48)
    for x in range(0, ROAD_PERIOD, step):
        if kind == "beam":
            c.ellipse(x + step / 2, EDGE / 2 - 1, 2.4, 2.4, fill=g["accent"], ink=INK_LINE, width=0.8)
        elif kind == "gold":
            c.line([(x + 8, 6), (x + step - 8, 6)], g["accent"], 2.0)
        else:
            c.line([(x, 0), (x, EDGE - 2)], INK_LINE, 1.6)
        if kind == "moss" and rng.random() < 0.6:
            c.ellipse(x + rng.uniform(8, step - 8), 2, rng.uniform(8, 14), 4, fill=g["moss"], ink=INK_LINE, width=1.0)
    if kind == "lava":
        c.line([(0, EDGE - 1), (ROAD_PERIOD, EDGE - 1)], g["glow"], 2.4)
    c.line([(0, 1), (ROAD_PERIOD, 1)], INK_LINE, 2.6)
    c.line([(0, EDGE - 2), (ROAD_PERIOD, EDGE - 2)], INK_LINE, 1.8)
    c.rect(0, EDGE - 1, ROAD_PERIOD, EDGE + 5, fill=alpha(g["dark"], 90))  # the lip's shadow on the road


def paint_road(th, rng):
    g = th.ground
    c = Canvas(ROAD_PERIOD, HEIGHT, period=ROAD_PERIOD, fill=g["base"])
    style = th.road
    if style == "sand":
        _sand(c, g, rng)
    elif style == "dirt":
        _dirt(c, g, rng)
    elif style == "planks":
        _planks(c, g, rng)
    elif style == "slabs":
        _slabs(c, g, rng, glow=g.get("glow"), moss=g.get("moss"))
    elif style == "cobble":
        _cobble(c, g, rng)
    elif style == "snow":
        _snow(c, g, rng)
    elif style == "boards":
        _boards(c, g, rng)
    else:
        raise ValueError(style)
    _depth(c, g)
    _edge(c, g, rng, th.edge)
    return c.finish()
