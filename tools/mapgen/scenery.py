"""Objects of the middle background: trees, buildings, walls, rocks and the like.

Every drawer takes the canvas, the x of its centre, the y its base stands on, a random
generator, the theme's calmed palette `p` and a scale, and stays inside HALF_WIDTH(scale)
of its centre so a module can keep it off its edges. Outlines use the palette's soft ink.
"""
from __future__ import annotations

import math

from .paint import alpha, mix, shade

INK_W = 1.6


def _blob(c, circles, fill, ink, width=INK_W):
    """Overlapping circles with one outline around the whole cluster."""
    for x, y, r in circles:
        c.ellipse(x, y, r + width * 0.9, r + width * 0.9, fill=ink)
    for x, y, r in circles:
        c.ellipse(x, y, r, r, fill=fill)


def _trunk(c, x, y, h, w, p, lean=0.0):
    c.poly([(x - w / 2, y + 2), (x - w * 0.3 + lean, y - h), (x + w * 0.3 + lean, y - h), (x + w / 2, y + 2)],
           fill=p["trunk"], ink=p["ink"], width=INK_W)


def pine(c, x, y, rng, p, s=1.0):
    h = rng.uniform(150, 200) * s
    lean = rng.uniform(-14, 14) * s
    _trunk(c, x, y, h * 0.85, 14 * s, p, lean)
    for k in range(4):
        t = 0.45 + k * 0.17
        px = x + lean * t + rng.uniform(-30, 30) * s * (1 - t * 0.5)
        py = y - h * t
        w = (62 - k * 10) * s
        pads = [(px - w * 0.5, py, w * 0.34), (px, py - w * 0.16, w * 0.4), (px + w * 0.5, py, w * 0.34)]
        _blob(c, pads, p["foliage_dark"], p["ink"])
        c.ellipse(px, py - w * 0.2, w * 0.7, w * 0.16, fill=p["foliage"])


def bamboo(c, x, y, rng, p, s=1.0):
    for k in range(rng.randint(4, 6)):
        sx = x + rng.uniform(-44, 44) * s
        h = rng.uniform(190, 238) * s
        w = rng.uniform(6, 9) * s
        tone = p["foliage"] if k % 2 else p["foliage_dark"]
        c.rect(sx - w / 2, y - h, sx + w / 2, y + 2, fill=mix(tone, p["trunk"], 0.25), ink=p["ink"], width=1.2)
        for ny in range(int(y - 26 * s), int(y - h), -int(28 * s)):
            c.line([(sx - w / 2, ny), (sx + w / 2, ny)], p["ink"], 1.2)
        for _ in range(rng.randint(3, 5)):
            ly = y - h + rng.uniform(0, h * 0.45)
            d = rng.choice((-1, 1))
            c.poly([(sx, ly), (sx + d * 26 * s, ly + 8 * s), (sx + d * 30 * s, ly + 12 * s), (sx + d * 8 * s, ly + 6 * s)],
                   fill=p["foliage"], ink=p["ink"], width=1.0)


def maple(c, x, y, rng, p, s=1.0):
    h = rng.uniform(120, 160) * s
    _trunk(c, x, y, h * 0.7, 13 * s, p)
    circles = []
    for _ in range(8):
        circles.append((x + rng.uniform(-50, 50) * s, y - h + rng.uniform(-18, 40) * s, rng.uniform(20, 32) * s))
    _blob(c, circles, p["foliage_dark"], p["ink"])
    for cx, cy, r in circles[::2]:
        c.ellipse(cx - r * 0.2, cy - r * 0.25, r * 0.6, r * 0.5, fill=p["foliage"])


def bare(c, x, y, rng, p, s=1.0):
    """A winter tree: forked branches with snow lying on top of each."""
    def branch(bx, by, ang, length, width, depth):
        ex, ey = bx + math.cos(ang) * length, by - math.sin(ang) * length
        c.line([(bx, by), (ex, ey)], p["trunk"], width)
        if width > 2.2:
            c.line([(bx, by - width * 0.4), (ex, ey - width * 0.4)], p["snow"], max(1.0, width * 0.35))
        if depth:
            for da in (-0.45, 0.4):
                branch(ex, ey, ang + da + rng.uniform(-0.15, 0.15), length * 0.68, width * 0.62, depth - 1)
    branch(x, y + 2, math.pi / 2 + rng.uniform(-0.1, 0.1), 70 * s, 10 * s, 4)


def willow(c, x, y, rng, p, s=1.0):
    h = rng.uniform(130, 160) * s
    _trunk(c, x, y, h * 0.75, 14 * s, p, rng.uniform(-8, 8))
    _blob(c, [(x + dx * s, y - h + dy * s, r * s) for dx, dy, r in ((-30, 10, 28), (0, -4, 34), (30, 10, 28))],
          p["foliage_dark"], p["ink"])
    for k in range(14):
        sx = x + (-60 + k * 9) * s
        top = y - h + 12 * s
        c.line([(sx, top), (sx + 3 * s, top + rng.uniform(50, 90) * s)], p["foliage"], 2.0 * s)


def _roof(c, x, y, w, h, p, colour=None):
    """Curved tiled roof whose eaves turn up at both ends; y is the eave line."""
    colour = colour or p["roof"]
    pts = [(x - w * 0.58, y - h * 0.18), (x - w * 0.5, y), (x + w * 0.5, y), (x + w * 0.58, y - h * 0.18),
           (x + w * 0.36, y - h * 0.7), (x + w * 0.3, y - h), (x - w * 0.3, y - h), (x - w * 0.36, y - h * 0.7)]
    c.poly(pts, fill=colour, ink=p["ink"], width=INK_W)
    for f in (0.33, 0.66):  # tile courses, kept inside the roof's slope
        half = w * (0.5 - 0.14 * f / 0.7) - 3
        c.line([(x - half, y - h * f), (x + half, y - h * f)], shade(colour, -0.2), 1.0)
    c.rect(x - w * 0.33, y - h - 3, x + w * 0.33, y - h + 1, fill=shade(colour, -0.25), ink=p["ink"], width=1.0)


def house(c, x, y, rng, p, s=1.0, w=None):
    w = (w or rng.uniform(120, 170)) * s
    body_h = rng.uniform(52, 68) * s
    c.rect(x - w / 2, y - body_h, x + w / 2, y + 2, fill=p["plaster"], ink=p["ink"], width=INK_W)
    posts = max(2, int(w // (34 * s)))
    for k in range(posts + 1):
        px = x - w / 2 + k * w / posts
        c.line([(px, y - body_h), (px, y)], p["wood"], 3 * s)
    c.line([(x - w / 2, y - body_h * 0.55), (x + w / 2, y - body_h * 0.55)], p["wood"], 2 * s)
    door = rng.randrange(posts)
    dx = x - w / 2 + door * w / posts
    c.rect(dx + 3, y - body_h * 0.5, dx + w / posts - 3, y, fill=shade(p["wood"], -0.15))
    for k in range(posts):
        if k != door and rng.random() < 0.7:
            wx = x - w / 2 + k * w / posts
            c.rect(wx + 5, y - body_h * 0.9, wx + w / posts - 5, y - body_h * 0.62, fill=p["light"] if p.get("lit") else shade(p["plaster"], -0.08), ink=p["ink"], width=1.0)
    _roof(c, x, y - body_h, w + 18 * s, 40 * s, p)


def pagoda(c, x, y, rng, p, s=1.0):
    w, tier_y = 96 * s, y
    for t in range(3):
        tw = w * (1 - t * 0.18)
        bh = 34 * s
        c.rect(x - tw * 0.36, tier_y - bh, x + tw * 0.36, tier_y + 2, fill=p["plaster"], ink=p["ink"], width=INK_W)
        c.rect(x - 5 * s, tier_y - bh * 0.7, x + 5 * s, tier_y - bh * 0.2, fill=p["light"] if p.get("lit") else p["wood"])
        _roof(c, x, tier_y - bh, tw, 18 * s, p)
        tier_y -= bh + 18 * s
    c.line([(x, tier_y + 16 * s), (x, tier_y - 14 * s)], p["ink"], 2.5 * s)


def stall(c, x, y, rng, p, s=1.0):
    w = rng.uniform(100, 130) * s
    top = y - 92 * s
    for side in (-1, 1):
        c.rect(x + side * w / 2 - 3 * s, top, x + side * w / 2 + 3 * s, y + 2, fill=p["wood"], ink=p["ink"], width=1.0)
    c.rect(x - w / 2, y - 34 * s, x + w / 2, y + 2, fill=p["wood"], ink=p["ink"], width=INK_W)
    for k in range(5):
        gx = x - w / 2 + 10 * s + k * (w - 20 * s) / 4
        c.ellipse(gx, y - 38 * s, 8 * s, 6 * s, fill=rng.choice((p["accent"], p["foliage"], p["light"])), ink=p["ink"], width=1.0)
    stripes = 6
    for k in range(stripes):
        x0 = x - w / 2 - 8 * s + k * (w + 16 * s) / stripes
        x1 = x0 + (w + 16 * s) / stripes
        c.poly([(x0, top), (x1, top), (x1 + 2 * s, top + 22 * s), (x0 + 2 * s, top + 22 * s)],
               fill=p["accent"] if k % 2 == 0 else p["plaster"])
    c.rect(x - w / 2 - 8 * s, top, x + w / 2 + 8 * s, top + 22 * s, ink=p["ink"], width=INK_W)
    for k in range(3):
        lantern(c, x - w / 3 + k * w / 3, top + 46 * s, rng, p, s * 0.8, hanging=True)


def lantern(c, x, y, rng, p, s=1.0, hanging=False):
    """A paper lantern hanging with its bottom at y."""
    if hanging:
        c.line([(x, y - 30 * s), (x, y - 22 * s)], p["ink"], 1.2)
    c.ellipse(x, y - 12 * s, 16 * s, 16 * s, fill=alpha(p["light"], 70))
    c.ellipse(x, y - 12 * s, 8 * s, 10 * s, fill=p["lantern"], ink=p["ink"], width=1.2)
    c.rect(x - 4 * s, y - 24 * s, x + 4 * s, y - 21 * s, fill=p["ink"])
    c.rect(x - 4 * s, y - 3 * s, x + 4 * s, y, fill=p["ink"])


def stone_lantern(c, x, y, rng, p, s=1.0):
    st, ink = p["stone"], p["ink"]
    c.rect(x - 16 * s, y - 10 * s, x + 16 * s, y + 2, fill=st, ink=ink, width=INK_W)
    c.rect(x - 6 * s, y - 46 * s, x + 6 * s, y - 10 * s, fill=st, ink=ink, width=INK_W)
    c.rect(x - 14 * s, y - 52 * s, x + 14 * s, y - 46 * s, fill=st, ink=ink, width=INK_W)
    c.rect(x - 11 * s, y - 74 * s, x + 11 * s, y - 52 * s, fill=st, ink=ink, width=INK_W)
    c.ellipse(x, y - 63 * s, 14 * s, 14 * s, fill=alpha(p["light"], 60))
    c.rect(x - 6 * s, y - 70 * s, x + 6 * s, y - 56 * s, fill=p["light"])
    c.poly([(x - 22 * s, y - 74 * s), (x + 22 * s, y - 74 * s), (x + 8 * s, y - 88 * s), (x - 8 * s, y - 88 * s)],
           fill=st, ink=ink, width=INK_W)
    c.ellipse(x, y - 92 * s, 5 * s, 5 * s, fill=st, ink=ink, width=1.2)


def torii(c, x, y, rng, p, s=1.0):
    red, ink = p["accent"], p["ink"]
    h, span = 150 * s, 62 * s
    for side in (-1, 1):
        c.poly([(x + side * span - 6 * s, y + 2), (x + side * (span - 4 * s) - 5 * s, y - h),
                (x + side * (span - 4 * s) + 5 * s, y - h), (x + side * span + 6 * s, y + 2)], fill=red, ink=ink, width=INK_W)
        c.rect(x + side * span - 9 * s, y - 10 * s, x + side * span + 9 * s, y + 2, fill=p["ink"])
    c.rect(x - span - 8 * s, y - h * 0.78, x + span + 8 * s, y - h * 0.72, fill=red, ink=ink, width=INK_W)
    c.poly([(x - span - 30 * s, y - h - 12 * s), (x + span + 30 * s, y - h - 12 * s), (x + span + 20 * s, y - h + 2 * s),
            (x - span - 20 * s, y - h + 2 * s)], fill=red, ink=ink, width=INK_W)
    c.rect(x - span - 32 * s, y - h - 20 * s, x + span + 32 * s, y - h - 12 * s, fill=p["ink"])


def rock(c, x, y, rng, p, s=1.0):
    w, h = rng.uniform(40, 70) * s, rng.uniform(28, 50) * s
    pts = [(x - w / 2, y + 2), (x - w * 0.45, y - h * 0.5), (x - w * 0.15, y - h), (x + w * 0.2, y - h * 0.9),
           (x + w * 0.5, y - h * 0.35), (x + w / 2, y + 2)]
    c.poly(pts, fill=p["stone"], ink=p["ink"], width=INK_W)
    c.line([(x - w * 0.15, y - h), (x - w * 0.02, y - h * 0.4), (x + w * 0.3, y - h * 0.2)], shade(p["stone"], -0.2), 1.2)
    c.poly([(x - w * 0.45, y - h * 0.5), (x - w * 0.15, y - h), (x - w * 0.05, y - h * 0.6)], fill=shade(p["stone"], 0.15))


def cliff(c, x, y, rng, p, s=1.0):
    w = 200 * s
    pts = [(x - w / 2, y + 2)]
    for k in range(9):
        pts.append((x - w / 2 + k * w / 8 + rng.uniform(-6, 6), y - rng.uniform(130, 200) * s * math.sin(math.pi * (k + 0.5) / 9) ** 0.5))
    pts.append((x + w / 2, y + 2))
    c.poly(pts, fill=p["stone"], ink=p["ink"], width=INK_W)
    for k in range(5):
        ly = y - (30 + k * 30) * s
        lx = x + rng.uniform(-60, 40) * s
        c.line([(lx, ly), (lx + rng.uniform(30, 60) * s, ly + 4 * s)], shade(p["stone"], -0.25), 1.4)
    if rng.random() < 0.7:
        top = min(pts[1:-1], key=lambda q: q[1])
        pine(c, top[0], top[1] + 6, rng, p, s * 0.45)


def pillar(c, x, y, rng, p, s=1.0, broken=None):
    broken = rng.random() < 0.5 if broken is None else broken
    h = (rng.uniform(80, 120) if broken else 170) * s
    w = 26 * s
    st, ink = p["stone"], p["ink"]
    c.rect(x - w * 0.8, y - 12 * s, x + w * 0.8, y + 2, fill=st, ink=ink, width=INK_W)
    if broken:
        c.poly([(x - w / 2, y - 12 * s), (x - w / 2, y - h), (x - w * 0.1, y - h + 10 * s), (x + w * 0.2, y - h - 8 * s),
                (x + w / 2, y - h + 6 * s), (x + w / 2, y - 12 * s)], fill=st, ink=ink, width=INK_W)
    else:
        c.rect(x - w / 2, y - h, x + w / 2, y - 12 * s, fill=st, ink=ink, width=INK_W)
        c.rect(x - w * 0.9, y - h - 12 * s, x + w * 0.9, y - h, fill=st, ink=ink, width=INK_W)
    for k in (-0.22, 0.22):
        c.line([(x + k * w, y - 14 * s), (x + k * w, y - h + 12 * s)], shade(st, -0.18), 1.2)
    if p.get("vine"):
        for k in range(3):
            vy = y - h * rng.uniform(0.2, 0.8)
            c.ellipse(x + rng.uniform(-w / 2, w / 2), vy, 7 * s, 5 * s, fill=p["vine"], ink=ink, width=1.0)


def statue(c, x, y, rng, p, s=1.0):
    """A seated stone guardian on a plinth, a halo behind its head."""
    st, ink = p["stone"], p["ink"]
    c.ellipse(x, y - 104 * s, 24 * s, 24 * s, fill=shade(st, -0.12), ink=ink, width=1.2)
    c.rect(x - 34 * s, y - 18 * s, x + 34 * s, y + 2, fill=st, ink=ink, width=INK_W)
    c.poly([(x - 30 * s, y - 18 * s), (x - 24 * s, y - 50 * s), (x - 14 * s, y - 82 * s), (x + 14 * s, y - 82 * s),
            (x + 24 * s, y - 50 * s), (x + 30 * s, y - 18 * s)], fill=st, ink=ink, width=INK_W)
    c.ellipse(x, y - 30 * s, 18 * s, 8 * s, fill=shade(st, -0.08), ink=ink, width=1.2)  # hands in the lap
    c.line([(x - 12 * s, y - 78 * s), (x - 6 * s, y - 40 * s)], shade(st, -0.25), 1.2)
    c.line([(x + 12 * s, y - 78 * s), (x + 6 * s, y - 40 * s)], shade(st, -0.25), 1.2)
    c.ellipse(x, y - 98 * s, 13 * s, 15 * s, fill=st, ink=ink, width=INK_W)
    c.ellipse(x, y - 115 * s, 6 * s, 5 * s, fill=st, ink=ink, width=1.2)
    c.line([(x - 6 * s, y - 99 * s), (x - 2 * s, y - 99 * s)], ink, 1.2)
    c.line([(x + 2 * s, y - 99 * s), (x + 6 * s, y - 99 * s)], ink, 1.2)
    if p.get("vine"):
        c.ellipse(x - 20 * s, y - 40 * s, 8 * s, 5 * s, fill=p["vine"], ink=ink, width=1.0)


def fire(c, x, y, p, s=1.0):
    c.ellipse(x, y - 14 * s, 22 * s, 20 * s, fill=alpha(p["light"], 60))
    c.poly([(x - 12 * s, y), (x - 9 * s, y - 18 * s), (x - 3 * s, y - 10 * s), (x, y - 30 * s), (x + 4 * s, y - 12 * s),
            (x + 9 * s, y - 20 * s), (x + 12 * s, y)], fill=p["flame"], ink=p["ink"], width=1.0)
    c.poly([(x - 5 * s, y), (x, y - 15 * s), (x + 5 * s, y)], fill=p["light"])


def brazier(c, x, y, rng, p, s=1.0):
    ink, metal = p["ink"], p["metal"]
    for side in (-1, 1):
        c.line([(x + side * 4 * s, y - 30 * s), (x + side * 14 * s, y + 1)], metal, 3 * s)
    c.poly([(x - 20 * s, y - 44 * s), (x + 20 * s, y - 44 * s), (x + 12 * s, y - 30 * s), (x - 12 * s, y - 30 * s)],
           fill=metal, ink=ink, width=INK_W)
    fire(c, x, y - 44 * s, p, s)


def banner(c, x, y, rng, p, s=1.0):
    h = rng.uniform(140, 180) * s
    c.line([(x, y + 2), (x, y - h)], p["wood"], 4 * s)
    c.rect(x + 2 * s, y - h + 8 * s, x + 34 * s, y - h + 100 * s, fill=p["accent"], ink=p["ink"], width=INK_W)
    c.line([(x - 4 * s, y - h + 8 * s), (x + 38 * s, y - h + 8 * s)], p["wood"], 3 * s)
    c.ellipse(x + 18 * s, y - h + 42 * s, 10 * s, 10 * s, fill=p["emblem"], ink=p["ink"], width=1.0)


def reeds(c, x, y, rng, p, s=1.0):
    for _ in range(rng.randint(9, 14)):
        bx = x + rng.uniform(-34, 34) * s
        h = rng.uniform(40, 86) * s
        tip = bx + rng.uniform(-10, 10) * s
        c.line([(bx, y + 2), (tip, y - h)], p["foliage_dark"], 2.0 * s)
        if rng.random() < 0.5:
            c.ellipse(tip, y - h + 6 * s, 2.5 * s, 7 * s, fill=p["trunk"], ink=p["ink"], width=0.8)


def pavilion(c, x, y, rng, p, s=1.0):
    w = 130 * s
    for k in range(4):
        px = x - w / 2 + 8 * s + k * (w - 16 * s) / 3
        c.rect(px - 3 * s, y - 84 * s, px + 3 * s, y + 2, fill=p["accent"], ink=p["ink"], width=1.0)
    c.rect(x - w / 2, y - 30 * s, x + w / 2, y - 24 * s, fill=p["wood"], ink=p["ink"], width=1.0)
    _roof(c, x, y - 84 * s, w + 24 * s, 40 * s, p)


def training_posts(c, x, y, rng, p, s=1.0):
    for k in range(3):
        px = x + (k - 1) * 34 * s
        h = rng.uniform(60, 80) * s
        c.rect(px - 5 * s, y - h, px + 5 * s, y + 2, fill=p["wood"], ink=p["ink"], width=INK_W)
        c.rect(px - 6 * s, y - h * 0.85, px + 6 * s, y - h * 0.55, fill=p["plaster"], ink=p["ink"], width=1.0)


def gate(c, x, y, rng, p, s=1.0):
    """The shadow gate: a black gate around a glowing passage."""
    ink, st = p["ink"], p["stone"]
    w, h = 200 * s, 200 * s
    c.rect(x - w * 0.32, y - h * 0.8, x + w * 0.32, y + 2, fill=alpha(p["light"], 90))
    c.ellipse(x, y - h * 0.42, w * 0.26, h * 0.34, fill=alpha(p["light"], 120))
    for side in (-1, 1):
        c.rect(x + side * w * 0.4 - 14 * s, y - h * 0.86, x + side * w * 0.4 + 14 * s, y + 2, fill=st, ink=ink, width=INK_W)
        c.ellipse(x + side * w * 0.4, y - h * 0.5, 6 * s, 6 * s, fill=p["light"])
    c.rect(x - w / 2, y - h * 0.9, x + w / 2, y - h * 0.82, fill=st, ink=ink, width=INK_W)
    c.poly([(x - w * 0.58, y - h), (x + w * 0.58, y - h), (x + w * 0.5, y - h * 0.9), (x - w * 0.5, y - h * 0.9)],
           fill=st, ink=ink, width=INK_W)


def throne(c, x, y, rng, p, s=1.0):
    ink, st, gold = p["ink"], p["stone"], p["emblem"]
    for k in range(3):
        c.rect(x - (100 - k * 22) * s, y - (k + 1) * 12 * s, x + (100 - k * 22) * s, y - k * 12 * s + 2,
               fill=shade(st, 0.06 * k), ink=ink, width=INK_W)
    base = y - 36 * s
    c.poly([(x - 30 * s, base), (x - 34 * s, base - 150 * s), (x - 14 * s, base - 130 * s), (x, base - 170 * s),
            (x + 14 * s, base - 130 * s), (x + 34 * s, base - 150 * s), (x + 30 * s, base)], fill=p["accent"], ink=ink, width=INK_W)
    c.rect(x - 44 * s, base - 40 * s, x + 44 * s, base, fill=st, ink=ink, width=INK_W)
    c.line([(x - 44 * s, base - 40 * s), (x + 44 * s, base - 40 * s)], gold, 2.5 * s)
    c.ellipse(x, base - 100 * s, 9 * s, 9 * s, fill=gold, ink=ink, width=1.0)


def magma_rock(c, x, y, rng, p, s=1.0):
    rock(c, x, y, rng, p, s * 1.3)
    for _ in range(2):
        bx = x + rng.uniform(-14, 14) * s
        c.line([(bx, y), (bx + rng.uniform(-8, 8) * s, y - 18 * s), (bx + rng.uniform(-8, 8) * s, y - 34 * s)],
               p["flame"], 2.0 * s)


def hall(c, x, y, rng, p, s=1.0):
    """A wide lacquered hall with red pillars (dojo, keep)."""
    w = 210 * s
    body_h = 70 * s
    c.rect(x - w / 2, y - body_h, x + w / 2, y + 2, fill=p["plaster"], ink=p["ink"], width=INK_W)
    for k in range(6):
        px = x - w / 2 + 6 * s + k * (w - 12 * s) / 5
        c.rect(px - 4 * s, y - body_h, px + 4 * s, y + 2, fill=p["accent"], ink=p["ink"], width=1.0)
    for k in range(5):
        px = x - w / 2 + 6 * s + (k + 0.5) * (w - 12 * s) / 5
        c.rect(px - 12 * s, y - body_h * 0.75, px + 12 * s, y - body_h * 0.3,
               fill=p["light"] if p.get("lit") else shade(p["plaster"], -0.1), ink=p["ink"], width=1.0)
    _roof(c, x, y - body_h, w + 26 * s, 50 * s, p)


def wall(c, x0, x1, y, rng, p, height=92):
    """A compound wall across the module: stone footing, plaster, a tiled coping on top,
    and a post at each end. Block joints repeat every 32 points and the end posts are
    halves, so two walled modules side by side meet in one whole post."""
    st, ink = p["stone"], p["ink"]
    top = y - height
    foot = y - height * 0.42
    c.rect(x0, foot, x1, y + 2, fill=st)
    for row in range(3):
        ry = foot + row * height * 0.14
        c.line([(x0, ry), (x1, ry)], shade(st, -0.25), 1.2)
        for jx in range(int(x0) + (16 if row % 2 else 0), int(x1), 32):
            c.line([(jx, ry), (jx, ry + height * 0.14)], shade(st, -0.25), 1.2)
    c.rect(x0, top + 14, x1, foot, fill=p["plaster"])
    c.line([(x0, foot), (x1, foot)], ink, INK_W)
    for jx in range(int(x0) + 48, int(x1) - 16, 64):
        c.rect(jx - 6, top + 24, jx + 6, top + 32, fill=shade(p["plaster"], -0.45), ink=ink, width=1.0)
    c.rect(x0, top, x1, top + 14, fill=p["roof"])
    c.line([(x0, top), (x1, top)], ink, INK_W)
    c.line([(x0, top + 14), (x1, top + 14)], ink, INK_W)
    for jx in range(int(x0), int(x1), 8):
        c.line([(jx, top + 2), (jx, top + 12)], shade(p["roof"], -0.25), 1.0)
    for edge, inner in ((x0, x0 + 7), (x1, x1 - 7)):
        c.rect(min(edge, inner), top - 4, max(edge, inner), y + 2, fill=p["wood"])
        c.line([(inner, top - 4), (inner, y + 2)], ink, INK_W)
        c.line([(edge, top - 4), (inner, top - 4)], ink, INK_W)


def fence(c, x0, x1, y, rng, p, height=46):
    wood, ink = p["wood"], p["ink"]
    for rail in (0.3, 0.7):
        c.rect(x0, y - height * rail - 3, x1, y - height * rail + 3, fill=wood, ink=ink, width=1.0)
    for jx in range(int(x0) + 16, int(x1), 32):
        c.rect(jx - 4, y - height, jx + 4, y + 2, fill=wood, ink=ink, width=1.2)


# name: (drawer, half width at scale 1: the drawer keeps inside it)
OBJECTS = {
    "pine": (pine, 70), "bamboo": (bamboo, 70), "maple": (maple, 84), "bare": (bare, 90),
    "willow": (willow, 72), "house": (house, 112), "pagoda": (pagoda, 60), "stall": (stall, 80),
    "stone_lantern": (stone_lantern, 24), "torii": (torii, 104), "rock": (rock, 36), "cliff": (cliff, 104),
    "pillar": (pillar, 24), "statue": (statue, 32), "brazier": (brazier, 24), "banner": (banner, 40),
    "reeds": (reeds, 46), "pavilion": (pavilion, 82), "training_posts": (training_posts, 42),
    "gate": (gate, 118), "throne": (throne, 102), "magma_rock": (magma_rock, 48), "hall": (hall, 122),
}
