"""The five foot soldiers: fenwa (brown bandit, club), falwoodshangren (green hooded
kunai thrower), sishi (grey armoured swordsman with shield), gravik (bronze brute with a
hammer) and nocta (purple kunoichi with a spinning blade).

Each attack lands its blow on the hit-test time of the enemy attack table and lasts past
the last one, so the hit is seen before the return to idle cancels what is left.
"""
from __future__ import annotations

import math

from assetlib import style

from . import enemy as en
from .humanoid import Build, Look
from .paint import Part, mix, shade
from .skeleton import Skeleton

INK = style.INK


# ---- fenwa ----

def _club(p: Part):
    wood, iron = (120, 78, 44), (90, 90, 96)
    p.capsule((-8, 0), (6, 0), 2.4, 2.6, (70, 46, 30))
    p.capsule((6, 0), (40, 0), 3.2, 6.0, wood)
    for x in (18, 30):
        p.poly([(x, 5.2), (x + 3, 5.6), (x + 3, -5.6), (x, -5.2)], iron)
    p.circle(38, 4, 1.2, iron)


def _bandit_head(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    p.circle(0, r, r, lk.skin)
    p.poly([(-r, r * 1.1), (-r * 0.5, r * 2.0), (r * 0.6, r * 2.0), (r, r * 1.3), (-r * 1.1, r * 1.0)], (110, 40, 32, 255))
    p.poly([(-r, r * 1.4), (-r * 1.9, r * 1.0), (-r * 1.7, r * 0.6), (-r * 0.9, r * 1.1)], (110, 40, 32, 255))
    p.ellipse(r * 0.5, r * 1.02, 1.5, 2.0, INK)
    p.line([(r * 0.25, r * 1.35), (r * 0.8, r * 1.25)], 1.4, INK)                 # scowl
    p.poly([(-r * 0.2, r * 0.2), (r * 0.95, r * 0.55), (r * 0.7, -r * 0.1), (0, -r * 0.05)], (70, 48, 34, 255))  # beard


def _vest(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    p.poly([(-b.chest + 1, t * 0.2), (-2, t * 0.25), (-1, t - 2), (-b.chest + 2, t - 4)], (92, 58, 34, 255))
    p.poly([(3, t * 0.25), (b.chest, t * 0.3), (b.chest - 1, t - 4), (4, t - 2)], (92, 58, 34, 255))


def fenwa() -> Skeleton:
    b = Build(feet_y=-60, thigh=27, shin=29, torso=33, head_r=14, upper_arm=17, forearm=16, chest=13, waist=11,
              leg_r=6.2, arm_r=5.0, hand_r=4.8)
    lk = Look(skin=(214, 160, 116, 255), top=(196, 160, 104, 255), sleeve=(196, 160, 104, 255), pants=(96, 70, 48, 255),
              boots=(60, 42, 30, 255), belt=(60, 42, 30, 255), replace={"head": _bandit_head}, extra={"torso": _vest})
    kind = en.Kind("fenwa", (90, 130), b, lk, _club, base={"t": 8, "h": -2, "fu": -20, "fl": -50, "bu": 20, "bl": -40, "A": -55},
                   guard={"t": -6, "fu": -70, "fl": -70, "bu": -30, "A": -95, "x": -3})
    sk = Skeleton("fenwa")
    en.build_body(sk, kind)
    P = en.Poser(kind)
    a1 = en.attack("attack-1", 0.6, [
        (0, P()), (0.18, P(t=-10, fu=-170, fl=-30, A=-160, back=(-16, 0)), "quadOut"),
        (0.3, P(t=22, h=8, fu=-60, fl=-10, A=40, x=6, front=(20, 0)), "quadIn"),
        (0.42, P(t=20, fu=-50, fl=-10, A=50, x=6, front=(20, 0))), (0.6, P())], [(0.3, "sound:club")])
    a2 = en.attack("attack-2", 0.6, [
        (0, P()), (0.18, P(t=-8, fu=40, fl=-40, bu=-40, A=170, back=(-18, 0)), "quadOut"),
        (0.3, P(t=14, fu=-95, fl=-5, bu=50, A=0, x=8, front=(22, 0)), "quadIn"),
        (0.42, P(t=18, fu=-70, fl=-5, bu=50, A=-20, x=8, front=(22, 0))), (0.6, P())], [(0.3, "sound:club")])
    return en.finish(sk, kind, en.standard_moves(kind, P, [a1, a2]))


# ---- falwoodshangren ----

def _kunai(p: Part):
    p.capsule((-6, 0), (1, 0), 1.6, 1.6, (60, 50, 40))
    p.circle(-8, 0, 2.4, (150, 150, 150))
    p.circle(-8, 0, 1.0, (60, 50, 40))
    p.poly([(2, 2.8), (16, 0), (2, -2.8)], (190, 196, 204))


def _hood(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    hood = (60, 104, 62, 255)
    p.poly([(-r * 1.15, r * 0.2), (-r * 1.2, r * 1.3), (-r * 0.4, r * 2.15), (r * 0.7, r * 2.0), (r * 1.1, r * 1.2),
            (r * 0.95, r * 0.2)], hood)
    p.ellipse(r * 0.35, r * 0.95, r * 0.62, r * 0.62, (40, 44, 36, 255))          # shadowed face
    p.ellipse(r * 0.6, r * 1.02, 1.8, 1.3, (240, 230, 140, 255))                  # glinting eye
    p.poly([(r * 0.0, r * 0.4), (r * 1.0, r * 0.55), (r * 0.9, r * 0.1), (0, 0)], (44, 70, 46, 255))  # face cloth


def _cloak(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    p.poly([(-b.chest - 1, t), (-b.chest - 4, 2), (-b.chest + 4, -6), (-2, t - 6)], (52, 90, 56, 255))
    p.line([(-b.chest + 3, t - 3), (b.waist, 5)], 2.0, (110, 80, 50, 255))
    for i in range(3):
        p.poly([(-b.chest + 4 + i * 4, t - 8 - i * 7), (-b.chest + 7 + i * 4, t - 8 - i * 7), (-b.chest + 6 + i * 4, t - 13 - i * 7)], (200, 200, 206, 255))


def falwood() -> Skeleton:
    b = Build(feet_y=-60, thigh=28, shin=30, torso=31, head_r=14, upper_arm=17, forearm=16, chest=11, waist=9,
              leg_r=5.4, arm_r=4.2)
    lk = Look(skin=(214, 176, 136, 255), top=(74, 122, 74, 255), sleeve=(74, 122, 74, 255), pants=(60, 66, 50, 255),
              boots=(70, 54, 38, 255), belt=(110, 80, 50, 255), replace={"head": _hood}, extra={"torso": _cloak})
    kind = en.Kind("falwoodshangren", (90, 130), b, lk, _kunai, base={"t": 6, "h": -2, "fu": -30, "fl": -60, "bu": 30, "bl": -50, "A": -20},
                   guard={"t": -8, "fu": -80, "fl": -90, "bu": -60, "bl": -80, "A": -100, "x": -3}, stance=12)
    sk = Skeleton("falwoodshangren")
    en.build_body(sk, kind)
    P = en.Poser(kind)

    def throw(t0):
        return [(t0 - 0.08 if t0 > 0.08 else 0.02, P(t=-10, fu=60, fl=-70, A=120, back=(-18, 0)), "quadOut"),
                (t0 + 0.05, P(t=16, h=4, fu=-95, fl=-5, bu=40, A=0, front=(22, 0)), "quadOut"),
                (t0 + 0.051, {"weapon": {"d": -1}}), (t0 + 0.25, {"weapon": {"d": 0}})]

    a1 = en.attack("attack-1", 0.5, [(0, P())] + throw(0.02) + [(0.3, P(t=12, fu=-80, fl=-10, A=-10)), (0.5, P())],
                   [(0.05, "sound:throw")])
    a2 = en.attack("attack-2", 0.9, [(0, P())] + throw(0.02) + [(0.3, P(t=6, fu=-40, fl=-60, A=-20))] + throw(0.5)
                   + [(0.7, P(t=12, fu=-80, fl=-10, A=-10)), (0.9, P())], [(0.05, "sound:throw"), (0.55, "sound:throw")])
    return en.finish(sk, kind, en.standard_moves(kind, P, [a1, a2]))


# ---- sishi ----

def _sword(p: Part):
    p.capsule((-9, 0), (0, 0), 2.2, 2.2, (50, 40, 36))
    p.poly([(1, 7), (4, 7), (4, -7), (1, -7)], (150, 150, 160))
    p.poly([(4, 3.2), (46, 2.8), (52, 0), (46, -2.8), (4, -3.2)], (200, 206, 214))
    p.line([(6, 0), (44, 0)], 0.9, (150, 156, 166))


def _shield(p: Part):
    p.poly([(-6, 18), (10, 20), (13, 0), (8, -20), (-6, -18), (-9, 0)], (120, 124, 134))
    p.poly([(-3, 14), (8, 15), (10, 0), (6, -15), (-3, -14), (-5, 0)], (158, 162, 172))
    p.circle(3, 0, 3.4, (200, 176, 100))


def _helm(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    steel = (140, 144, 154, 255)
    p.circle(0, r, r, lk.skin)
    p.poly([(-r * 1.05, r * 0.7), (-r * 0.8, r * 1.8), (0, r * 2.1), (r * 0.9, r * 1.7), (r * 1.1, r * 1.2), (-r * 1.05, r * 1.15)], steel)
    p.poly([(r * 0.2, r * 1.2), (r * 1.15, r * 1.22), (r * 1.1, r * 0.4), (r * 0.5, r * 0.3)], (120, 124, 134, 255))  # visor
    p.line([(r * 0.4, r * 0.95), (r * 1.05, r * 0.95)], 1.6, INK)
    p.poly([(-r * 0.3, r * 2.0), (r * 0.2, r * 2.05), (-r * 0.6, r * 2.35), (-r * 1.3, r * 2.15)], (150, 40, 36, 255))  # plume


def _cuirass(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    p.poly([(-b.chest + 1, t * 0.35), (b.chest + 1, t * 0.45), (b.chest - 1, t - 3), (-b.chest + 2, t - 3)], (150, 154, 164, 255))
    p.line([(-b.chest + 3, t * 0.65), (b.chest - 1, t * 0.72)], 1.2, (110, 114, 124, 255))


def sishi() -> Skeleton:
    b = Build(feet_y=-65, thigh=30, shin=32, torso=32, head_r=15, upper_arm=19, forearm=18, chest=13.5, waist=11,
              leg_r=6.4, arm_r=5.0)
    steel = (118, 122, 132, 255)
    lk = Look(skin=(222, 182, 146, 255), top=(86, 90, 100, 255), sleeve=steel, pants=(70, 74, 84, 255),
              boots=(52, 52, 58, 255), belt=(150, 40, 36, 255), glove=(70, 70, 78, 255), replace={"head": _helm},
              extra={"torso": _cuirass})
    kind = en.Kind("sishi", (100, 140), b, lk, _sword, offhand=_shield,
                   base={"t": 6, "h": -2, "fu": -20, "fl": -55, "bu": -40, "bl": -50, "A": -50},
                   guard={"t": -4, "fu": -20, "fl": -60, "bu": -75, "bl": -20, "A": -80, "x": -4})
    sk = Skeleton("sishi")
    en.build_body(sk, kind)
    P = en.Poser(kind)
    a1 = en.attack("attack-1", 0.8, [
        (0, P()), (0.3, P(t=-8, fu=-160, fl=-30, A=-150, back=(-16, 0)), "quadOut"), (0.42, P(t=-8, fu=-165, fl=-30, A=-155, back=(-16, 0))),
        (0.5, P(t=20, h=6, fu=-70, fl=-10, A=40, x=8, front=(22, 0)), "quadIn"),
        (0.62, P(t=18, fu=-55, fl=-10, A=55, x=8, front=(22, 0))), (0.8, P())], [(0.5, "sound:sword")])
    a2 = en.attack("attack-2", 1.6, [
        (0, P()), (0.3, P(t=-8, fu=-160, fl=-30, A=-150, back=(-16, 0)), "quadOut"),
        (0.5, P(t=22, h=6, fu=-70, fl=-10, A=45, x=8, front=(22, 0)), "quadIn"),
        (0.7, P(t=18, fu=-60, fl=-10, A=55, x=8, front=(22, 0))),
        (1.05, P(t=-10, fu=50, fl=-40, bu=-40, A=170, back=(-18, 0)), "quadOut"), (1.15, P(t=-10, fu=55, fl=-40, bu=-40, A=175, back=(-18, 0))),
        (1.3, P(t=16, fu=-95, fl=-5, bu=-60, A=0, x=10, front=(24, 0)), "quadIn"),
        (1.42, P(t=16, fu=-80, fl=-5, bu=-60, A=-10, x=10, front=(24, 0))), (1.6, P())], [(0.5, "sound:sword"), (1.3, "sound:sword")])
    return en.finish(sk, kind, en.standard_moves(kind, P, [a1, a2]))


# ---- gravik ----

def _hammer(p: Part):
    p.capsule((-12, 0), (36, 0), 3.0, 3.0, (100, 70, 44))
    p.poly([(30, 14), (48, 14), (50, 0), (48, -14), (30, -14), (28, 0)], (150, 110, 60))
    p.poly([(34, 10), (45, 10), (46, -10), (34, -10)], (188, 142, 76))
    p.capsule((-12, 0), (-4, 0), 3.4, 3.4, (60, 44, 30))


def _brute_head(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    p.circle(0, r * 0.9, r, lk.skin)
    p.poly([(-r * 0.9, r * 1.2), (-r * 0.4, r * 1.95), (r * 0.6, r * 1.9), (r * 1.0, r * 1.4), (r * 0.1, r * 1.5)], (150, 106, 54, 255))  # bronze cap
    p.poly([(-r * 0.5, r * 1.9), (-r * 0.2, r * 2.5), (0.1 * r, r * 1.9)], (200, 160, 90, 255))
    p.ellipse(r * 0.55, r * 1.0, 1.6, 1.8, INK)
    p.line([(r * 0.2, r * 1.25), (r * 0.95, r * 1.1)], 1.8, INK)
    p.poly([(r * 0.3, r * 0.3), (r * 1.1, r * 0.45), (r * 0.9, 0), (r * 0.1, -r * 0.2)], (80, 56, 40, 255))  # jaw beard


def _brute_torso(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    p.poly([(-b.chest + 2, t * 0.4), (b.chest + 2, t * 0.5), (b.chest, t - 3), (-b.chest + 3, t - 2)], (170, 124, 64, 255))
    p.circle(b.chest * 0.3, t * 0.7, 3.4, (210, 170, 96, 255))
    p.line([(-b.chest, t * 0.3), (b.chest, t * 0.35)], 2.0, (120, 84, 44, 255))


def gravik() -> Skeleton:
    b = Build(feet_y=-68, thigh=30, shin=32, torso=38, head_r=15, upper_arm=23, forearm=22, chest=20, waist=16,
              leg_r=9, arm_r=7.4, hand_r=6.5, foot=14, stance=4)
    lk = Look(skin=(196, 140, 100, 255), top=(126, 86, 52, 255), sleeve=(196, 140, 100, 255), pants=(90, 64, 44, 255),
              boots=(70, 50, 34, 255), belt=(170, 124, 64, 255), replace={"head": _brute_head}, extra={"torso": _brute_torso})
    kind = en.Kind("gravik", (120, 150), b, lk, _hammer, base={"t": 10, "h": 0, "fu": -20, "fl": -45, "bu": 25, "bl": -40, "A": -60},
                   guard={"t": -6, "fu": -80, "fl": -60, "bu": -40, "bl": -70, "A": -100, "x": -4}, stance=14, crouch=4, heavy=1.15,
                   weapon_setup=90.0)
    sk = Skeleton("gravik")
    en.build_body(sk, kind)
    P = en.Poser(kind)
    a1 = en.attack("attack-1", 0.6, [
        (0, P()), (0.18, P(t=-6, fu=20, fl=-70, A=150, back=(-16, 0)), "quadOut"),
        (0.3, P(t=18, fu=-95, fl=-5, A=-5, x=8, front=(22, 0)), "quadIn"),
        (0.42, P(t=16, fu=-85, fl=-10, A=-10, x=8, front=(22, 0))), (0.6, P())], [(0.3, "sound:hammer")])
    a2 = en.attack("attack-2", 0.7, [
        (0, P()), (0.18, P(t=-14, h=-10, fu=-175, fl=-5, bu=-150, A=-170, y=4, back=(-18, 0)), "quadOut"),
        (0.3, P(t=34, h=14, fu=-60, fl=-10, bu=-40, A=30, y=-14, x=6, front=(24, 0), back=(-20, 0)), "quadIn"),
        (0.5, P(t=32, h=12, fu=-55, fl=-10, bu=-40, A=32, y=-14, x=6, front=(24, 0), back=(-20, 0))), (0.7, P())],
        [(0.3, "sound:slam")])
    return en.finish(sk, kind, en.standard_moves(kind, P, [a1, a2]))


# ---- nocta ----

def _star_blade(p: Part):
    """A four-armed spinning blade held by its centre ring."""
    for k in range(4):
        a = math.radians(90 * k + 20)
        c, s = math.cos(a), math.sin(a)
        p.poly([(4 * c - 4 * s, 4 * s + 4 * c), (20 * c + 3 * -s, 20 * s + 3 * c), (24 * c - 6 * -s, 24 * s - 6 * c), (4 * c + 3 * s, 4 * s - 3 * c)],
               (176, 150, 210))
    p.circle(0, 0, 6, (90, 60, 120))
    p.circle(0, 0, 2.6, (230, 210, 250))


def _kunoichi_head(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    hair = (40, 28, 50, 255)
    p.circle(0, r, r, lk.skin)
    p.poly([(-r * 1.05, r * 0.5), (-r * 0.9, r * 1.7), (0, r * 2.05), (r * 0.9, r * 1.6), (r * 0.6, r * 1.3), (-r * 0.2, r * 1.4), (-r * 0.5, r * 0.4)], hair)
    p.poly([(-r * 0.8, r * 1.6), (-r * 2.4, r * 0.7), (-r * 2.2, r * 0.2), (-r * 0.9, r * 1.0)], hair)  # ponytail
    p.poly([(0, r * 0.45), (r * 1.02, r * 0.7), (r * 0.85, r * 0.1), (0, 0)], (120, 70, 150, 255))   # face veil
    p.ellipse(r * 0.58, r * 1.05, 1.4, 2.0, INK)
    p.line([(r * 0.3, r * 1.35), (r * 0.85, r * 1.32)], 0.9, INK)


def _sash(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    p.line([(-b.chest + 2, t - 2), (b.waist, 4)], 2.2, (214, 180, 90, 255))
    p.poly([(-b.waist, 3), (-b.waist - 12, -8), (-b.waist - 8, -10), (-b.waist + 2, 0)], (214, 180, 90, 255))


def nocta() -> Skeleton:
    b = Build(feet_y=-65, thigh=32, shin=33, torso=34, head_r=14, upper_arm=18, forearm=17, chest=11, waist=8.5,
              leg_r=5.4, arm_r=4.0)
    lk = Look(skin=(230, 194, 164, 255), top=(110, 64, 140, 255), sleeve=(84, 48, 110, 255), pants=(70, 40, 92, 255),
              boots=(36, 28, 44, 255), belt=(214, 180, 90, 255), glove=(50, 36, 60, 255),
              replace={"head": _kunoichi_head}, extra={"torso": _sash})
    kind = en.Kind("nocta", (100, 140), b, lk, _star_blade, base={"t": 8, "h": -2, "fu": -40, "fl": -50, "bu": 30, "bl": -60, "A": 0},
                   guard={"t": -6, "fu": -90, "fl": -70, "bu": -60, "bl": -70, "A": -90, "x": -4}, stance=13, crouch=5)
    sk = Skeleton("nocta")
    en.build_body(sk, kind)
    P = en.Poser(kind)
    a1 = en.attack("attack-1", 1.0, [
        (0, P()), (0.1, P(t=-4, fu=-150, fl=-40, A=-120, back=(-16, 0)), "quadOut"),
        (0.2, P(t=20, fu=-70, fl=-10, A=30, x=8, front=(22, 0)), "quadIn"),
        (0.32, P(t=16, fu=-60, fl=-20, A=200, x=8, front=(22, 0))),
        (0.55, P(t=-6, fu=30, fl=-60, bu=-40, A=300, back=(-18, 0)), "quadOut"),
        (0.7, P(t=18, fu=-100, fl=-5, bu=40, A=360, x=10, front=(24, 0)), "quadIn"),
        (0.82, P(t=14, fu=-90, fl=-10, A=400, x=10, front=(24, 0))), (1.0, P(A=360))], [(0.2, "sound:blade"), (0.7, "sound:blade")])
    a2 = en.attack("attack-2", 0.8, [
        (0, P()), (0.3, P(t=-10, fu=60, fl=-80, A=200, back=(-20, 0)), "quadOut"),
        (0.45, P(t=-10, fu=70, fl=-80, A=220, back=(-20, 0))),
        (0.5, P(t=18, fu=-95, fl=-5, bu=40, A=-10, front=(24, 0)), "quadOut"),
        (0.501, {"weapon": {"d": -1}}), (0.7, P(t=12, fu=-80, fl=-10, A=0)), (0.72, {"weapon": {"d": 0}}), (0.8, P())],
        [(0.5, "sound:throw")])
    return en.finish(sk, kind, en.standard_moves(kind, P, [a1, a2]))
