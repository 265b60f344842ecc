"""Poses and transforms exactly as docs/formats.md reads them: keys relative to the setup
pose, tweened with the earlier key's easing, display and z stepping; a bone's offset lies
in its parent's space; rotations are clockwise degrees in a y-up space.

Used for the content-size figures, the self-check and the preview renderer, so what the
preview shows is what a loader following the document will show.
"""
from __future__ import annotations

import math
from dataclasses import dataclass

from .skeleton import Armature, Bone, Movement, Skeleton


def ease(name: str, t: float) -> float:
    if name == "step":
        return 0.0
    if name == "quadIn":
        return t * t
    if name == "quadOut":
        return 1 - (1 - t) * (1 - t)
    if name == "quadInOut":
        return 2 * t * t if t < 0.5 else 1 - 2 * (1 - t) * (1 - t)
    if name == "sineInOut":
        return 0.5 - 0.5 * math.cos(math.pi * t)
    if name == "backOut":
        s = 1.70158
        u = t - 1
        return u * u * ((s + 1) * u + s) + 1
    return t


@dataclass
class Local:
    x: float
    y: float
    rotation: float
    scaleX: float
    scaleY: float
    opacity: int
    display: int
    z: int


def _key_states(b: Bone, keys):
    """Each key's full values after filling omitted attributes from the previous key."""
    cur = {"x": 0.0, "y": 0.0, "rotation": 0.0, "scaleX": 1.0, "scaleY": 1.0,
           "opacity": b.opacity, "display": b.display, "z": b.z}
    out = []
    for k in keys:
        cur = dict(cur)
        cur.update(k.values)
        out.append(cur)
    return out


def local_pose(b: Bone, m: Movement | None, frame: float) -> Local:
    keys = m.tracks.get(b.name) if m else None
    if not keys:
        return Local(b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.opacity, b.display, b.z)
    states = _key_states(b, keys)
    if frame <= keys[0].frame:
        v = states[0]
    elif frame >= keys[-1].frame:
        v = states[-1]
    else:
        i = max(j for j in range(len(keys)) if keys[j].frame <= frame)
        k0, k1 = keys[i], keys[i + 1]
        t = (frame - k0.frame) / (k1.frame - k0.frame)
        e = ease(k0.easing or m.easing, t)
        a, c = states[i], states[i + 1]
        v = {n: a[n] + (c[n] - a[n]) * e for n in ("x", "y", "rotation", "scaleX", "scaleY")}
        v["opacity"] = int(round(a["opacity"] + (c["opacity"] - a["opacity"]) * e))
        v["display"], v["z"] = a["display"], a["z"]
    return Local(b.x + v["x"], b.y + v["y"], b.rotation + v["rotation"], b.scaleX * v["scaleX"],
                 b.scaleY * v["scaleY"], v["opacity"], v["display"], v["z"])


# 2x3 affine matrices (a, b, c, d, tx, ty): x' = a x + c y + tx, y' = b x + d y + ty
def matrix(x, y, rotation, sx, sy):
    r = math.radians(rotation)
    cs, sn = math.cos(r), math.sin(r)
    # clockwise in y-up: +x turns towards -y
    return (cs * sx, -sn * sx, sn * sy, cs * sy, x, y)


def mul(p, q):
    a, b, c, d, tx, ty = p
    e, f, g, h, ux, uy = q
    return (a * e + c * f, b * e + d * f, a * g + c * h, b * g + d * h, a * ux + c * uy + tx, b * ux + d * uy + ty)


def apply(m, x, y):
    a, b, c, d, tx, ty = m
    return a * x + c * y + tx, b * x + d * y + ty


IDENTITY = (1, 0, 0, 1, 0, 0)


@dataclass
class Placed:
    bone: Bone
    world: tuple
    local: Local
    opacity: float  # multiplied down the bone chain


def pose(arm: Armature, m: Movement | None = None, frame: float = 0, root=IDENTITY, opacity=1.0):
    placed: dict[str, Placed] = {}
    for b in arm.bones:
        lp = local_pose(b, m, frame)
        parent = placed.get(b.parent)
        pw = parent.world if parent else root
        po = parent.opacity if parent else opacity
        placed[b.name] = Placed(b, mul(pw, matrix(lp.x, lp.y, lp.rotation, lp.scaleX, lp.scaleY)), lp,
                                po * lp.opacity / 255)
    return placed


def display_quads(sk: Skeleton, arm: Armature, m=None, frame=0.0, root=IDENTITY, opacity=1.0,
                  child_frames=None):
    """Every visible picture of the pose in drawing order: (frame name, world matrix of the
    picture's centre, width, height, opacity). Child armatures show their setup pose, or
    the (movement, frame) that child_frames gives for their bone."""
    entries = []
    placed = pose(arm, m, frame, root, opacity)
    for order, b in enumerate(arm.bones):
        p = placed[b.name]
        idx = p.local.display
        if idx < 0 or idx >= len(b.displays):
            continue
        d = b.displays[idx]
        w = mul(p.world, matrix(d.x, d.y, d.rotation, d.scaleX, d.scaleY))
        if d.kind == "image":
            im = sk.images[d.name]
            items = [(d.name, w, im.width, im.height, p.opacity)]
        else:
            child = sk.find(d.name)
            cm, cf = (child_frames or {}).get(b.name, (None, 0))
            cmov = child.movement(cm) if isinstance(cm, str) else (child.movements[cm] if cm is not None else None)
            items = display_quads(sk, child, cmov, cf, w, p.opacity)
        entries.append((p.local.z, order, items))
    entries.sort(key=lambda e: (e[0], e[1]))
    return [q for _, _, items in entries for q in items]


def bounds(quads):
    xs, ys = [], []
    for _, w, iw, ih, _ in quads:
        for cx, cy in ((-iw / 2, -ih / 2), (iw / 2, -ih / 2), (iw / 2, ih / 2), (-iw / 2, ih / 2)):
            x, y = apply(w, cx, cy)
            xs.append(x)
            ys.append(y)
    if not xs:
        return 0, 0, 0, 0
    return min(xs), min(ys), max(xs), max(ys)


def content_box(sk: Skeleton, arm: Armature | None = None):
    """The setup-pose box (minX, minY, maxX, maxY) that sets the armature's content size."""
    return bounds(display_quads(sk, arm or sk.main))
