"""Movements every fighter shares: idle breathing, the run cycle, the hit reactions, the
fall and the death. Each takes the character's rig (proportions and stance) and returns
a `Move`; characters add their own attacks and the motion of their own extra bones.

Poses are written with `H(...)`: t torso, h head, fu/fl near arm upper/lower, bu/bl far
arm, legs by foot position through `feet(...)` (two-bone IK keeps soles on the ground).
"""
from __future__ import annotations

import math
from dataclasses import dataclass, field

from .dsl import Move, add, merge
from .humanoid import Build, joints


@dataclass
class Rig:
    b: Build
    scale: float = 1.0
    weapon: str = "weapon"          # the bone of the hand-held weapon
    stance: float = 11.0            # half distance between the feet when standing ready
    crouch: float = 3.0             # how far the hip sinks in the ready stance
    base_arms: dict = field(default_factory=dict)
    fade_on_death: bool = True
    heavy: float = 1.0              # > 1 slows and deepens reactions of big bodies

    @property
    def s(self):
        return self.scale


def H(t=0.0, h=0.0, fu=0.0, fl=0.0, bu=0.0, bl=0.0, x=0.0, y=0.0, r=0.0, **extra):
    pose = {"torso": t, "head": h, "arm_f_up": fu, "arm_f_low": fl, "arm_b_up": bu, "arm_b_low": bl,
            "hip": {"r": r, "x": x, "y": y}}
    pose.update(extra)
    return pose


def _limb_angles(L1, L2, dx, dy, knee_forward=True):
    dist = max(1e-3, min(math.hypot(dx, dy), L1 + L2 - 0.05))
    td = math.degrees(math.atan2(-dx, -dy))  # rotation that points a hanging limb at (dx, dy)
    a = math.degrees(math.acos(max(-1, min(1, (L1 * L1 + dist * dist - L2 * L2) / (2 * L1 * dist)))))
    c = math.degrees(math.acos(max(-1, min(1, (L1 * L1 + L2 * L2 - dist * dist) / (2 * L1 * L2)))))
    sign = -1 if knee_forward else 1
    upper = td + sign * a
    lower = -sign * (180 - c)
    return upper, lower


def feet(rig: Rig, pose: dict, front=(None, 0.0), back=(None, 0.0)) -> dict:
    """Adds leg rotations that put the soles at the given points: (x, lift) with x relative
    to the body's centre line and lift above the ground; None for x keeps the ready stance."""
    b, s = rig.b, rig.s
    hp = pose.get("hip", {})
    if not isinstance(hp, dict):
        hp = {"r": hp}
    hx, hy, hr = hp.get("x", 0.0), hp.get("y", 0.0), hp.get("r", 0.0)
    j = joints(b)
    out = dict(pose)
    for side, (fx, lift), default in (("f", front, rig.stance), ("b", back, -rig.stance)):
        fx = default if fx is None else fx
        jx, jy = j[f"leg_{side}_up"]
        rr = math.radians(hr)
        # the hip joint of this leg in armature space (hip bone rotated by hr, clockwise)
        px = b.cx + hx / s + jx * math.cos(rr) + jy * math.sin(rr)
        py = b.hip_y + hy / s - jx * math.sin(rr) + jy * math.cos(rr)
        dx, dy = (b.cx + fx) - px, (b.feet_y + lift) - py
        up, low = _limb_angles(b.thigh, b.shin, dx, dy)
        out[f"leg_{side}_up"] = up - hr
        out[f"leg_{side}_low"] = low
    return out


def ready(rig: Rig, **kw) -> dict:
    """The character's ready stance with overrides."""
    args = dict(rig.base_arms)
    args.update(kw)
    args.setdefault("y", -rig.crouch * rig.s)
    front = args.pop("front", (None, 0.0))
    back = args.pop("back", (None, 0.0))
    return feet(rig, H(**args), front, back)


def stand(rig: Rig, secs=1.2, name="stand", extra=None) -> Move:
    m = Move(name, secs, loop=True)
    a = ready(rig)
    b = ready(rig, y=-(rig.crouch + 1.6) * rig.s, t=rig.base_arms.get("t", 0) + 1.5,
              fu=rig.base_arms.get("fu", 0) - 2, bu=rig.base_arms.get("bu", 0) + 2, h=rig.base_arms.get("h", 0) - 1)
    m.at(0, merge(a, (extra or {}).get(0)))
    m.at(secs / 2, merge(b, (extra or {}).get(1)))
    m.at(secs, merge(a, (extra or {}).get(0)))
    return m


def walk(rig: Rig, secs=0.5, name="walk", stride=15.0, lift=9.0, lean=6.0, swing=28.0, extra=None) -> Move:
    """A run cycle: each foot slides back along the ground, then lifts and swings forward."""
    m = Move(name, secs, loop=True, easing="linear")
    n = 8
    base = dict(rig.base_arms)
    for i in range(n + 1):
        ph = i / n
        def foot(p):
            p %= 1.0
            if p < 0.5:  # planted, sliding back
                return (stride - 4 * stride * p, 0.0)
            q = (p - 0.5) * 2
            return (-stride + 2 * stride * q, lift * math.sin(math.pi * q))
        ff, bf = foot(ph), foot(ph + 0.5)
        c = math.cos(2 * math.pi * ph)
        bob = -abs(math.sin(2 * math.pi * ph)) * 2.5
        pose = H(t=base.get("t", 0) + lean, h=base.get("h", 0) - lean * 0.5,
                 fu=base.get("fu", 0) + swing * c * 0.6, fl=base.get("fl", 0),
                 bu=base.get("bu", 0) - swing * c, bl=base.get("bl", 0) - 20 - 10 * c,
                 y=(bob - rig.crouch) * rig.s)
        for k, v in base.items():
            if k not in ("t", "h", "fu", "fl", "bu", "bl", "x", "y", "r"):
                pose[k] = v
        pose = feet(rig, pose, ff, bf)
        if extra:
            pose = merge(pose, extra(ph))
        m.at(secs * ph, pose)
    return m


def beaten(rig: Rig, secs=0.3, name="beaten", extra=None) -> Move:
    m = Move(name, secs)
    a = ready(rig)
    hit = ready(rig, t=-16, h=-14, x=-4 * rig.s, fu=rig.base_arms.get("fu", 0) + 30,
                bu=rig.base_arms.get("bu", 0) + 40, front=(rig.stance + 4, 0))
    m.at(0, a)
    m.at(0.06, merge(hit, (extra or {}).get("hit")), ease="quadOut")
    m.at(secs, a)
    return m


def block(rig: Rig, guard: dict, secs=0.3, name="block") -> Move:
    m = Move(name, secs)
    a = ready(rig)
    m.at(0, a)
    m.at(0.06, guard, ease="quadOut")
    m.at(secs * 0.7, guard)
    m.at(secs, a)
    return m


def _lying(rig: Rig, x=-10.0, **kw):
    b, s = rig.b, rig.s
    lie_y = (b.feet_y + b.chest * 0.9 - b.hip_y) * s
    pose = H(r=-86, y=lie_y, x=x * s, t=-4, h=-10, fu=-150, fl=-20, bu=-170, bl=-10, **kw)
    pose.update({"leg_f_up": -8, "leg_f_low": 6, "leg_b_up": 4, "leg_b_low": 12})
    return pose


def crouched(rig: Rig, depth=14.0, **kw):
    return ready(rig, y=-depth * rig.s, t=18, h=6, **kw)


def fall(rig: Rig, secs=0.8, name="fall", extra=None) -> Move:
    m = Move(name, secs)
    h = rig.heavy
    m.at(0, ready(rig))
    thrown = H(r=-40, y=8 * rig.s, x=-8 * rig.s, t=-12, h=-20, fu=-40, bu=-60, bl=-20)
    thrown.update({"leg_f_up": -45, "leg_f_low": 30, "leg_b_up": -20, "leg_b_low": 40})
    m.at(0.12 * h, merge(thrown, (extra or {}).get("thrown")), ease="quadOut")
    m.at(0.3, merge(_lying(rig, -14), (extra or {}).get("down")), ease="backOut")
    m.at(0.55, merge(_lying(rig, -14, ), (extra or {}).get("down")))
    m.at(secs, crouched(rig))
    return m


def death(rig: Rig, secs=0.8, name="death", extra=None) -> Move:
    m = Move(name, secs)
    m.at(0, ready(rig))
    stagger = ready(rig, t=-22, h=-25, fu=-60, bu=-80, x=-6 * rig.s, front=(rig.stance + 8, 3))
    m.at(0.12, merge(stagger, (extra or {}).get("stagger")), ease="quadOut")
    knees = ready(rig, y=-20 * rig.s, t=10, h=30, fu=20, fl=-10, bu=30, x=-8 * rig.s)
    m.at(0.3, merge(knees, (extra or {}).get("knees")), ease="quadIn")
    down = merge(_lying(rig, -22), (extra or {}).get("down"))
    m.at(0.48, down, ease="quadOut")
    if rig.fade_on_death:
        m.at(0.62, merge(down, {"root": {"o": 255}}))
        m.at(secs, merge(down, {"root": {"o": 0}}))
    else:
        m.at(secs, down)
    return m


def jifei(rig: Rig, secs=1.0, name="jifei", extra=None) -> Move:
    """Launched by a critical blow: a back flip high in the air, a landing on the back, and
    a scramble up (the knock-back itself is a move of the whole node)."""
    s = rig.s
    m = Move(name, secs)
    m.at(0, ready(rig))
    tuck = {"leg_f_up": -70, "leg_f_low": 80, "leg_b_up": -50, "leg_b_low": 90}
    p1 = H(r=-60, y=30 * s, t=-20, h=-20, fu=-120, bu=-140, **tuck)
    p2 = H(r=-190, y=70 * s, t=-10, h=-10, fu=-160, bu=-170, **tuck)
    p3 = H(r=-320, y=45 * s, t=-10, h=-10, fu=-100, bu=-120, **tuck)
    m.at(0.12, merge(p1, (extra or {}).get("air")), ease="quadOut")
    m.at(0.36, merge(p2, (extra or {}).get("air")))
    m.at(0.56, merge(p3, (extra or {}).get("air")), ease="quadIn")
    down = _lying(rig, -10)
    down["hip"]["r"] -= 360
    m.at(0.72, merge(down, (extra or {}).get("down")), ease="backOut")
    m.at(0.84, merge(down, (extra or {}).get("down")))
    up = crouched(rig)
    up["hip"] = dict(up["hip"], r=-360)
    m.at(secs, up)
    return m


def ranshao(rig: Rig, secs=0.9, name="ranshao", extra=None) -> Move:
    """Burning: hopping and beating at the flames."""
    s = rig.s
    m = Move(name, secs)
    m.at(0, ready(rig))
    n = 8
    for i in range(1, n):
        t = secs * i / n
        sgn = 1 if i % 2 else -1
        pose = ready(rig, t=6 * sgn + 8, h=-12 * sgn, fu=-150 + 40 * sgn, fl=-30, bu=-130 - 40 * sgn, bl=-40,
                     y=(4 if i % 2 else -4) * s)
        if extra:
            pose = merge(pose, extra(i))
        m.at(t, pose, ease="quadOut")
    m.at(secs, ready(rig))
    return m


def leipi(rig: Rig, secs=0.8, name="leipi", extra=None) -> Move:
    """Struck from above: a stiff jolt, a shiver, then the knees give way."""
    s = rig.s
    m = Move(name, secs)
    m.at(0, ready(rig))
    stiff = ready(rig, t=-8, h=-22, fu=-110, fl=-20, bu=-70, bl=-20, y=3 * s)
    for i, t in enumerate((0.04, 0.1, 0.16, 0.22, 0.28, 0.34)):
        sgn = 1 if i % 2 else -1
        m.at(t, add(stiff, {"hip": {"x": 2.5 * sgn * s}, "torso": 3 * sgn, "head": -4 * sgn}), ease="step")
    m.at(0.4, ready(rig, y=-16 * s, t=28, h=24, fu=40, fl=-30, bu=50, bl=-30), ease="quadOut")
    m.at(0.6, ready(rig, y=-16 * s, t=28, h=24, fu=40, fl=-30, bu=50, bl=-30))
    m.at(secs, ready(rig))
    return m


def reactions(rig: Rig, guard: dict, extra=None):
    """The reaction set every enemy needs, in the order the manifest lists."""
    extra = extra or {}
    return [block(rig, guard), beaten(rig, extra=extra.get("beaten")), fall(rig, extra=extra.get("fall")),
            death(rig, extra=extra.get("death")), jifei(rig, extra=extra.get("jifei")),
            ranshao(rig, extra=extra.get("ranshao")), leipi(rig)]
