"""The three bosses: serkath (silver snake-blade general) with his screen-crossing snake
wave, ruvel (crimson warlord with a halberd) and dolmir (black-and-gold demon lord with
a halo that turns from calm gold to angry red, and an invisible centre point)."""
from __future__ import annotations

import math

from assetlib import style

from . import effectparts as fx
from . import enemy as en
from .dsl import Move
from .humanoid import Build, Look
from .paint import Part, shade
from .skeleton import Display, Skeleton

INK = style.INK


def _cape(colour, length, width):
    def add(sk, a, kind):
        p = Part(1.0)
        p.poly([(-2, 2), (4, 0), (2, -length * 0.5), (-width * 0.4, -length), (-width, -length * 0.9), (-width * 0.8, -length * 0.4)], colour)
        p.poly([(-width * 0.3, -length * 0.2), (-width * 0.5, -length * 0.9), (-width * 0.7, -length * 0.85)], shade(colour, 0.25))
        im, c = p.finish()
        b = kind.build
        a.bone("cape", "torso", -b.chest * 0.5, b.torso - 3, z=1,
               displays=[Display("image", sk.image(f"{kind.name}_cape.png", im), c[0], c[1])])
    return add


def cape_sway(m: Move, amp=5.0):
    secs = m.duration / 30
    n = max(2, int(secs / 0.2))
    for i in range(n + 1):
        t = secs * i / n
        m.at(t, {"cape": amp * math.sin(2 * math.pi * t / 0.8) + 6})


# ---- serkath ----

def _snake_blade(p: Part):
    steel, edge = (196, 204, 216), (236, 242, 250)
    p.capsule((-12, 0), (0, 0), 2.6, 2.6, (60, 70, 90))
    p.poly([(0, 6), (4, 8), (6, 0), (4, -8), (0, -6)], (150, 160, 180))
    pts_t, pts_b = [], []
    for i in range(13):
        x = 6 + i * 6.5
        y = 2.2 * math.sin(i * 1.1)
        w = 3.4 - i * 0.15
        pts_t.append((x, y + w))
        pts_b.append((x, y - w))
    p.poly(pts_t + [(94, 0)] + pts_b[::-1], steel)
    p.line([(8, 0)] + [(6 + i * 6.5, 2.2 * math.sin(i * 1.1)) for i in range(1, 12)], 0.9, edge)


def _general_head(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    silver = (176, 184, 198, 255)
    p.circle(0, r, r, lk.skin)
    p.poly([(-r * 1.1, r * 0.6), (-r * 0.9, r * 1.8), (0, r * 2.15), (r * 0.95, r * 1.7), (r * 1.15, r * 1.15), (-r * 1.1, r * 1.1)], silver)
    p.poly([(-r * 0.2, r * 2.05), (r * 0.6, r * 2.5), (r * 0.2, r * 2.0)], silver)           # snake crest
    p.poly([(-r * 0.6, r * 1.9), (-r * 1.6, r * 2.4), (-r * 1.1, r * 1.7)], silver)
    p.ellipse(r * 0.58, r * 1.0, 1.8, 1.6, (120, 200, 120, 255))                            # serpent eyes
    p.poly([(r * 0.1, r * 0.4), (r * 1.05, r * 0.65), (r * 0.8, -r * 0.05), (0, 0)], (60, 70, 90, 255))


def _scale_armour(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    for row in range(4):
        for col in range(3):
            x = -b.chest + 5 + col * 7 + (row % 2) * 3
            y = t * 0.3 + row * 6
            p.ellipse(x, y, 3.2, 2.4, (200, 208, 220, 255))


def serkath() -> Skeleton:
    b = Build(feet_y=-84, thigh=40, shin=42, torso=43, head_r=18, upper_arm=25, forearm=24, chest=17, waist=13,
              leg_r=7.5, arm_r=6, hand_r=5.5, foot=14)
    lk = Look(skin=(210, 200, 190, 255), top=(120, 128, 146, 255), sleeve=(150, 158, 176, 255), pants=(70, 78, 100, 255),
              boots=(52, 56, 70, 255), belt=(90, 150, 100, 255), glove=(90, 96, 110, 255),
              replace={"head": _general_head}, extra={"torso": _scale_armour})
    kind = en.Kind("serkath", (140, 180), b, lk, _snake_blade, base={"t": 6, "h": -2, "fu": -20, "fl": -50, "bu": 20, "bl": -40, "A": -40},
                   guard={"t": -6, "fu": -80, "fl": -70, "bu": -30, "A": -95, "x": -3}, stance=15, heavy=1.1, weapon_setup=-90.0,
                   extras=[_cape((60, 90, 80, 255), 80, 34)])
    sk = Skeleton("serkath")
    en.build_body(sk, kind)
    P = en.Poser(kind)
    a1 = en.attack("attack-1", 0.8, [
        (0, P()), (0.3, P(t=-10, fu=40, fl=-40, bu=-40, A=180, back=(-20, 0)), "quadOut"),
        (0.38, P(t=-10, fu=45, fl=-40, bu=-40, A=185, back=(-20, 0))),
        (0.5, P(t=18, fu=-95, fl=-2, bu=50, A=-2, x=12, front=(28, 0)), "quadIn"),
        (0.62, P(t=16, fu=-85, fl=-5, bu=50, A=10, x=12, front=(28, 0))), (0.8, P())], [(0.5, "sound:whip")])
    a2 = en.attack("attack-2", 1.1, [
        (0, P()), (0.35, P(t=-14, h=-10, fu=-175, fl=-5, bu=-150, A=-90, y=6), "quadOut"),
        (0.6, P(t=-14, h=-12, fu=-178, fl=-4, bu=-155, A=-92, y=8)),
        (0.76, P(t=26, h=10, fu=-60, fl=-10, bu=30, A=30, y=-12, x=8, front=(28, 0)), "quadIn"),
        (0.92, P(t=24, fu=-55, fl=-10, bu=30, A=35, y=-12, x=8, front=(28, 0))), (1.1, P())], [(0.76, "sound:wave")])
    return en.finish(sk, kind, en.standard_moves(kind, P, [a1, a2], follow=cape_sway))


def wanshe() -> Skeleton:
    """The snake wave: a body of ten segments undulating along 1000 points, head first
    (+x, the way it flies), about 140 points tall; centred on its origin."""
    sk = Skeleton("serkath-attack2-wanshe")
    a = sk.armature(sk.name)
    a.bone("bounds", "", 0, 0, opacity=0, displays=[fx.blank_display(sk, "wanshe_bounds.png", 1000, 140)])  # box only
    n = 10
    seg = []
    for i in range(n):
        k = i / (n - 1)
        p = Part(1.0)
        h = 26 + 30 * math.sin(math.pi * (0.2 + 0.8 * k))
        p.ellipse(0, 0, 58, h / 2, (150, 220, 210, 200))
        p.ellipse(0, 0, 50, h / 2 - 6, (210, 250, 240, 230))
        p.line([(-40, 0), (40, 0)], 3, (90, 170, 160, 255))
        im, c = p.finish(ink=False, glow=4)
        seg.append(sk.image(f"wanshe_seg{i}.png", im))
    ph = Part(1.0)
    ph.poly([(-30, 30), (30, 26), (64, 6), (70, -4), (30, -26), (-30, -30)], (150, 220, 210, 230))
    ph.poly([(30, 12), (60, 2), (30, -12)], (230, 255, 250, 255))
    ph.circle(20, 12, 5, (255, 80, 60, 255))
    ph.poly([(70, -4), (96, 4), (90, -2), (98, -10)], (255, 120, 100, 255))  # forked tongue
    im, c = ph.finish(ink=False, glow=4)
    head = sk.image("wanshe_head.png", im)
    for i in range(n):
        x = -420 + i * 86
        a.bone(f"seg{i}", "", x, 0, z=i, displays=[Display("image", seg[i])])
    a.bone("head", "", 392, 0, z=n, displays=[Display("image", head, c[0], c[1])])
    m = Move("fly", 0.6, loop=True, easing="sineInOut")
    steps = 6
    for s in range(steps + 1):
        t = 0.6 * s / steps
        pose = {}
        for i in range(n + 1):
            bone = f"seg{i}" if i < n else "head"
            ph_ = 2 * math.pi * (t / 0.6) - i * 0.6
            pose[bone] = {"y": 34 * math.sin(ph_), "r": -18 * math.cos(ph_)}
        m.at(t, pose)
    m.build(a)
    return sk


# ---- ruvel ----

def _halberd(p: Part):
    p.capsule((-70, 0), (60, 0), 2.4, 2.4, (90, 50, 36))
    p.poly([(58, 3), (74, 2), (84, 0), (74, -2), (58, -3)], (206, 206, 214))                      # spike
    p.poly([(48, 2), (52, 22), (62, 18), (64, 2)], (190, 190, 200))                                 # axe blade
    p.poly([(50, -2), (58, -12), (62, -2)], (190, 190, 200))                                        # back hook
    p.poly([(44, 3), (46, -3), (48, -3), (48, 3)], (200, 160, 70))
    p.line([(30, 0), (42, 6), (36, 10)], 2, (180, 40, 36))                                          # tassel


def _warlord_head(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    red = (160, 36, 34, 255)
    p.circle(0, r, r, lk.skin)
    p.poly([(-r * 1.1, r * 0.8), (-r * 0.8, r * 1.85), (0, r * 2.1), (r * 0.9, r * 1.75), (r * 1.1, r * 1.25), (-r * 1.1, r * 1.2)], red)
    p.poly([(r * 0.1, r * 1.9), (r * 0.5, r * 2.6), (r * 0.8, r * 1.7)], style.GOLD)                 # horn-crest
    p.poly([(-r * 0.5, r * 1.9), (-r * 0.9, r * 2.5), (-r * 0.2, r * 2.0)], style.GOLD)
    p.ellipse(r * 0.6, r * 1.0, 1.7, 1.8, INK)
    p.line([(r * 0.25, r * 1.3), (r * 0.95, r * 1.15)], 1.8, INK)
    p.poly([(r * 0.1, r * 0.35), (r * 1.1, r * 0.6), (r * 0.9, -r * 0.2), (-r * 0.1, -r * 0.1)], (60, 34, 30, 255))


def _warlord_torso(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    p.poly([(-b.chest + 1, t * 0.35), (b.chest + 2, t * 0.45), (b.chest, t - 3), (-b.chest + 2, t - 3)], (180, 44, 40, 255))
    p.poly([(-2, t * 0.5), (b.chest - 2, t * 0.55), (b.chest - 3, t - 6), (-1, t - 6)], style.GOLD)
    p.circle(b.chest * 0.35, t * 0.7, 3, (120, 26, 24, 255))


def ruvel() -> Skeleton:
    b = Build(feet_y=-89, thigh=42, shin=44, torso=47, head_r=18, upper_arm=27, forearm=25, chest=19, waist=15,
              leg_r=8.5, arm_r=6.8, hand_r=6, foot=15)
    lk = Look(skin=(206, 160, 130, 255), top=(110, 30, 30, 255), sleeve=(150, 40, 36, 255), pants=(70, 26, 28, 255),
              boots=(40, 26, 24, 255), belt=style.GOLD, glove=(60, 30, 28, 255),
              replace={"head": _warlord_head}, extra={"torso": _warlord_torso})
    kind = en.Kind("ruvel", (150, 190), b, lk, _halberd, base={"t": 6, "h": -2, "fu": -30, "fl": -50, "bu": -20, "bl": -60, "A": -30},
                   guard={"t": -6, "fu": -60, "fl": -80, "bu": -50, "bl": -60, "A": -80, "x": -4}, stance=16, heavy=1.15,
                   weapon_setup=-90.0, extras=[_cape((120, 26, 24, 255), 90, 40)])
    sk = Skeleton("ruvel")
    en.build_body(sk, kind)
    P = en.Poser(kind)
    a1 = en.attack("attack-1", 0.7, [  # thrust
        (0, P()), (0.18, P(t=-6, fu=-40, fl=-90, A=-4, x=-6, back=(-22, 0)), "quadOut"),
        (0.3, P(t=16, fu=-92, fl=-4, bu=-60, A=2, x=14, front=(30, 0)), "quadIn"),
        (0.45, P(t=14, fu=-88, fl=-6, bu=-60, A=4, x=14, front=(30, 0))), (0.7, P())], [(0.3, "sound:halberd")])
    a2 = en.attack("attack-2", 0.8, [  # overhead cleave
        (0, P()), (0.18, P(t=-12, fu=-175, fl=-10, bu=-160, A=-150, back=(-22, 0)), "quadOut"),
        (0.3, P(t=26, h=8, fu=-60, fl=-10, bu=-50, A=40, x=10, y=-8, front=(30, 0)), "quadIn"),
        (0.5, P(t=24, fu=-55, fl=-10, bu=-50, A=45, x=10, y=-8, front=(30, 0))), (0.8, P())], [(0.3, "sound:halberd")])
    a3 = en.attack("attack-3", 0.9, [  # sweeping spin
        (0, P()), (0.15, P(t=-10, fu=60, fl=-30, bu=40, A=190, y=-6, back=(-24, 0)), "quadOut"),
        (0.3, P(t=20, fu=-100, fl=-5, bu=60, A=5, x=12, y=-6, front=(32, 0)), "quadIn"),
        (0.45, P(t=16, fu=-120, fl=-5, bu=60, A=-40, x=12, front=(32, 0))),
        (0.6, P(t=6, fu=-150, fl=-20, A=-100)), (0.9, P())], [(0.3, "sound:halberd")])
    ms = en.standard_moves(kind, P, [a1, a2], follow=None)
    ms.append(a3)
    for m in ms:
        cape_sway(m)
    return en.finish(sk, kind, ms)


# ---- dolmir ----

DOLMIR_CX, DOLMIR_FEET = 60.0, -200.0


def _glaive(p: Part):
    p.capsule((-40, 0), (56, 0), 3.2, 3.2, (40, 30, 40))
    p.poly([(52, 4), (60, 26), (96, 18), (112, 0), (90, -6), (60, -4)], (60, 40, 70))
    p.poly([(60, 4), (66, 18), (94, 12), (104, 2)], (232, 182, 64))
    p.circle(52, 0, 5, (220, 40, 30))


def _demon_head(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    black, gold = (34, 28, 36, 255), style.GOLD
    p.circle(0, r, r, (70, 56, 64, 255))
    p.poly([(-r * 1.1, r * 0.5), (-r * 0.9, r * 1.8), (0, r * 2.1), (r * 0.95, r * 1.7), (r * 1.15, r * 1.1), (-r * 1.1, r * 1.0)], black)
    p.poly([(r * 0.4, r * 1.8), (r * 1.2, r * 2.6), (r * 1.6, r * 3.1), (r * 0.9, r * 2.0)], gold)          # horns
    p.poly([(-r * 0.3, r * 2.0), (-r * 0.6, r * 2.9), (-r * 1.2, r * 3.3), (-r * 0.8, r * 2.1)], gold)
    p.poly([(r * 0.3, r * 1.0), (r * 1.05, r * 1.1), (r * 1.0, r * 0.88), (r * 0.3, r * 0.85)], (255, 70, 40, 255))  # eyes
    p.poly([(r * 0.1, r * 0.5), (r * 1.1, r * 0.7), (r * 0.9, -r * 0.1), (r * 0.5, -r * 0.3), (0, 0)], black)  # mask
    p.poly([(r * 0.5, r * 0.4), (r * 0.7, r * 0.0), (r * 0.9, r * 0.4)], gold)


def _demon_torso(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    gold = style.GOLD
    p.poly([(-b.chest + 2, t * 0.3), (b.chest + 2, t * 0.4), (b.chest, t - 4), (-b.chest + 3, t - 4)], (40, 32, 42, 255))
    p.poly([(0, t * 0.45), (b.chest - 2, t * 0.5), (b.chest - 4, t - 8), (2, t - 8)], gold)
    p.circle(b.chest * 0.4, t * 0.75, 4.5, (220, 40, 30, 255))
    p.poly([(-b.chest - 4, t - 2), (-b.chest + 4, t + 6), (b.chest * 0.2, t), (-b.chest + 2, t - 8)], gold)      # pauldron collar


def _halo(sk, a, kind):
    halo = sk.armature("dolmir-halo")
    pics = []
    for name, outer, inner in (("red", (220, 40, 30, 235), (255, 150, 90, 255)), ("gold", (232, 182, 64, 235), (255, 240, 180, 255))):
        p = Part(1.0, outline=0)
        p.arc_band(0, 0, 42, 34, 0, 360, outer, steps=80, taper=False)
        p.arc_band(0, 0, 39, 36, 0, 360, inner, steps=80, taper=False)
        for k in range(12):
            ang = math.radians(30 * k)
            c, s = math.cos(ang), math.sin(ang)
            p.poly([(42 * c - 3 * s, 42 * s + 3 * c), (54 * c, 54 * s), (42 * c + 3 * s, 42 * s - 3 * c)], outer)
        im, _ = p.finish(ink=False, glow=3)
        pics.append(Display("image", sk.image(f"dolmir_halo_{name}.png", im)))
    halo.bone("ring", displays=pics)
    for i, (name, secs, spin) in enumerate((("angry", 0.8, -90), ("calm", 3.0, 60))):
        m = Move(name, secs, loop=True, easing="linear")
        m.at(0, {"ring": {"d": i, "r": 0, "sx": 1.0, "sy": 1.0}})
        m.at(secs / 2, {"ring": {"r": spin / 2, "sx": 1.06 if i == 0 else 1.02, "sy": 1.06 if i == 0 else 1.02}})
        m.at(secs, {"ring": {"r": spin, "sx": 1.0, "sy": 1.0}})
        m.build(halo)
    b = kind.build
    a.bone("halo", "head", -4, b.head_r * 1.3, z=1, scaleX=0.4, scaleY=1.0, displays=[Display("armature", "dolmir-halo")])


def _centre_point(sk, a, kind):
    # a 4 x 4 transparent picture on the body's centre: the boss's aim point for its skill
    a.bone("centre-point", "", DOLMIR_CX, DOLMIR_FEET + 100, z=0,
           displays=[fx.blank_display(sk, "dolmir_centre_point.png", 4, 4)])


def _skill_fire(sk, a, kind):
    a.bone("skill-fire", "", DOLMIR_CX + 150, DOLMIR_FEET + 4, z=30, display=-1,
           displays=[fx.flame(sk, "dolmir_darkflame.png", 80, 120, fx.BLACKFIRE, seed=4),
                     fx.burst(sk, "dolmir_darkburst.png", 70, fx.BLACKFIRE, 12, ink=False)])


def dolmir() -> Skeleton:
    b = Build(feet_y=DOLMIR_FEET + 7, cx=DOLMIR_CX, thigh=48, shin=50, torso=58, head_r=20, neck=3, upper_arm=32, forearm=30,
              chest=24, waist=18, leg_r=10, arm_r=8, hand_r=7.5, foot=18, stance=6)
    lk = Look(skin=(70, 56, 64, 255), top=(50, 40, 54, 255), sleeve=(40, 32, 44, 255), pants=(36, 28, 38, 255),
              boots=(24, 20, 26, 255), belt=style.GOLD, glove=(30, 24, 32, 255),
              replace={"head": _demon_head}, extra={"torso": _demon_torso})
    kind = en.Kind("dolmir", (170, 210), b, lk, _glaive, base={"t": 6, "h": -2, "fu": -30, "fl": -50, "bu": 20, "bl": -40, "A": -40},
                   guard={"t": -6, "fu": -70, "fl": -70, "bu": -40, "bl": -60, "A": -95, "x": -4}, centre=(DOLMIR_CX, DOLMIR_FEET + 105),
                   stance=20, heavy=1.2, fade_on_death=False, weapon_setup=-90.0,
                   extras=[_cape((24, 18, 28, 255), 120, 60), _halo, _centre_point, _skill_fire])
    sk = Skeleton("dolmir")
    en.build_body(sk, kind)
    P = en.Poser(kind)
    a1 = en.attack("attack-1", 0.7, [
        (0, P()), (0.18, P(t=-10, fu=-170, fl=-20, A=-150, back=(-26, 0)), "quadOut"),
        (0.3, P(t=22, h=6, fu=-65, fl=-10, A=40, x=12, front=(34, 0)), "quadIn"),
        (0.45, P(t=20, fu=-55, fl=-10, A=50, x=12, front=(34, 0))), (0.7, P())], [(0.3, "sound:glaive")])
    a2 = en.attack("attack-2", 0.9, [
        (0, P()), (0.32, P(t=-10, fu=50, fl=-30, bu=-40, A=185, back=(-28, 0)), "quadOut"),
        (0.4, P(t=-10, fu=55, fl=-30, bu=-40, A=188, back=(-28, 0))),
        (0.5, P(t=18, fu=-98, fl=-2, bu=50, A=0, x=16, front=(36, 0)), "quadIn"),
        (0.65, P(t=16, fu=-80, fl=-5, bu=50, A=-15, x=16, front=(36, 0))), (0.9, P())], [(0.5, "sound:glaive")])
    up = P(t=-14, h=-16, fu=-170, fl=-10, bu=-170, bl=-10, A=-95, y=6)
    slam = P(t=30, h=16, fu=-40, fl=-20, bu=-40, bl=-20, A=60, y=-20, front=(30, 0), back=(-30, 0))
    sk1 = en.attack("skill-1", 1.5, [(0, P()), (0.5, up, "quadOut"), (0.85, up), (1.0, slam, "quadIn"), (1.25, slam), (1.5, P())],
                    [(1.0, "sound:skill")])
    sk1.at(0, {"skill-fire": {"d": -1}})
    sk1.at(0.95, {"skill-fire": {"d": 1, "sx": 0.3, "sy": 0.3, "o": 255}})
    sk1.at(1.0, {"skill-fire": {"d": 0, "sx": 1.6, "sy": 0.6, "o": 255}}, ease="backOut")
    sk1.at(1.15, {"skill-fire": {"d": 0, "sx": 2.4, "sy": 1.4, "o": 255}})
    sk1.at(1.45, {"skill-fire": {"d": 0, "sx": 2.8, "sy": 1.8, "o": 0}})
    sk1.at(1.5, {"skill-fire": {"d": -1}})
    ms = en.standard_moves(kind, P, [a1, a2], follow=None)
    ms.append(sk1)
    for m in ms:
        cape_sway(m, 4)
    return en.finish(sk, kind, ms)
