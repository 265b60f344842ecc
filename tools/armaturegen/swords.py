"""The three swords and their light, in sword order: 0 reedfang (slim green-bronze blade),
1 voltwing (electric blue, winged guard), 2 duskhilt (dark violet greatsword).

A sword picture points along +x with the grip's centre on the bone's origin, so a bone's
rotation is the blade's direction. Child armatures hold one movement per sword, by index.
"""
from __future__ import annotations

import math

from .dsl import Move
from .paint import Part, mix, rgba
from .skeleton import Display, Skeleton

ORDER = ("reedfang", "voltwing", "duskhilt")

# blade, edge highlight, guard, grip, light core, light rim
COLOURS = {
    "reedfang": ((122, 150, 92), (206, 222, 160), (176, 128, 58), (70, 44, 30), (214, 240, 170), (96, 160, 84)),
    "voltwing": ((84, 150, 230), (200, 236, 255), (230, 220, 120), (34, 40, 70), (220, 248, 255), (60, 150, 255)),
    "duskhilt": ((84, 52, 118), (176, 132, 220), (40, 30, 48), (30, 22, 34), (230, 196, 255), (150, 70, 220)),
}

LENGTH = {"reedfang": 62.0, "voltwing": 66.0, "duskhilt": 78.0}


def _grip(p, c, length=11.0, r=2.2):
    p.capsule((-length, 0), (0, 0), r, r, c)
    for i in range(3):
        x = -length + 2.5 + i * 3.2
        p.line([(x, -r), (x + 1.6, r)], 0.8, mix(c, (0, 0, 0), 0.4))


def draw_reedfang(p: Part):
    blade, edge, guard, grip, *_ = COLOURS["reedfang"]
    L = LENGTH["reedfang"]
    _grip(p, grip)
    p.ellipse(2, 0, 2.2, 5.2, guard)
    # a slim blade with a slight curve, like a river reed
    pts_top = [(4 + t * (L - 4), 2.1 - 2.4 * t * t + 1.6 * math.sin(math.pi * t) * 0.6) for t in (i / 10 for i in range(11))]
    pts_bot = [(4 + t * (L - 6), -1.9 - 2.4 * t * t + 1.6 * math.sin(math.pi * t) * 0.6) for t in (i / 10 for i in range(11))]
    p.poly(pts_top + [(L + 1, -2.6)] + pts_bot[::-1], blade)
    p.line([(6, 0.8), (L * 0.8, -0.9)], 0.9, edge)


def draw_voltwing(p: Part):
    blade, edge, guard, grip, *_ = COLOURS["voltwing"]
    L = LENGTH["voltwing"]
    _grip(p, grip)
    # winged guard
    p.poly([(1, 0), (-3, 8), (4, 4.5), (6, 0), (4, -4.5), (-3, -8)], guard)
    p.poly([(5, 3.4), (L - 8, 2.8), (L + 2, 0), (L - 8, -2.8), (5, -3.4)], blade)
    # lightning fuller
    zig = [(8, 0.2), (16, 1.6), (22, -1.2), (31, 1.4), (38, -1.0), (47, 1.2), (54, 0)]
    p.line(zig, 1.1, edge)


def draw_duskhilt(p: Part):
    blade, edge, guard, grip, *_ = COLOURS["duskhilt"]
    L = LENGTH["duskhilt"]
    _grip(p, grip, 14.0, 2.6)
    p.circle(-14.5, 0, 3.2, (150, 70, 220))
    p.poly([(0, 2), (3, 9), (7, 9), (6, 0), (7, -9), (3, -9), (0, -2)], guard)
    p.poly([(6, 5.6), (L - 12, 5.2), (L + 2, 0), (L - 12, -5.2), (6, -5.6)], blade)
    p.line([(9, 0), (L - 10, 0)], 1.2, mix(blade, (20, 10, 30), 0.5))
    for i in range(4):
        x = 16 + i * 14
        p.line([(x, 2.6), (x + 3, 0.6), (x, -1.4)], 1.0, edge)


DRAW = {"reedfang": draw_reedfang, "voltwing": draw_voltwing, "duskhilt": draw_duskhilt}


def sword_picture(sk: Skeleton, prefix: str, sword: str, scale: float = 1.0) -> Display:
    p = Part(scale, outline=max(1.0, 1.4 * scale))
    DRAW[sword](p)
    im, (cx, cy) = p.finish()
    name = sk.image(f"{prefix}_{sword}.png", im)
    return Display("image", name, cx * scale, cy * scale)


def sword_armature(sk: Skeleton, name: str, prefix: str, scale: float = 1.0, glint: bool = False):
    """A child armature showing one sword per movement, in sword order."""
    a = sk.armature(name)
    a.bone("blade", displays=[sword_picture(sk, prefix, s, scale) for s in ORDER])
    if glint:
        a.bone("glint", "blade", z=1, display=-1, displays=[light_picture(sk, prefix, s, "glint", scale) for s in ORDER])
    for i, s in enumerate(ORDER):
        m = Move(s, 1.6 if glint else 0.2, loop=True)
        m.at(0, {"blade": {"d": i}})
        if glint:
            L = LENGTH[s] * scale
            m.at(0, {"glint": {"d": i, "x": 4 * scale, "sx": 0.3, "sy": 0.3, "o": 0}})
            m.at(0.9, {"glint": {"d": i, "x": 4 * scale, "sx": 0.3, "sy": 0.3, "o": 0}})
            m.at(1.15, {"glint": {"x": L * 0.55, "sx": 1.0, "sy": 1.0, "o": 255, "r": 45}})
            m.at(1.4, {"glint": {"x": L * 0.95, "sx": 0.3, "sy": 0.3, "o": 0, "r": 90}})
        m.build(a)
    return a


# ---- light: the trail and glow a swing leaves, coloured by sword ----

def light_picture(sk: Skeleton, prefix: str, sword: str, shape: str, scale: float = 1.0) -> Display:
    core, rim = rgba(COLOURS[sword][4]), rgba(COLOURS[sword][5])
    p = Part(scale, outline=0)
    if shape == "arc":  # a crescent slash around the origin, from behind-up to front-down
        p.arc_band(0, 0, 58, 40, 150, -40, rgba(rim, 200), steps=48)
        p.arc_band(0, 0, 56, 47, 140, -30, rgba(core, 255), steps=48)
    elif shape == "streak":  # a straight thrust trail along +x ending at the origin's front
        p.poly([(-50, 0), (0, 7), (40, 2.5), (46, 0), (40, -2.5), (0, -7)], rgba(rim, 190))
        p.poly([(-40, 0), (0, 3.4), (40, 1), (44, 0), (40, -1), (0, -3.4)], rgba(core, 255))
    elif shape == "wave":  # a tall crescent that travels forward (guardian strikes)
        p.arc_band(-40, 0, 60, 34, 62, -62, rgba(rim, 210), steps=40)
        p.arc_band(-40, 0, 57, 44, 55, -55, rgba(core, 255), steps=40)
    elif shape == "glint":  # a four-point star
        for a in (0, 90):
            r = math.radians(a)
            c, s_ = math.cos(r), math.sin(r)
            p.poly([(12 * c, 12 * s_), (1.6 * -s_, 1.6 * c), (-12 * c, -12 * s_), (-1.6 * -s_, -1.6 * c)], core)
        p.circle(0, 0, 2.4, (255, 255, 255, 255))
    elif shape == "ring":  # a flat shock ring on the ground
        p.ellipse(0, 0, 60, 12, rgba(rim, 170))
        p.ellipse(0, 0, 48, 8, rgba(core, 0))
    im, (cx, cy) = p.finish(ink=False, glow=2.5)
    if shape == "ring":
        im = _ring_hole(im)
    name = sk.image(f"{prefix}_light_{shape}_{sword}.png", im)
    return Display("image", name, cx * scale, cy * scale)


def _ring_hole(im):
    from PIL import ImageDraw
    mask = im.getchannel("A")
    d = ImageDraw.Draw(mask)
    w, h = im.size
    d.ellipse([w * 0.18, h * 0.3, w * 0.82, h * 0.7], fill=0)
    out = im.copy()
    out.putalpha(mask)
    return out


def light_armature(sk: Skeleton, name: str, prefix: str, shape: str, scale: float = 1.0):
    """A child armature whose movement i shows the light of sword i, gently flickering."""
    a = sk.armature(name)
    a.bone("light", displays=[light_picture(sk, prefix, s, shape, scale) for s in ORDER])
    for i, s in enumerate(ORDER):
        m = Move(s, 0.4, loop=True)
        m.at(0, {"light": {"d": i, "sx": 1.0, "sy": 1.0}})
        m.at(0.2, {"light": {"sx": 1.04, "sy": 0.96}})
        m.at(0.4, {"light": {"sx": 1.0, "sy": 1.0}})
        m.build(a)
    return a
