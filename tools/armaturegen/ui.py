"""The forge's sword display "ui-weapons": one large sword per movement, by index,
floating on a soft glow with a glint running along the blade. Its origin is the middle of
the sword, since the forge places the armature by its origin."""
from __future__ import annotations

import math

from . import swords
from .dsl import Move
from .paint import radial, rgba
from .skeleton import Display, Skeleton

SCALE = 3.0
ANGLE = -32.0  # blades rise to the right


def ui_weapons() -> Skeleton:
    sk = Skeleton("ui-weapons")
    a = sk.armature("ui-weapons")
    for i, s in enumerate(swords.ORDER):
        core, rim = swords.COLOURS[s][4], swords.COLOURS[s][5]
        glow = radial(160, [(0.0, rgba(core, 150)), (0.5, rgba(rim, 70)), (1.0, rgba(rim, 0))], ry=0.5)
        a.bone(f"glow-{s}", "", 0, 0, z=0, rotation=ANGLE, scaleX=1.7, scaleY=1.0, display=0 if i == 0 else -1,
               displays=[Display("image", sk.image(f"ui_glow_{s}.png", glow))])
    for i, s in enumerate(swords.ORDER):
        d = swords.sword_picture(sk, "ui", s, SCALE)
        half = (swords.LENGTH[s] - 12) * SCALE / 2
        r = math.radians(ANGLE)
        # a clockwise rotation of ANGLE points the blade along (cos, -sin) in y-up space
        x, y = -half * math.cos(r), half * math.sin(r)
        a.bone(s, "", x, y, z=1, rotation=ANGLE, display=0 if i == 0 else -1, displays=[d])
        a.bone(f"glint-{s}", s, 0, 0, z=2, display=-1, displays=[swords.light_picture(sk, "ui", s, "glint", SCALE * 0.8)])
    for i, s in enumerate(swords.ORDER):
        m = Move(s, 2.0, loop=True)
        for j, other in enumerate(swords.ORDER):
            show = 0 if j == i else -1
            m.at(0, {other: {"d": show, "y": 0}, f"glow-{other}": {"d": show, "o": 200, "sx": 1.0}})
            m.at(1.0, {other: {"y": 6}, f"glow-{other}": {"o": 255, "sx": 1.08}})
            m.at(2.0, {other: {"y": 0}, f"glow-{other}": {"o": 200, "sx": 1.0}})
        L = swords.LENGTH[s] * SCALE
        m.at(0.0, {f"glint-{s}": {"d": -1}})
        m.at(1.1, {f"glint-{s}": {"d": 0, "x": L * 0.1, "sx": 0.3, "sy": 0.3, "o": 0}})
        m.at(1.4, {f"glint-{s}": {"x": L * 0.55, "sx": 1.2, "sy": 1.2, "o": 255, "r": 60}})
        m.at(1.7, {f"glint-{s}": {"x": L * 0.95, "sx": 0.3, "sy": 0.3, "o": 0, "r": 120}})
        m.at(1.71, {f"glint-{s}": {"d": -1}})
        m.build(a)
    return sk
