"""The side-view fighter every character is built on: its proportions, its bones and the
default look of each body part. Characters face right; the game mirrors them.

Bones (all characters): root, hip, torso, head, arm_b_up, arm_b_low, arm_f_up, arm_f_low,
leg_b_up, leg_b_low, leg_f_up, leg_f_low. "_b" is the far side (drawn behind, a shade
darker), "_f" the near side. Limbs hang straight down in the setup pose; a negative
rotation swings a limb forward (towards +x), a positive one backward.
"""
from __future__ import annotations

from dataclasses import dataclass, field
from typing import Callable

from assetlib import style

from .paint import Part, mix, rgba, shade
from .skeleton import Display, Skeleton

INK = style.INK


@dataclass
class Build:
    feet_y: float = -70.0   # armature y of the soles
    cx: float = 0.0         # armature x of the body's centre line
    thigh: float = 31.0
    shin: float = 34.0      # knee to sole
    torso: float = 36.0     # hip joint to the base of the neck
    head_r: float = 15.0
    neck: float = 2.0
    upper_arm: float = 19.0
    forearm: float = 18.0   # elbow to wrist
    hand_r: float = 4.5
    chest: float = 12.0     # half depth of the chest
    waist: float = 9.5
    leg_r: float = 5.5      # thigh radius at the hip
    arm_r: float = 4.2
    foot: float = 11.0
    stance: float = 3.0     # half distance between the hip joints

    @property
    def hip_y(self):
        return self.feet_y + self.thigh + self.shin

    @property
    def shoulder_y(self):
        return self.torso - 4


@dataclass
class Look:
    skin: tuple = (226, 182, 140, 255)
    top: tuple = (40, 52, 86, 255)        # chest garment
    sleeve: tuple = (40, 52, 86, 255)
    pants: tuple = (34, 42, 70, 255)
    boots: tuple = (28, 26, 30, 255)
    belt: tuple = style.LACQUER
    glove: tuple | None = None            # None: bare hands in skin colour
    hair: tuple = (30, 24, 22, 255)
    eye: tuple = style.INK
    # hooks that add a character's own details to the default parts:
    # fn(part, build, look, far) draws into the part after the default shape
    extra: dict[str, Callable] = field(default_factory=dict)
    # hooks that replace a default part completely
    replace: dict[str, Callable] = field(default_factory=dict)
    far_shade: float = 0.28


def far(c, look: Look, is_far: bool):
    return shade(c, look.far_shade) if is_far else rgba(c)


# ---- default parts (bone space, y up) ----

def draw_thigh(p: Part, b: Build, lk: Look, is_far: bool):
    p.capsule((0, 0), (0, -b.thigh), b.leg_r, b.leg_r * 0.82, far(lk.pants, lk, is_far))


def draw_shin(p: Part, b: Build, lk: Look, is_far: bool):
    r = b.leg_r * 0.8
    c = far(lk.pants, lk, is_far)
    boot = far(lk.boots, lk, is_far)
    p.capsule((0, 0), (0, -b.shin * 0.55), r, r * 0.85, c)
    p.capsule((0, -b.shin * 0.5), (0.5, -b.shin + 4), r * 0.9, r * 0.85, boot)
    p.poly([(-r * 0.9, -b.shin + 5), (b.foot, -b.shin + 3.5), (b.foot + 1, -b.shin),
            (-r * 0.9, -b.shin)], boot)


def draw_upper_arm(p: Part, b: Build, lk: Look, is_far: bool):
    p.capsule((0, 0), (0, -b.upper_arm), b.arm_r * 1.1, b.arm_r * 0.9, far(lk.sleeve, lk, is_far))


def draw_forearm(p: Part, b: Build, lk: Look, is_far: bool):
    p.capsule((0, 0), (0, -b.forearm), b.arm_r * 0.9, b.arm_r * 0.8, far(lk.sleeve, lk, is_far))
    hand = lk.glove or lk.skin
    p.circle(0.5, -b.forearm - b.hand_r * 0.6, b.hand_r, far(hand, lk, is_far))


def draw_pelvis(p: Part, b: Build, lk: Look, is_far: bool):
    w = b.waist + 1
    p.poly([(-w, 4), (w, 4), (w + 1, -6), (-w - 1, -6)], lk.pants)
    p.poly([(-w - 0.5, 4), (w + 0.5, 4), (w + 0.5, -1), (-w - 0.5, -1)], lk.belt)


def draw_torso(p: Part, b: Build, lk: Look, is_far: bool):
    t, c, w = b.torso, b.chest, b.waist
    p.poly([(-w, 0), (w, 0), (c + 1, t * 0.55), (c, t - 3), (c - 4, t), (-c + 3, t),
            (-c, t - 4), (-c + 1, t * 0.5)], lk.top)
    p.poly([(-w - 0.5, 0), (w + 0.5, 0), (w + 0.8, 5), (-w - 0.8, 5)], lk.belt)


def draw_head(p: Part, b: Build, lk: Look, is_far: bool):
    r = b.head_r
    p.circle(0, r, r, lk.skin)
    p.poly([(-r, r + 2), (-r * 0.6, r * 2 + 1), (r * 0.5, r * 2 + 1), (r * 0.9, r * 1.45),
            (r * 0.2, r * 1.3), (-r * 0.3, r * 0.5), (-r, r * 0.6)], lk.hair)
    p.ellipse(r * 0.5, r * 1.08, 1.6, 2.2, lk.eye)


DEFAULTS = {
    "leg_b_up": draw_thigh, "leg_f_up": draw_thigh,
    "leg_b_low": draw_shin, "leg_f_low": draw_shin,
    "arm_b_up": draw_upper_arm, "arm_f_up": draw_upper_arm,
    "arm_b_low": draw_forearm, "arm_f_low": draw_forearm,
    "hip": draw_pelvis, "torso": draw_torso, "head": draw_head,
}

# draw order: far limbs, far arm, pelvis, near leg, torso, head, near arm
Z = {"leg_b_up": 2, "leg_b_low": 2, "arm_b_up": 3, "arm_b_low": 3, "hip": 5, "leg_f_up": 6,
     "leg_f_low": 6, "torso": 8, "head": 10, "arm_f_up": 12, "arm_f_low": 13}

BODY = ("hip", "torso", "head", "arm_b_up", "arm_b_low", "arm_f_up", "arm_f_low",
        "leg_b_up", "leg_b_low", "leg_f_up", "leg_f_low")


def part_picture(sk: Skeleton, prefix: str, bone: str, b: Build, lk: Look, scale: float, suffix=""):
    """Draws one body part and registers it; returns its display."""
    is_far = bone.endswith(("_b_up", "_b_low"))
    p = Part(scale)
    fn = lk.replace.get(bone) or lk.replace.get(bone.replace("_b_", "_").replace("_f_", "_"))
    if fn is None:
        DEFAULTS[bone](p, b, lk, is_far)
    else:
        fn(p, b, lk, is_far)
    extra = lk.extra.get(bone) or lk.extra.get(bone.replace("_b_", "_").replace("_f_", "_"))
    if extra:
        extra(p, b, lk, is_far)
    im, (cx, cy) = p.finish()
    name = sk.image(f"{prefix}_{bone}{suffix}.png", im)
    # pictures are drawn at the armature's scale, so displays and offsets scale, pixels do not
    return Display("image", name, cx * scale, cy * scale)


def joints(b: Build) -> dict:
    """Setup offsets of every body bone from its parent."""
    return {
        "root": (0.0, 0.0),
        "hip": (b.cx, b.hip_y),
        "torso": (0.0, 1.0),
        "head": (1.5, b.torso + b.neck - 1),
        "arm_b_up": (-1.5, b.shoulder_y),
        "arm_b_low": (0.0, -b.upper_arm),
        "arm_f_up": (1.0, b.shoulder_y),
        "arm_f_low": (0.0, -b.upper_arm),
        "leg_b_up": (-b.stance, -1.0),
        "leg_b_low": (0.0, -b.thigh),
        "leg_f_up": (b.stance, -1.0),
        "leg_f_low": (0.0, -b.thigh),
    }


PARENT = {"root": "", "hip": "root", "torso": "hip", "head": "torso", "arm_b_up": "torso",
          "arm_b_low": "arm_b_up", "arm_f_up": "torso", "arm_f_low": "arm_f_up", "leg_b_up": "hip",
          "leg_b_low": "leg_b_up", "leg_f_up": "hip", "leg_f_low": "leg_f_up"}

ORDER = ("root", "hip", "torso", "head", "arm_b_up", "arm_b_low", "arm_f_up", "arm_f_low",
         "leg_b_up", "leg_b_low", "leg_f_up", "leg_f_low")


def hand(b: Build):
    """Offset of the hand's grip from the forearm bone."""
    return (0.5, -b.forearm - b.hand_r * 0.6)


def add_body(sk: Skeleton, arm, prefix: str, b: Build, looks, scale: float = 1.0, z_base: int = 0):
    """Adds the body bones to an armature. looks: one Look per display (display 0 is the
    setup look; more looks give the same bones alternative displays, e.g. a guardian)."""
    j = joints(b)
    for name in ORDER:
        x, y = j[name][0] * scale, j[name][1] * scale
        displays = []
        if name != "root":
            for i, lk in enumerate(looks):
                lb = lk if isinstance(lk, tuple) else (b, lk)
                displays.append(part_picture(sk, prefix, name, lb[0], lb[1], scale, "" if i == 0 else f"_{i}"))
        arm.bone(name, PARENT[name], x, y, z=z_base + Z.get(name, 0), displays=displays)
    return j


def palette_look(**kw) -> Look:
    return Look(**kw)


def darker_look(lk: Look, t=0.2) -> Look:
    return Look(**{**lk.__dict__, **{k: mix(getattr(lk, k), INK, t) for k in
                                     ("top", "sleeve", "pants", "boots")}})
