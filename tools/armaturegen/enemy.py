"""What every enemy armature shares: the body box that sets its hitbox, the fighter body,
a hand-held weapon (and an optional off-hand piece), the reaction movements, and the
helpers its attacks are written with.

Movements are added in the manifest's order: stand, walk, attack-1, attack-2, block,
beaten, fall, death, jifei, ranshao, leipi, then a kind's extra attacks.
"""
from __future__ import annotations

from dataclasses import dataclass, field
from typing import Callable

from . import moves as mv
from .dsl import Move, merge
from .humanoid import Build, Look, add_body, hand
from .paint import Part
from .skeleton import Display, Skeleton

WEAPON_SETUP = -90.0  # weapons stand upright beside the body in the setup pose


@dataclass
class Kind:
    name: str
    box: tuple                                   # (width, height) of the body box
    build: Build
    look: Look
    weapon: Callable[[Part], None]               # draws the weapon along +x, grip at the origin
    base: dict                                   # ready-stance arm pose (H keywords) and weapon angle "A"
    guard: dict                                  # block pose (H keywords and "A")
    offhand: Callable[[Part], None] | None = None  # drawn on the far forearm (a shield, a second blade)
    offhand_z: int = 11
    centre: tuple = (0.0, 0.0)                   # armature point of the body box centre
    stance: float = 11.0
    crouch: float = 3.0
    heavy: float = 1.0
    fade_on_death: bool = True
    extras: list = field(default_factory=list)   # fn(sk, arm, kind) adding a kind's own bones
    weapon_setup: float = WEAPON_SETUP           # how the weapon rests in the setup pose


def weapon_key(pose: dict, angle: float, setup=WEAPON_SETUP) -> float:
    def rot(v):
        return v if isinstance(v, (int, float)) else v.get("r", 0.0)
    hip = pose.get("hip", 0.0)
    hip = hip.get("r", 0.0) if isinstance(hip, dict) else hip
    return angle - (hip + rot(pose.get("torso", 0)) + rot(pose.get("arm_f_up", 0)) + rot(pose.get("arm_f_low", 0)) + setup)


class Poser:
    """Builds poses of one kind: P(A=weapon angle, **H keywords)."""

    def __init__(self, kind: Kind):
        self.kind = kind
        self.rig = mv.Rig(kind.build, weapon="weapon", stance=kind.stance, crouch=kind.crouch,
                          heavy=kind.heavy, fade_on_death=kind.fade_on_death)
        base = dict(kind.base)
        angle = base.pop("A", -60)
        self.rig.base_arms = base
        self.setup = kind.weapon_setup
        self.rig.base_arms["weapon"] = weapon_key(mv.H(**{k: v for k, v in base.items() if k in "t h fu fl bu bl x y r".split()}),
                                                  angle, self.setup)

    def __call__(self, A=None, **kw) -> dict:
        p = mv.ready(self.rig, **kw)
        if A is not None:
            p["weapon"] = weapon_key(p, A, self.setup)
        return p

    def guard(self):
        g = dict(self.kind.guard)
        return self(**g)


def build_body(sk: Skeleton, kind: Kind):
    a = sk.armature(kind.name)
    from .effectparts import blank_display
    w, h = kind.box
    a.bone("body-box", "", kind.centre[0], kind.centre[1], z=0,
           displays=[blank_display(sk, f"{kind.name}_body_box.png", w, h)])
    add_body(sk, a, kind.name, kind.build, [kind.look])
    hx, hy = hand(kind.build)
    p = Part(1.0)
    kind.weapon(p)
    im, c = p.finish()
    a.bone("weapon", "arm_f_low", hx, hy, z=14, rotation=kind.weapon_setup,
           displays=[Display("image", sk.image(f"{kind.name}_weapon.png", im), c[0], c[1])])
    if kind.offhand:
        p = Part(1.0)
        kind.offhand(p)
        im, c = p.finish()
        a.bone("offhand", "arm_b_low", hx, hy, z=kind.offhand_z,
               displays=[Display("image", sk.image(f"{kind.name}_offhand.png", im), c[0], c[1])])
    for fn in kind.extras:
        fn(sk, a, kind)
    return a


def standard_moves(kind: Kind, poser: Poser, attacks: list[Move], more: list[Move] = (), follow=None):
    """The full movement list in manifest order; follow(move) adds a kind's secondary motion."""
    r = poser.rig
    ms = [mv.stand(r, 1.2 * kind.heavy), mv.walk(r, 0.5 * kind.heavy, stride=14, lift=8, lean=6, swing=24)]
    ms += list(attacks)
    ms += mv.reactions(r, poser.guard())
    ms += list(more)
    if follow:
        for m in ms:
            follow(m)
    return ms


def attack(name: str, secs: float, keys, events=()) -> Move:
    """keys: (t, pose[, easing]); the first and last pose are usually the ready stance."""
    m = Move(name, secs)
    for k in keys:
        m.at(k[0], k[1], k[2] if len(k) > 2 else None)
    for t, e in events:
        m.event(t, e)
    return m


def finish(sk: Skeleton, kind: Kind, moves):
    a = sk.find(kind.name)
    for m in moves:
        m.build(a)
    return sk
