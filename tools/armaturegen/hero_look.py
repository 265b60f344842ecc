"""Kaelun's look: a dark-blue ninja with a red scarf and headband; and the giant guardian
he turns into, in three grades (bronze, steel, black-and-gold) drawn on the same bones."""
from __future__ import annotations

from assetlib import style

from .humanoid import Build, Look, far
from .paint import Part, mix, rgba, shade

NAVY = (38, 50, 88, 255)
NAVY_DARK = (28, 34, 60, 255)
SCARF = style.LACQUER
WRAP = (196, 176, 138, 255)


def hero_build(scale=1.0) -> Build:
    return Build(feet_y=-66, thigh=31, shin=33, torso=36, head_r=15, upper_arm=19, forearm=18, leg_r=6.0, arm_r=4.6, chest=12.5, waist=10)


def _head(p: Part, b: Build, lk: Look, is_far):
    r = b.head_r
    p.circle(0, r, r, NAVY_DARK)                        # hood
    p.ellipse(r * 0.55, r * 1.05, r * 0.5, r * 0.27, lk.skin)  # the eye band left open
    p.ellipse(r * 0.68, r * 1.06, 1.5, 2.3, style.INK)
    p.circle(r * 0.73, r * 1.16, 0.6, (255, 255, 255, 255))
    # red headband and its two tails streaming back
    p.poly([(-r * 0.98, r * 1.3), (r * 0.88, r * 1.52), (r * 0.8, r * 1.78), (-r * 0.9, r * 1.62)], SCARF)
    p.poly([(-r * 0.9, r * 1.55), (-r * 2.0, r * 1.35), (-r * 2.2, r * 1.05), (-r * 1.6, r * 1.2), (-r * 0.9, r * 1.3)], SCARF)
    p.poly([(-r * 0.9, r * 1.45), (-r * 1.7, r * 0.85), (-r * 1.45, r * 0.7), (-r * 0.9, r * 1.2)], style.LACQUER_DARK)
    p.line([(r * 0.2, r * 0.45), (r * 0.95, r * 0.75)], 1.0, mix(NAVY_DARK, style.INK, 0.5))  # mask seam


def _torso_extra(p: Part, b: Build, lk: Look, is_far):
    t = b.torso
    p.line([(-b.chest + 2, t - 6), (b.waist - 1, 6)], 2.2, (70, 54, 40, 255))   # sword strap
    p.ellipse(2, t - 1.5, b.chest * 0.85, 4.2, SCARF)                            # scarf round the neck
    p.line([(-2, t * 0.45), (b.chest - 2, t * 0.62)], 1.0, mix(lk.top, style.INK, 0.4))


def _forearm_extra(p: Part, b: Build, lk: Look, is_far):
    c = far(WRAP, lk, is_far)
    for i in range(3):
        y = -b.forearm * (0.45 + i * 0.18)
        p.line([(-b.arm_r * 0.8, y), (b.arm_r * 0.8, y - 1.5)], 1.1, c)


def _shin_extra(p: Part, b: Build, lk: Look, is_far):
    c = far(WRAP, lk, is_far)
    for i in range(3):
        y = -b.shin * (0.2 + i * 0.13)
        p.line([(-b.leg_r * 0.7, y), (b.leg_r * 0.7, y - 1.8)], 1.2, c)


def hero_look() -> Look:
    return Look(skin=(232, 190, 148, 255), top=NAVY, sleeve=NAVY, pants=NAVY_DARK, boots=(24, 22, 28, 255),
                belt=style.LACQUER_DARK, glove=(30, 30, 40, 255),
                replace={"head": _head},
                extra={"torso": _torso_extra, "arm_low": _forearm_extra, "leg_low": _shin_extra})


def scarf_piece(p: Part, length, width, colour, tip=False):
    pts = [(0, width / 2), (-length * 0.5, width * 0.55), (-length, width * (0.1 if tip else 0.45)),
           (-length * (1.08 if tip else 1.0), -width * (0.35 if tip else 0.45)), (-length * 0.5, -width * 0.45), (0, -width / 2)]
    p.poly(pts, colour)


# ---- the guardian ----

GRADES = (  # plate, trim, cloth, glow
    ((168, 122, 66, 255), (226, 186, 96, 255), (60, 96, 76, 255), (150, 240, 190, 255)),
    ((98, 118, 150, 255), (200, 220, 240, 255), (40, 52, 88, 255), (140, 210, 255, 255)),
    ((44, 36, 44, 255), (232, 182, 64, 255), (120, 26, 24, 255), (255, 150, 60, 255)),
)


def guardian_build() -> Build:
    # feet stay on the ground line of the hero; the giant grows upwards and outwards
    return Build(feet_y=-66, thigh=44, shin=46, torso=58, head_r=18, neck=3, upper_arm=30, forearm=28,
                 hand_r=8, chest=21, waist=16, leg_r=10, arm_r=8, foot=17, stance=6)


def guardian_look(grade: int) -> Look:
    plate, trim, cloth, glow = GRADES[grade]

    def head(p: Part, b: Build, lk: Look, is_far):
        r = b.head_r
        p.circle(0, r, r, plate)
        p.poly([(-r * 0.9, r * 0.7), (r * 1.05, r * 0.8), (r * 1.1, r * 1.25), (-r * 0.8, r * 1.3)], shade(plate, 0.35))
        p.poly([(r * 0.15, r * 1.0), (r * 1.0, r * 1.02), (r * 0.95, r * 1.12), (r * 0.15, r * 1.13)], glow)  # eye slit
        p.poly([(-r * 0.2, r * 1.9), (r * 0.3, r * 2.0), (-r * 0.6, r * 2.9), (-r * 1.6, r * 2.6)], trim)  # crest
        if grade == 2:
            p.poly([(-r * 0.6, r * 2.5), (-r * 0.2, r * 3.6), (-r * 1.2, r * 2.9), (-r * 1.8, r * 3.5), (-r * 1.7, r * 2.5)], glow)
        p.poly([(r * 0.2, r * 0.2), (r * 1.1, r * 0.5), (r * 0.8, -r * 0.2), (0, -r * 0.1)], shade(plate, 0.2))  # jaw guard

    def torso(p: Part, b: Build, lk: Look, is_far):
        t, c, w = b.torso, b.chest, b.waist
        p.poly([(-w, 0), (w, 0), (c + 2, t * 0.55), (c, t - 4), (c - 6, t), (-c + 4, t), (-c, t - 6), (-c + 2, t * 0.5)], cloth)
        p.poly([(-c + 3, t * 0.42), (c, t * 0.5), (c - 2, t - 6), (c - 8, t - 1), (-c + 5, t - 1), (-c + 2, t - 8)], plate)
        p.poly([(2, t * 0.55), (c - 3, t * 0.6), (c - 5, t - 9), (3, t - 8)], trim)
        p.circle(c * 0.35, t * 0.72, 4, glow)
        p.poly([(-w - 1, 0), (w + 1, 0), (w + 1.5, 7), (-w - 1.5, 7)], trim)

    def pelvis(p: Part, b: Build, lk: Look, is_far):
        w = b.waist + 2
        p.poly([(-w, 6), (w, 6), (w + 4, -16), (w - 6, -20), (-w + 2, -18), (-w - 3, -12)], cloth)
        p.poly([(-w + 2, 4), (w + 1, 4), (w + 3, -12), (2, -16), (-w + 3, -12)], plate)

    def upper_arm(p: Part, b: Build, lk: Look, is_far):
        p.capsule((0, 0), (0, -b.upper_arm), b.arm_r, b.arm_r * 0.85, far(cloth, lk, is_far))
        p.ellipse(0, -2, b.arm_r * 1.9, b.arm_r * 1.35, far(plate, lk, is_far))  # pauldron
        p.ellipse(1, 0, b.arm_r * 1.2, b.arm_r * 0.55, far(trim, lk, is_far))

    def forearm(p: Part, b: Build, lk: Look, is_far):
        p.capsule((0, 0), (0, -b.forearm), b.arm_r * 0.95, b.arm_r * 1.15, far(plate, lk, is_far))
        p.line([(-b.arm_r, -b.forearm * 0.55), (b.arm_r, -b.forearm * 0.6)], 2, far(trim, lk, is_far))
        p.circle(0.5, -b.forearm - b.hand_r * 0.6, b.hand_r, far(shade(plate, 0.15), lk, is_far))

    def thigh(p: Part, b: Build, lk: Look, is_far):
        p.capsule((0, 0), (0, -b.thigh), b.leg_r, b.leg_r * 0.85, far(cloth, lk, is_far))
        p.poly([(-b.leg_r, -4), (b.leg_r + 1, -2), (b.leg_r, -b.thigh * 0.7), (-b.leg_r + 1, -b.thigh * 0.75)], far(plate, lk, is_far))

    def shin(p: Part, b: Build, lk: Look, is_far):
        r = b.leg_r * 0.9
        c = far(plate, lk, is_far)
        p.capsule((0, 0), (0, -b.shin + 6), r, r * 1.05, c)
        p.ellipse(0, -1, r * 1.1, r * 0.8, far(trim, lk, is_far))  # knee cop
        p.poly([(-r, -b.shin + 8), (b.foot + 2, -b.shin + 5), (b.foot + 3, -b.shin), (-r - 1, -b.shin)], far(shade(plate, 0.2), lk, is_far))

    return Look(skin=plate, top=cloth, sleeve=cloth, pants=cloth, boots=plate, belt=trim,
                replace={"head": head, "torso": torso, "hip": pelvis, "arm_up": upper_arm, "arm_low": forearm,
                         "leg_up": thigh, "leg_low": shin}, far_shade=0.3)


def guardian_blade(p: Part, grade: int):
    """The guardian's great blade of light, along +x from the fist."""
    plate, trim, cloth, glow = GRADES[grade]
    p.capsule((-10, 0), (4, 0), 3.5, 3.5, shade(plate, 0.3))
    p.poly([(4, 0), (0, 12), (9, 7), (12, 0), (9, -7), (0, -12)], trim)
    p.poly([(12, 7), (96, 6), (118, 0), (96, -6), (12, -7)], rgba(glow, 235))
    p.poly([(16, 2.5), (100, 1.8), (110, 0), (100, -1.8), (16, -2.5)], (255, 255, 255, 255))
