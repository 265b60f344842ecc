"""Effect armatures: "skill" (the full-screen eyes), "skill-fire" (black-flame bursts),
"gold" (the coin), "door" (the exit gate), "hit", "crit-light" and "injured" (the
overlays of the special hit reactions, with a sword-coloured spark child on "e2").

Each has a transparent "bounds" picture centred on its origin, so its content box (and
with it where anchor (0.5, 0.5) puts it) is set on purpose, not by whatever shows first.
"""
from __future__ import annotations

import math

from assetlib import style

from . import effectparts as fx
from . import swords
from .dsl import Move
from .paint import Part, radial, rgba, solid
from .skeleton import Display, Skeleton


def _bounds(sk, a, w, h, name):
    # At opacity 0: the picture only gives the armature its box. Drawn at no opacity it
    # changes no pixel, so the renderer skips it and its sheet is not decoded for it.
    a.bone("bounds", "", 0, 0, z=0, opacity=0, displays=[fx.blank_display(sk, f"{name}_bounds.png", w, h)])


def _img(sk, name, im, x=0.0, y=0.0):
    return Display("image", sk.image(name, im), x, y)


# ---- skill ----

def _eye_parts(sk, prefix, iris, lid, glow):
    p = Part(1.0, outline=3)
    p.poly([(-150, 0)] + [(150 * math.cos(math.pi * (1 - i / 20)), 62 * math.sin(math.pi * i / 20)) for i in range(21)], lid)
    up = p.finish()
    q = Part(1.0, outline=3)
    q.poly([(-150, 0)] + [(150 * math.cos(math.pi * (1 - i / 20)), -62 * math.sin(math.pi * i / 20)) for i in range(21)], lid)
    low = q.finish()
    e = Part(1.0, outline=3)
    e.ellipse(0, 0, 140, 54, (236, 226, 204, 255))
    white = e.finish()
    i_ = Part(1.0, outline=2)
    i_.circle(0, 0, 44, iris)
    i_.circle(0, 0, 34, glow)
    i_.ellipse(0, 0, 9, 32, style.INK)
    i_.circle(12, 14, 6, (255, 255, 255, 255))
    iris_im = i_.finish()
    return [(_img(sk, f"{prefix}_lid_up.png", up[0], up[1][0], up[1][1])),
            (_img(sk, f"{prefix}_lid_low.png", low[0], low[1][0], low[1][1])),
            _img(sk, f"{prefix}_white.png", white[0]), _img(sk, f"{prefix}_iris.png", iris_im[0])]


def skill() -> Skeleton:
    sk = Skeleton("skill")
    a = sk.armature("skill")
    _bounds(sk, a, 800, 480, "skill")
    veil = _img(sk, "skill_veil.png", solid(16, 16, (14, 8, 20, 255)))
    gveil = _img(sk, "skill_veil_gold.png", solid(16, 16, (60, 40, 10, 255)))
    a.bone("veil", "", 0, 0, z=1, display=-1, scaleX=52, scaleY=32, displays=[veil, gveil])
    flames = [fx.flame(sk, f"skill_blackflame{i}.png", 90, 150, fx.BLACKFIRE, seed=20 + i) for i in range(2)]
    for i in range(6):
        ang = -60 + i * 24 if i < 3 else 120 + (i - 3) * 24
        x = 230 * math.cos(math.radians(ang if i < 3 else ang)) * (1 if i < 3 else 1)
        x = (-1 if i >= 3 else 1) * (150 + (i % 3) * 70)
        a.bone(f"flame{i}", "", x, -80 + (i % 3) * 40, z=2, display=-1, displays=flames)
    black = _eye_parts(sk, "skill_eye", (120, 40, 160, 255), (20, 12, 26, 255), (240, 80, 60, 255))
    gold = _eye_parts(sk, "skill_aegor", (200, 150, 40, 255), (40, 30, 20, 255), (255, 236, 150, 255))
    a.bone("white", "", 0, 0, z=3, display=-1, displays=[black[2], gold[2]])
    a.bone("iris", "", 0, 0, z=4, display=-1, displays=[black[3], gold[3]])
    # the lids close over the eye; the setup pose shows nothing, since the opening puts the
    # armature on screen, idle, behind its story texts before the eye plays
    a.bone("lid_up", "", 0, 0, z=5, display=-1, scaleY=0.18, displays=[black[0], gold[0]])
    a.bone("lid_low", "", 0, 0, z=5, display=-1, scaleY=0.18, displays=[black[1], gold[1]])
    ring = fx.ring(sk, "skill_rune_ring.png", 200, 10, (250, 210, 100, 230))
    a.bone("rune", "", 0, 0, z=2, display=-1, displays=[ring])
    rays = fx.burst(sk, "skill_rays.png", 240, fx.GOLDLIGHT, 16, ink=False)
    a.bone("rays", "", 0, 0, z=1, display=-1, displays=[rays])

    def eye(m, d, t_open, t_close, end):
        m.at(0, {"lid_up": {"d": d, "sy": 1 / 0.18, "y": 0}, "lid_low": {"d": d, "sy": 1 / 0.18, "y": 0}})
        m.at(0, {"white": {"d": d, "sy": 0.1, "o": 255}, "iris": {"d": d, "sx": 0.2, "sy": 0.2}})
        m.at(t_open, {"lid_up": {"y": 70}, "lid_low": {"y": -70}, "white": {"sy": 1.0}, "iris": {"sx": 1.0, "sy": 1.0}}, ease="backOut")
        m.at(t_close, {"lid_up": {"y": 70}, "lid_low": {"y": -70}, "white": {"sy": 1.0}, "iris": {"sx": 1.1, "sy": 1.1}})
        m.at(end, {"lid_up": {"y": 0}, "lid_low": {"y": 0}, "white": {"sy": 0.1, "o": 0}, "iris": {"sx": 1.4, "sy": 0.1}})

    m = Move("solbrand-eye", 1.5)
    m.at(0, {"veil": {"d": 0, "o": 0}})
    m.at(0.25, {"veil": {"o": 200}})
    m.at(1.3, {"veil": {"o": 200}})
    m.at(1.5, {"veil": {"o": 0}})
    eye(m, 0, 0.55, 1.15, 1.4)
    for i in range(6):
        t0 = 0.2 + 0.08 * i
        m.at(t0, {f"flame{i}": {"d": i % 2, "sx": 0.2, "sy": 0.2, "o": 255}})
        m.at(t0 + 0.3, {f"flame{i}": {"sx": 1.2, "sy": 1.4}}, ease="backOut")
        m.at(1.2, {f"flame{i}": {"sx": 1.3, "sy": 1.6, "o": 255}})
        m.at(1.45, {f"flame{i}": {"sx": 0.6, "sy": 2.2, "o": 0}})
    m.event(0.55, "sound:eye")
    m.build(a)

    g = Move("aegor-eye", 1.2)
    g.at(0, {"veil": {"d": 1, "o": 0}})
    g.at(0.2, {"veil": {"o": 170}})
    g.at(1.0, {"veil": {"o": 170}})
    g.at(1.2, {"veil": {"o": 0}})
    eye(g, 1, 0.4, 0.9, 1.1)
    g.at(0.2, {"rune": {"d": 0, "sx": 0.3, "sy": 0.3, "o": 0, "r": 0}})
    g.at(0.5, {"rune": {"sx": 1.2, "sy": 1.2, "o": 255, "r": 90}}, ease="quadOut")
    g.at(1.15, {"rune": {"sx": 1.8, "sy": 1.8, "o": 0, "r": 200}})
    g.at(0.35, {"rays": {"d": 0, "sx": 0.2, "sy": 0.2, "o": 0}})
    g.at(0.6, {"rays": {"sx": 1.3, "sy": 1.3, "o": 220, "r": 20}})
    g.at(1.1, {"rays": {"sx": 1.8, "sy": 1.8, "o": 0, "r": 45}})
    g.event(0.4, "sound:eye")
    g.build(a)
    return sk


# ---- skill-fire ----

def skill_fire() -> Skeleton:
    sk = Skeleton("skill-fire")
    a = sk.armature("skill-fire")
    _bounds(sk, a, 160, 220, "skillfire")
    big = [fx.flame(sk, f"skillfire_flame{i}.png", 110, 180, fx.BLACKFIRE, seed=40 + i) for i in range(3)]
    a.bone("pillar", "", 0, -100, z=2, display=-1, displays=big)
    a.bone("tongue_l", "", -40, -100, z=1, display=-1, displays=big)
    a.bone("tongue_r", "", 40, -100, z=1, display=-1, displays=big)
    a.bone("burst", "", 0, -90, z=3, display=-1, displays=[fx.burst(sk, "skillfire_burst.png", 60, fx.BLACKFIRE, 12, ink=False)])
    head = Part(1.0, outline=2)
    dark, mid, core = fx.BLACKFIRE[2], fx.BLACKFIRE[1], fx.BLACKFIRE[0]
    head.poly([(-40, -10), (-10, 24), (30, 30), (60, 10), (40, 4), (62, -6), (30, -14), (0, -24)], mid)
    head.poly([(-10, 24), (-20, 46), (4, 28)], dark)
    head.poly([(10, 28), (14, 52), (24, 30)], dark)
    head.circle(24, 12, 5, (255, 90, 50, 255))
    head.poly([(40, 4), (58, 0), (40, -6)], core)
    hi, hc = head.finish()
    a.bone("dragon", "", 0, -60, z=4, display=-1, displays=[_img(sk, "skillfire_dragon.png", hi, hc[0], hc[1])])

    m = Move("drag", 1.1)
    m.at(0, {"dragon": {"d": 0, "y": -60, "sx": 0.4, "sy": 0.4, "o": 0, "r": 20}})
    m.at(0.2, {"dragon": {"y": 0, "sx": 1.0, "sy": 1.0, "o": 255, "r": -30}}, ease="quadOut")
    m.at(0.5, {"dragon": {"y": 70, "sx": 1.3, "sy": 1.3, "r": -70}})
    m.at(0.65, {"dragon": {"y": 10, "sx": 1.2, "sy": 1.2, "r": 60}}, ease="quadIn")
    m.at(0.8, {"dragon": {"o": 0, "y": -40, "sx": 0.6, "sy": 0.6, "r": 90}})
    m.at(0.81, {"dragon": {"d": -1}})
    m.at(0.6, {"burst": {"d": 0, "sx": 0.4, "sy": 0.4, "o": 255}})
    m.at(0.9, {"burst": {"sx": 2.0, "sy": 1.4, "o": 0, "r": 30}})
    m.at(0.91, {"burst": {"d": -1}})
    m.at(0.62, {"pillar": {"d": 0, "sx": 0.5, "sy": 0.1, "o": 255}})
    m.at(0.8, {"pillar": {"d": 1, "sx": 1.0, "sy": 1.0}}, ease="backOut")
    m.at(1.0, {"pillar": {"d": 2, "sx": 0.8, "sy": 1.1, "o": 120}})
    m.at(1.1, {"pillar": {"sx": 0.4, "sy": 1.2, "o": 0}})
    m.build(a)

    b = Move("blackfire", 0.9)
    for bone, t0, sx in (("pillar", 0.0, 1.0), ("tongue_l", 0.1, 0.6), ("tongue_r", 0.15, 0.6)):
        b.at(t0, {bone: {"d": 0, "sx": sx * 0.4, "sy": 0.1, "o": 255}})
        b.at(t0 + 0.2, {bone: {"d": 1, "sx": sx, "sy": sx * 1.0}}, ease="backOut")
        b.at(t0 + 0.45, {bone: {"d": 2, "sx": sx * 0.9, "sy": sx * 1.15}})
        b.at(min(0.9, t0 + 0.7), {bone: {"d": 0, "sx": sx * 0.5, "sy": sx * 1.3, "o": 0}})
    b.at(0.1, {"burst": {"d": 0, "sx": 0.5, "sy": 0.5, "o": 255}})
    b.at(0.4, {"burst": {"sx": 1.8, "sy": 1.2, "o": 0}})
    b.at(0.41, {"burst": {"d": -1}})
    b.build(a)
    return sk


# ---- gold ----

def gold() -> Skeleton:
    sk = Skeleton("gold")
    a = sk.armature("gold")
    _bounds(sk, a, 28, 28, "gold")
    c = Part(1.0, outline=1.5)
    c.circle(0, 0, 10, (200, 140, 40, 255))
    c.circle(0, 0, 8, style.GOLD)
    c.poly([(-3, 3), (3, 3), (3, -3), (-3, -3)], (200, 140, 40, 255))      # the square hole of a mon
    c.poly([(-1.6, 1.6), (1.6, 1.6), (1.6, -1.6), (-1.6, -1.6)], (250, 236, 190, 255))
    c.line([(-6, 5), (-2, 7.5)], 1.4, (255, 240, 200, 255))
    face = c.finish()[0]
    e = Part(1.0, outline=1.5)
    e.poly([(-2, 10), (2, 10), (2, -10), (-2, -10)], (200, 140, 40, 255))
    edge = e.finish()[0]
    a.bone("coin", "", 0, 0, z=1, displays=[_img(sk, "gold_coin.png", face), _img(sk, "gold_edge.png", edge)])
    a.bone("sparkle", "", 0, 0, z=2, display=-1, displays=[swords.light_picture(sk, "gold", "reedfang", "glint")])
    a.bone("shadow", "", 0, -11, z=0, displays=[_img(sk, "gold_shadow.png", _shadow(18, 5))])

    d = Move("drop", 0.5)
    d.at(0, {"coin": {"y": 70, "r": 0}, "shadow": {"sx": 0.4, "sy": 0.4, "o": 90}})
    d.at(0.25, {"coin": {"y": 0, "r": 200}, "shadow": {"sx": 1.0, "sy": 1.0, "o": 255}}, ease="quadIn")
    d.at(0.36, {"coin": {"y": 14, "r": 300}}, ease="quadOut")
    d.at(0.46, {"coin": {"y": 0, "r": 360}}, ease="quadIn")
    d.at(0.5, {"coin": {"y": 0, "r": 360}, "shadow": {"sx": 1.0, "sy": 1.0}})
    d.build(a)

    n = Move("normal", 0.8, loop=True, easing="linear")
    n.at(0, {"coin": {"d": 0, "sx": 1.0, "y": 0}})
    n.at(0.2, {"coin": {"d": 0, "sx": 0.15, "y": 2}})
    n.at(0.21, {"coin": {"d": 1, "sx": 1.0}})
    n.at(0.38, {"coin": {"d": 0, "sx": -0.15, "y": 2}})
    n.at(0.6, {"coin": {"d": 0, "sx": -1.0, "y": 0}})
    n.at(0.8, {"coin": {"d": 0, "sx": 1.0, "y": 0}})
    n.build(a)

    v = Move("vanish", 0.3)
    v.at(0, {"coin": {"y": 0, "sx": 1.0, "sy": 1.0, "o": 255}, "sparkle": {"d": 0, "sx": 0.3, "sy": 0.3, "o": 255}})
    v.at(0.3, {"coin": {"y": 40, "sx": 0.4, "sy": 0.4, "o": 0}, "sparkle": {"sx": 2.0, "sy": 2.0, "o": 0, "r": 90},
               "shadow": {"o": 0}}, ease="quadOut")
    v.build(a)
    return sk


def _shadow(rx, ry):
    p = Part(1.0, outline=0)
    p.ellipse(0, 0, rx, ry, (27, 20, 16, 90))
    return p.finish(ink=False)[0]


# ---- door ----

def door() -> Skeleton:
    sk = Skeleton("door")
    a = sk.armature("door")
    lacquer, dark = style.LACQUER, style.LACQUER_DARK
    _bounds(sk, a, 170, 230, "door")
    g = Part(1.0, outline=3)
    # posts, the tie beam and the curved top beam of a torii
    for x in (-58, 58):
        g.poly([(x - 7, -115), (x + 7, -115), (x + 5, 78), (x - 5, 78)], lacquer)
        g.poly([(x - 10, -115), (x + 10, -115), (x + 10, -103), (x - 10, -103)], style.INK_SOFT)
    g.poly([(-76, 52), (76, 52), (76, 62), (-76, 62)], lacquer)
    g.poly([(-84, 78), (84, 78), (92, 100), (60, 92), (-60, 92), (-92, 100)], dark)
    g.poly([(-80, 92), (80, 92), (86, 104), (-86, 104)], style.INK_SOFT)
    g.poly([(-8, 62), (8, 62), (8, 78), (-8, 78)], (240, 226, 196, 255))
    gate = g.finish()
    a.bone("gate", "", 0, 0, z=3, displays=[_img(sk, "door_gate.png", gate[0], gate[1][0], gate[1][1])])
    glow = radial(200, [(0.0, (255, 246, 210, 255)), (0.35, (250, 200, 110, 220)), (0.7, (170, 100, 200, 120)), (1.0, (90, 60, 160, 0))], ry=1.5)
    a.bone("portal", "", 0, -20, z=1, scaleX=0.52, scaleY=0.58, displays=[_img(sk, "door_portal.png", glow)])
    swirl = fx.ring(sk, "door_swirl.png", 50, 6, (255, 236, 170, 200))
    a.bone("swirl", "", 0, -20, z=2, scaleX=0.9, scaleY=1.4, displays=[swirl])
    lantern = Part(1.0, outline=2)
    lantern.ellipse(0, 0, 7, 10, (250, 220, 140, 255))
    lantern.poly([(-5, 9), (5, 9), (4, 13), (-4, 13)], style.INK_SOFT)
    lantern.poly([(-5, -9), (5, -9), (4, -13), (-4, -13)], style.INK_SOFT)
    li = lantern.finish()
    for side, x in (("l", -58), ("r", 58)):
        a.bone(f"lantern_{side}", "gate", x, 34, z=4, displays=[_img(sk, f"door_lantern.png", li[0], 0, 0)])
    m = Move("glow", 1.6, loop=True)
    m.at(0, {"portal": {"sx": 1.0, "sy": 1.0, "o": 220}, "swirl": {"r": 0, "o": 200}, "lantern_l": {"o": 255}, "lantern_r": {"o": 200}})
    m.at(0.8, {"portal": {"sx": 1.08, "sy": 1.05, "o": 255}, "swirl": {"r": 180, "o": 255}, "lantern_l": {"o": 190}, "lantern_r": {"o": 255}})
    m.at(1.6, {"portal": {"sx": 1.0, "sy": 1.0, "o": 220}, "swirl": {"r": 360, "o": 200}, "lantern_l": {"o": 255}, "lantern_r": {"o": 200}})
    m.build(a)
    return sk


# ---- hit and crit-light ----

def hit() -> Skeleton:
    sk = Skeleton("hit")
    a = sk.armature("hit")
    _bounds(sk, a, 120, 120, "hit")
    white = ((255, 255, 255), (255, 236, 170), (250, 170, 60))
    red = ((255, 200, 180), (230, 60, 40), (150, 20, 20))
    a.bone("flash", "", 0, 0, z=2, display=-1, displays=[fx.burst(sk, "hit_flash.png", 34, white, 8, ink=False),
                                                           fx.burst(sk, "hit_crit.png", 52, red, 10)])
    a.bone("slash", "", 0, 0, z=3, display=-1, rotation=-30, displays=[fx.slash(sk, "hit_slash.png", 110, 12, (255, 220, 120, 255))])
    a.bone("slash2", "", 0, 0, z=3, display=-1, rotation=40, displays=[fx.slash(sk, "hit_slash.png", 110, 12, (255, 220, 120, 255))])
    a.bone("blood", "", 0, 0, z=1, display=-1, displays=[fx.droplets(sk, "hit_blood.png", 40, (170, 24, 24, 255))])

    g = Move("general-hit", 0.25)
    g.at(0, {"flash": {"d": 0, "sx": 0.4, "sy": 0.4, "o": 255, "r": 0}, "slash": {"d": 0, "sx": 0.2, "o": 255}})
    g.at(0.1, {"flash": {"sx": 1.0, "sy": 1.0, "r": 20}, "slash": {"sx": 1.0}}, ease="quadOut")
    g.at(0.25, {"flash": {"sx": 1.2, "sy": 1.2, "o": 0, "r": 30}, "slash": {"sx": 1.1, "sy": 0.3, "o": 0}})
    g.build(a)

    c = Move("crit-hit", 0.35)
    c.at(0, {"flash": {"d": 1, "sx": 0.3, "sy": 0.3, "o": 255}, "slash": {"d": 0, "sx": 0.2, "sy": 1.4, "o": 255},
             "slash2": {"d": 0, "sx": 0.2, "sy": 1.4, "o": 255}})
    c.at(0.12, {"flash": {"sx": 1.3, "sy": 1.3, "r": 25}, "slash": {"sx": 1.3}, "slash2": {"sx": 1.3}}, ease="backOut")
    c.at(0.35, {"flash": {"sx": 1.6, "sy": 1.6, "o": 0, "r": 40}, "slash": {"sx": 1.4, "sy": 0.3, "o": 0},
                "slash2": {"sx": 1.4, "sy": 0.3, "o": 0}})
    c.build(a)

    b = Move("blood3", 0.4)
    b.at(0, {"blood": {"d": 0, "sx": 0.3, "sy": 0.3, "o": 255, "y": 0}})
    b.at(0.15, {"blood": {"sx": 1.1, "sy": 1.1, "y": 6}}, ease="quadOut")
    b.at(0.4, {"blood": {"sx": 1.3, "sy": 1.2, "o": 0, "y": -10}})
    b.build(a)
    return sk


def crit_light() -> Skeleton:
    """A quick, pale wash over the whole screen: it marks the blow without hiding the HUD
    or the fight behind it (the flash can come several times a second in a good combo)."""
    sk = Skeleton("crit-light")
    a = sk.armature("crit-light")
    _bounds(sk, a, 800, 480, "critlight")
    flash = radial(256, [(0.0, (255, 250, 230, 110)), (0.4, (255, 232, 180, 70)), (0.8, (250, 180, 90, 24)),
                         (1.0, (250, 160, 70, 0))])
    a.bone("flash", "", 0, 0, z=1, display=-1, scaleX=3.6, scaleY=2.4, displays=[_img(sk, "critlight_flash.png", flash)])
    rays = fx.burst(sk, "critlight_rays.png", 200, ((255, 255, 255), (255, 240, 200), (255, 220, 150)), 18, ink=False)
    a.bone("rays", "", 0, 0, z=2, display=-1, displays=[rays])
    m = Move("crit-light", 0.18)
    m.at(0, {"flash": {"d": 0, "sx": 0.7, "sy": 0.7, "o": 120}, "rays": {"d": 0, "sx": 0.4, "sy": 0.4, "o": 50, "r": 0}})
    m.at(0.05, {"flash": {"sx": 1.0, "sy": 1.0, "o": 90}, "rays": {"sx": 0.9, "sy": 0.9, "o": 36, "r": 8}}, ease="quadOut")
    m.at(0.18, {"flash": {"sx": 1.1, "sy": 1.1, "o": 0}, "rays": {"sx": 1.3, "sy": 1.3, "o": 0, "r": 14}})
    m.build(a)
    return sk


# ---- injured ----

def injured() -> Skeleton:
    """Overlays on an enemy's centre: "jifei" (launched), "ranshao" (burning) and "leipi"
    (struck from above; the game places this one 100 points above the centre)."""
    sk = Skeleton("injured")
    a = sk.armature("injured")
    _bounds(sk, a, 100, 140, "injured")
    spark = sk.armature("injured-spark")
    spark.bone("spark", displays=[_spark(sk, s) for s in swords.ORDER])
    for i, s in enumerate(swords.ORDER):
        m = Move(s, 0.3)
        m.at(0, {"spark": {"d": i, "sx": 0.3, "sy": 0.3, "o": 255, "r": 0}})
        m.at(0.1, {"spark": {"sx": 1.1, "sy": 1.1, "r": 30}}, ease="quadOut")
        m.at(0.3, {"spark": {"sx": 1.3, "sy": 1.3, "o": 0, "r": 45}})
        m.build(spark)
    a.bone("e2", "", 10, 10, z=5, display=-1, displays=[Display("armature", "injured-spark")])
    fl = [fx.flame(sk, f"injured_flame{i}.png", 40, 64, seed=60 + i) for i in range(3)]
    for i, (x, y) in enumerate(((-18, -60), (14, -40), (-4, -10), (20, 10), (-20, 20))):
        a.bone(f"fire{i}", "", x, y, z=2 + i % 2, display=-1, displays=fl)
    a.bone("smoke", "", 0, 20, z=1, display=-1, displays=[fx.smoke(sk, "injured_smoke.png", 30)])
    a.bone("streak", "", 30, 0, z=1, display=-1, displays=[fx.slash(sk, "injured_streak.png", 140, 30, (250, 240, 220, 200))])
    a.bone("stars", "", 0, 70, z=4, display=-1, displays=[fx.burst(sk, "injured_stars.png", 22, ((255, 250, 200), (250, 220, 90), (230, 160, 40)), 5)])
    a.bone("bolt", "", 0, 200, z=3, display=-1, displays=[fx.bolt(sk, "injured_bolt.png", 300, seed=3)])
    a.bone("zap", "", 0, -40, z=4, display=-1, displays=[fx.burst(sk, "injured_zap.png", 46, ((255, 255, 255), (200, 230, 255), (90, 150, 255)), 9, ink=False)])
    a.bone("scorch", "", 0, -170, z=0, display=-1, displays=[_img(sk, "injured_scorch.png", _shadow(40, 9))])

    def spark_keys(m):
        m.at(0, {"e2": {"d": 0}})
        m.at(0.3, {"e2": {"d": 0}})
        m.at(0.31, {"e2": {"d": -1}})

    j = Move("jifei", 1.0)
    spark_keys(j)
    j.at(0, {"streak": {"d": 0, "sx": 0.3, "o": 255}})
    j.at(0.15, {"streak": {"sx": 1.2, "o": 230}}, ease="quadOut")
    j.at(0.7, {"streak": {"sx": 0.6, "o": 0}})
    j.at(0.71, {"streak": {"d": -1}})
    j.at(0.6, {"stars": {"d": 0, "y": 20, "o": 0}})
    j.at(0.72, {"stars": {"y": 0, "o": 255, "r": 0}})
    j.at(1.0, {"stars": {"y": 0, "o": 0, "r": 180}})
    j.build(a)

    r = Move("ranshao", 0.9)
    spark_keys(r)
    for i in range(5):
        t0 = 0.04 * i
        r.at(t0, {f"fire{i}": {"d": i % 3, "sx": 0.2, "sy": 0.2, "o": 255}})
        r.at(t0 + 0.15, {f"fire{i}": {"sx": 1.0, "sy": 1.1}}, ease="backOut")
        for k in range(1, 5):
            r.at(t0 + 0.15 + k * 0.12, {f"fire{i}": {"d": (i + k) % 3, "sx": 1.0 - 0.05 * k, "sy": 1.1 + 0.05 * (k % 2)}})
        r.at(0.9, {f"fire{i}": {"sx": 0.4, "sy": 1.4, "o": 0}})
    r.at(0.5, {"smoke": {"d": 0, "sx": 0.5, "sy": 0.5, "o": 200, "y": 20}})
    r.at(0.9, {"smoke": {"sx": 1.4, "sy": 1.4, "o": 0, "y": 70}})
    r.build(a)

    lp = Move("leipi", 0.8)
    spark_keys(lp)
    for k, t in enumerate((0.0, 0.06, 0.12, 0.18, 0.24)):
        lp.at(t, {"bolt": {"d": 0, "sx": 1.0 if k % 2 == 0 else -1.0, "o": 255}}, ease="step")
    lp.at(0.34, {"bolt": {"o": 0}})
    lp.at(0.35, {"bolt": {"d": -1}})
    lp.at(0.02, {"zap": {"d": 0, "sx": 0.4, "sy": 0.4, "o": 255}})
    lp.at(0.2, {"zap": {"sx": 1.4, "sy": 1.4, "o": 0, "r": 40}})
    lp.at(0.21, {"zap": {"d": -1}})
    lp.at(0.05, {"scorch": {"d": 0, "o": 255}})
    lp.at(0.8, {"scorch": {"o": 0}})
    lp.at(0.3, {"smoke": {"d": 0, "y": -150, "sx": 0.6, "sy": 0.4, "o": 180}})
    lp.at(0.8, {"smoke": {"y": -120, "sx": 1.6, "sy": 0.8, "o": 0}})
    lp.build(a)
    return sk


def _spark(sk, sword):
    core, rim = swords.COLOURS[sword][4], swords.COLOURS[sword][5]
    d = fx.burst(sk, f"injured_spark_{sword}.png", 26, (core, rim, rim), 7, ink=False)
    return d
