"""A small keyframe-authoring language.

Movements are written in on-screen seconds: the game plays every armature at speed 0.5
with data at 60 frames per second, so one data frame is 1/30 s on screen.

A pose maps bone names to values relative to the setup pose. A value is a number (a
rotation), a tuple (rotation, dx, dy) or a dict with the short names r, x, y, sx, sy,
o (opacity), d (display), z. `Move.at(t, pose)` keys every bone the pose names at time t;
a bone the pose leaves out is not keyed there and keeps tweening towards its next key.
"""
from __future__ import annotations

from .skeleton import Armature, Key, Movement

FRAMES_PER_SECOND = 30  # data frames per on-screen second (60 fps data at speed 0.5)

_LONG = {"r": "rotation", "x": "x", "y": "y", "sx": "scaleX", "sy": "scaleY", "o": "opacity",
         "d": "display", "z": "z"}


def frames(t: float) -> int:
    return int(round(t * FRAMES_PER_SECOND))


def norm(v) -> dict:
    if isinstance(v, dict):
        return dict(v)
    if isinstance(v, (int, float)):
        return {"r": float(v)}
    if isinstance(v, tuple):
        return dict(zip(("r", "x", "y"), v))
    raise TypeError(v)


def merge(*poses) -> dict:
    """Later poses override earlier ones attribute by attribute."""
    out: dict = {}
    for p in poses:
        for bone, v in (p or {}).items():
            out.setdefault(bone, {}).update(norm(v))
    return out


def add(pose, delta) -> dict:
    """Adds numeric attributes of delta to pose (for layering a wobble over a pose)."""
    out = merge(pose)
    for bone, v in delta.items():
        cur = out.setdefault(bone, {})
        for k, dv in norm(v).items():
            if k in ("d", "z", "o"):
                cur[k] = dv
            elif k in ("sx", "sy"):
                cur[k] = cur.get(k, 1.0) * dv
            else:
                cur[k] = cur.get(k, 0.0) + dv
    return out


def scale_pose(pose, k: float) -> dict:
    """Blends a pose towards the setup pose (k = 0 setup, 1 the pose)."""
    out = {}
    for bone, v in pose.items():
        v = norm(v)
        out[bone] = {a: (1 + (x - 1) * k if a in ("sx", "sy") else x * k) if a not in ("d", "z", "o") else x
                     for a, x in v.items()}
    return out


def lerp(p0, p1, t: float) -> dict:
    out = {}
    for bone in set(p0) | set(p1):
        a, b = norm(p0.get(bone, {})), norm(p1.get(bone, {}))
        v = {}
        for k in set(a) | set(b):
            dv = 1.0 if k in ("sx", "sy") else 0.0
            if k in ("d", "z", "o"):
                v[k] = b.get(k, a.get(k)) if t >= 0.5 else a.get(k, b.get(k))
            else:
                v[k] = a.get(k, dv) + (b.get(k, dv) - a.get(k, dv)) * t
        out[bone] = v
    return out


class Move:
    def __init__(self, name: str, secs: float, loop: bool = False, easing: str = "sineInOut"):
        self.name = name
        self.duration = max(1, frames(secs))
        self.loop = loop
        self.easing = easing
        self.keys: dict[str, list] = {}
        self.events: list[tuple[int, str]] = []

    def at(self, t: float, pose: dict, ease: str | None = None, frame: int | None = None):
        f = frames(t) if frame is None else frame
        f = min(max(f, 0), self.duration)
        for bone, v in pose.items():
            ks = self.keys.setdefault(bone, [])
            same = [k for k in ks if k[0] == f]
            vals = dict(same[0][1]) if same else {}
            vals.update(norm(v))  # a second key on the same frame adds to the first
            ks[:] = [k for k in ks if k[0] != f]
            ks.append((f, vals, ease or (same[0][2] if same else None)))
        return self

    def hold(self, t0: float, t1: float, pose: dict, ease: str | None = None):
        self.at(t0, pose, ease)
        return self.at(t1, pose, ease)

    def event(self, t: float, name: str):
        self.events.append((min(frames(t), self.duration), name))
        return self

    def build(self, arm: Armature) -> Movement:
        m = Movement(self.name, self.duration, self.loop, self.easing)
        for bone in [b.name for b in arm.bones if b.name in self.keys]:
            keys = sorted(self.keys[bone], key=lambda k: k[0])
            setup = arm.get(bone)
            if setup.display == -1 and keys[0][0] > 0:
                # an effect bone stays hidden until its first key, not shown by it early
                keys.insert(0, (0, {"d": -1}, "step"))
            m.tracks[bone] = _compress(keys, setup)
        unknown = set(self.keys) - {b.name for b in arm.bones}
        if unknown:
            raise KeyError(f"{arm.name}/{self.name}: keys for missing bones {sorted(unknown)}")
        m.events = sorted(self.events)
        arm.add(m)
        return m


def _rounded(k, v):
    return int(round(v)) if k in ("opacity", "display", "z") else round(float(v), 2)


def _compress(keys, bone) -> list[Key]:
    """Writes only what changes from key to key (omitted attributes carry over)."""
    prev = {"x": 0.0, "y": 0.0, "rotation": 0.0, "scaleX": 1.0, "scaleY": 1.0,
            "opacity": bone.opacity, "display": bone.display, "z": bone.z}
    out = []
    for frame, v, ease in keys:
        vals = {}
        for short, val in v.items():
            long = _LONG[short]
            r = _rounded(long, val)
            if r != prev[long]:
                vals[long] = r
        state = dict(prev)
        state.update(vals)
        # an attribute not named by this key holds the previous key's value, so name it
        # again only where the author did (already done above); keep the running state
        prev = state
        out.append(Key(frame, vals, ease))
    return out


def build_all(arm: Armature, moves):
    for mv in moves:
        mv.build(arm)
