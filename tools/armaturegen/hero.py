"""The hero armature "kaelun": ninja body, sword and sword lights, fireball, auras, and
the guardian form (displays 1 to 3 of the same body bones, one per guardian grade)."""
from __future__ import annotations

import math

from . import effectparts as fx
from . import moves as mv
from . import swords
from .dsl import Move, add, merge
from .hero_look import (guardian_blade, guardian_build, guardian_look, hero_build, hero_look,
                        scarf_piece, SCARF)
from .humanoid import BODY, add_body, hand, joints
from .paint import Part
from .skeleton import Display, Skeleton

W, H = 90, 140                     # the body box: the hero's hitbox and content size
SWORD_SETUP = -90.0                # setup rotation of the sword bone: blade upright at the side
LIGHTS = {1: "arc", 2: "arc", 3: "streak", 4: "arc", 5: "arc", 6: "arc", 7: "glint", 9: "wave", 10: "wave", 11: "ring"}


def rig(scale=1.0) -> mv.Rig:
    r = mv.Rig(hero_build(), scale=scale, weapon="weapons", stance=11, crouch=3)
    r.base_arms = {"t": 4, "h": -2, "fu": -28, "fl": -38, "bu": 22, "bl": -34}
    r.base_arms["weapons"] = blade_key(r.base_arms, -30)
    return r


def guardian_rig() -> mv.Rig:
    r = mv.Rig(guardian_build(), weapon="aegor-blade", stance=14, crouch=4, heavy=1.2)
    r.base_arms = {"t": 6, "h": -4, "fu": -36, "fl": -44, "bu": 24, "bl": -30}
    r.base_arms["aegor-blade"] = blade_key(r.base_arms, -24)
    return r


def blade_key(p: dict, world_angle: float) -> float:
    """The sword bone's key rotation that points the blade at world_angle (clockwise from +x)."""
    def rot(v):
        return v if isinstance(v, (int, float)) else v.get("r", 0.0)
    hip = p.get("hip", p.get("r", 0.0))
    hip = hip.get("r", 0.0) if isinstance(hip, dict) else hip
    return world_angle - (hip + rot(p.get("t", p.get("torso", 0))) + rot(p.get("fu", p.get("arm_f_up", 0)))
                          + rot(p.get("fl", p.get("arm_f_low", 0))) + SWORD_SETUP)


def armed(pose: dict, angle: float, bone="weapons") -> dict:
    out = dict(pose)
    out[bone] = blade_key(pose, angle)
    return out


# ---- building ----

def build(sk: Skeleton, name="kaelun", scale=1.0, weapon_bone="weapons", full=True):
    """full: the battle armature with guardian displays, lights and fire; otherwise the
    ninja alone (the title and character screens)."""
    a = sk.armature(name)
    s = scale
    a.bone("body-box", "", 0, 0, z=0, displays=[fx.blank_display(sk, f"{name}_body_box.png", W * s, H * s)])
    if full:
        _auras(sk, a, name, s)
    b, gb = hero_build(), guardian_build()
    looks = [hero_look()] + ([(gb, guardian_look(g)) for g in range(3)] if full else [])
    return _rest(sk, a, name, s, b, gb, looks, weapon_bone, full)


def _auras(sk, a, name, s):
    aura = [fx.burst(sk, f"{name}_aura_black.png", 70, fx.BLACKFIRE, 14, s, ink=False),
            fx.burst(sk, f"{name}_aura_gold.png", 70, fx.GOLDLIGHT, 14, s, ink=False)]
    a.bone("aura", "", 0, 0, z=1, display=-1, displays=aura)


def _rest(sk, a, name, s, b, gb, looks, weapon_bone, full):
    add_body(sk, a, name, b, looks, s)
    # scarf tail behind the neck, in two pieces so it can ripple
    j = joints(b)
    p1, p2 = Part(s), Part(s)
    scarf_piece(p1, 18, 8, SCARF)
    scarf_piece(p2, 16, 7, SCARF, tip=True)
    i1, c1 = p1.finish()
    i2, c2 = p2.finish()
    a.bone("scarf", "torso", -6 * s, (b.torso - 3) * s, z=1, rotation=-20,
           displays=[Display("image", sk.image(f"{name}_scarf.png", i1), c1[0] * s, c1[1] * s)])
    a.bone("scarf2", "scarf", -16 * s, 0, z=1, rotation=-10,
           displays=[Display("image", sk.image(f"{name}_scarf2.png", i2), c2[0] * s, c2[1] * s)])
    hx, hy = hand(b)
    swords.sword_armature(sk, f"{name}-weapons", name, s, glint=not full)
    a.bone(weapon_bone, "arm_f_low", hx * s, hy * s, z=14, rotation=SWORD_SETUP,
           displays=[Display("armature", f"{name}-weapons")])
    if not full:
        return a
    blades = []
    for g in range(3):
        p = Part(s)
        guardian_blade(p, g)
        im, c = p.finish(glow=2.0)
        blades.append(Display("image", sk.image(f"{name}_aegor_blade_{g}.png", im), c[0] * s, c[1] * s))
    a.bone("aegor-blade", "arm_f_low", hx * s, hy * s, z=14, rotation=SWORD_SETUP, display=-1, displays=blades)
    for shape in sorted(set(LIGHTS.values())):
        swords.light_armature(sk, f"{name}-light-{shape}", name, shape, s)
    for i, shape in LIGHTS.items():
        parent = "weapons" if shape == "glint" else ""
        a.bone(f"weapons-light{i}", parent, 0, 0, z=20 + (i % 3), display=-1,
               displays=[Display("armature", f"{name}-light-{shape}")])
    fire = [fx.fireball(sk, f"{name}_fireball.png", 12, scale=s), fx.fireball(sk, f"{name}_fireball_big.png", 22, scale=s),
            fx.burst(sk, f"{name}_fire_burst.png", 40, scale=s), fx.flame(sk, f"{name}_ember.png", 14, 22, scale=s)]
    a.bone("fire", "", 0, 0, z=24, display=-1, displays=fire)
    return a


# ---- poses ----

def scarf_wave(m: Move, secs: float, speed=1.0, amp=10.0, lift=0.0):
    """Ripples the scarf through a movement (its own key track, so any movement can use it)."""
    n = max(2, int(secs / 0.12))
    for i in range(n + 1):
        t = secs * i / n
        ph = 2 * math.pi * t / 0.5 * speed
        m.at(t, {"scarf": amp * math.sin(ph) + lift, "scarf2": amp * 1.3 * math.sin(ph - 1.2) + lift * 0.5})


def hide_scarf(d=-1):
    return {"scarf": {"d": d}, "scarf2": {"d": d}}


def light(i, on=True, **kw):
    v = {"d": 0 if on else -1}
    v.update(kw)
    return {f"weapons-light{i}": v}


def to_guardian(pose: dict, grade: int) -> dict:
    """Moves a pose written for the guardian's proportions onto the hero's bones: each
    body bone shows its guardian display and is shifted by the difference of the joints."""
    nj, gj = joints(hero_build()), joints(guardian_build())
    out = merge(pose)
    for bone in BODY:
        v = out.setdefault(bone, {})
        dx, dy = gj[bone][0] - nj[bone][0], gj[bone][1] - nj[bone][1]
        v["x"] = v.get("x", 0.0) + dx
        v["y"] = v.get("y", 0.0) + dy
        v["d"] = grade + 1
    (hx, hy), (gx, gy) = hand(hero_build()), hand(guardian_build())
    for bone in ("weapons", "aegor-blade"):
        v = out.setdefault(bone, {})
        v["x"], v["y"] = gx - hx, gy - hy
    out["weapons"]["d"] = -1
    out["aegor-blade"]["d"] = grade
    out.update(hide_scarf())
    return out


def to_ninja(pose: dict) -> dict:
    out = merge(pose)
    for bone in BODY:
        v = out.setdefault(bone, {})
        v.setdefault("x", 0.0)
        v.setdefault("y", 0.0)
        v["d"] = 0
    out.setdefault("weapons", {}).update({"d": 0, "x": 0.0, "y": 0.0})
    out.setdefault("aegor-blade", {}).update({"d": -1, "x": 0.0, "y": 0.0})
    out.update(hide_scarf(0))
    return out
