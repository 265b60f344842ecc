"""Pictures shared by the effect bones of several armatures: flames, sparks, bursts,
slash marks and smoke, all flat shapes in the ink-and-paper palette."""
from __future__ import annotations

import math
import random

from assetlib import style

from .paint import Part, mix, rgba
from .skeleton import Display, Skeleton

EMBER = ((255, 236, 150), (250, 150, 50), (206, 60, 30))       # core, mid, rim of fire
BLACKFIRE = ((120, 70, 170), (44, 26, 60), (14, 8, 20))         # black flame: violet core
GOLDLIGHT = ((255, 248, 210), (250, 210, 100), (220, 150, 40))


def register(sk: Skeleton, name: str, part: Part, ink=True, glow=0.0, scale=1.0) -> Display:
    im, (cx, cy) = part.finish(ink=ink, glow=glow)
    return Display("image", sk.image(name, im), cx * scale, cy * scale)


def flame_shape(p: Part, cx, cy, w, h, colour, lean=0.0, tongues=3, seed=0):
    """A tear-drop flame with licking tongues, base at (cx, cy), pointing up."""
    rnd = random.Random(seed)
    pts = []
    n = 28
    for i in range(n + 1):
        t = i / n
        a = math.pi * t
        x = cx - math.cos(a) * w / 2
        base = math.sin(a) * h * 0.35
        y = cy + base
        pts.append((x, y))
    # upper side: tongues
    top = []
    for i in range(tongues * 2 + 1):
        t = i / (tongues * 2)
        x = cx + w / 2 - w * t
        peak = (i % 2 == 1)
        env = math.sin(math.pi * t) ** 0.7
        y = cy + h * (0.35 + 0.65 * env * (1.0 if peak else 0.55)) * (0.85 + 0.3 * rnd.random())
        top.append((x + lean * (y - cy) / h * w * 0.3, y))
    bottom = [(cx + w / 2 * math.cos(math.pi * (1 - i / 12)), cy - h * 0.12 * math.sin(math.pi * i / 12)) for i in range(13)]
    p.poly(bottom + top, colour)


def flame(sk: Skeleton, name: str, w, h, palette=EMBER, lean=0.0, scale=1.0, seed=0, ink=True) -> Display:
    p = Part(scale, outline=1.5 * scale)
    core, mid, rim = palette
    flame_shape(p, 0, 0, w, h, rim, lean, 3, seed)
    flame_shape(p, 0, h * 0.02, w * 0.72, h * 0.72, mid, lean, 2, seed + 1)
    flame_shape(p, 0, h * 0.04, w * 0.4, h * 0.4, core, lean, 1, seed + 2)
    return register(sk, name, p, ink=ink, scale=scale)


def fireball(sk: Skeleton, name: str, r, palette=EMBER, scale=1.0) -> Display:
    """A round fireball flying along +x, its flames trailing behind."""
    core, mid, rim = palette
    p = Part(scale, outline=1.5 * scale)
    tail = [(r * 0.2, r), (-r * 1.6, r * 0.7), (-r * 1.1, r * 0.25), (-r * 2.3, 0), (-r * 1.1, -r * 0.3),
            (-r * 1.7, -r * 0.75), (r * 0.2, -r)]
    p.poly(tail, rim)
    p.circle(0, 0, r, rim)
    p.circle(r * 0.12, 0, r * 0.74, mid)
    p.poly([(0, r * 0.6), (-r * 1.3, r * 0.3), (-r * 0.8, 0), (-r * 1.4, -r * 0.35), (0, -r * 0.6)], mid)
    p.circle(r * 0.25, 0.05 * r, r * 0.42, core)
    return register(sk, name, p, scale=scale)


def burst(sk: Skeleton, name: str, r, palette=EMBER, points=10, scale=1.0, ink=True, seed=3) -> Display:
    """A spiky impact star."""
    rnd = random.Random(seed)
    core, mid, rim = palette
    p = Part(scale, outline=1.5 * scale)
    for rr, col, k in ((r, rim, 1.0), (r * 0.7, mid, 0.9), (r * 0.38, core, 0.8)):
        pts = []
        for i in range(points * 2):
            a = math.pi * i / points + 0.2
            rad = rr * (1.0 if i % 2 == 0 else 0.48) * (0.85 + 0.3 * rnd.random() * k)
            pts.append((rad * math.cos(a), rad * math.sin(a)))
        p.poly(pts, col)
    return register(sk, name, p, ink=ink, scale=scale)


def ring(sk: Skeleton, name: str, r, width, colour, scale=1.0, squash=1.0) -> Display:
    p = Part(scale, outline=0)
    p.arc_band(0, 0, r, r - width, 0, 360, rgba(colour), steps=72, taper=False)
    im, (cx, cy) = p.finish(ink=False, glow=1.5)
    if squash != 1.0:
        im = im.resize((im.width, max(2, int(im.height * squash))))
    return Display("image", sk.image(name, im), 0, 0)


def smoke(sk: Skeleton, name: str, r, colour=(90, 80, 76, 200), scale=1.0, seed=5) -> Display:
    rnd = random.Random(seed)
    p = Part(scale, outline=1.2 * scale)
    for i in range(5):
        a = 2 * math.pi * i / 5
        p.circle(r * 0.45 * math.cos(a), r * 0.35 * math.sin(a), r * (0.45 + 0.2 * rnd.random()), colour)
    p.circle(0, 0, r * 0.55, mix(colour, (255, 255, 255, colour[3]), 0.2))
    return register(sk, name, p, scale=scale)


def slash(sk: Skeleton, name: str, length, width, colour, scale=1.0) -> Display:
    """A straight brush slash along +x, centred on the origin."""
    p = Part(scale, outline=0)
    L, w = length / 2, width / 2
    p.poly([(-L, 0), (-L * 0.4, w), (L * 0.6, w * 0.6), (L, 0), (L * 0.6, -w * 0.4), (-L * 0.4, -w * 0.8)], rgba(colour))
    p.poly([(-L * 0.8, 0), (-L * 0.3, w * 0.35), (L * 0.7, w * 0.2), (L * 0.9, 0), (-L * 0.3, -w * 0.3)], (255, 255, 255, 255))
    im, (cx, cy) = p.finish(ink=False, glow=2)
    return Display("image", sk.image(name, im), cx * scale, cy * scale)


def droplets(sk: Skeleton, name: str, r, colour, n=9, scale=1.0, seed=7) -> Display:
    rnd = random.Random(seed)
    p = Part(scale, outline=1.2 * scale)
    p.circle(0, 0, r * 0.32, colour)
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.random() * 0.4
        d = r * (0.55 + 0.45 * rnd.random())
        s = r * (0.08 + 0.1 * rnd.random())
        x, y = d * math.cos(a), d * math.sin(a)
        p.capsule((x * 0.45, y * 0.45), (x, y), s * 0.5, s, colour)
    return register(sk, name, p, scale=scale)


def bolt(sk: Skeleton, name: str, length, colour=(200, 230, 255, 255), width=7.0, seed=11, scale=1.0) -> Display:
    """A lightning bolt from the origin straight down `length` points, zig-zagging."""
    rnd = random.Random(seed)
    pts = [(0.0, 0.0)]
    n = 9
    for i in range(1, n + 1):
        pts.append(((rnd.random() - 0.5) * width * 3 if i < n else 0.0, -length * i / n))
    p = Part(scale, outline=0)
    p.line(pts, width, rgba(colour))
    p.line(pts, width * 0.4, (255, 255, 255, 255))
    im, (cx, cy) = p.finish(ink=False, glow=3)
    return Display("image", sk.image(name, im), cx * scale, cy * scale)


def blank_display(sk: Skeleton, name: str, w, h, cx=0.0, cy=0.0) -> Display:
    from .paint import blank
    return Display("image", sk.image(name, blank(int(round(w)), int(round(h)))), cx, cy)


INK = style.INK
