"""The armature model the generators build, and its XML form (docs/formats.md).

An `Armature` is bones (setup pose and displays) plus movements (tracks of keys). A
`Skeleton` is one file: several armatures sharing one atlas of named pictures.
"""
from __future__ import annotations

from dataclasses import dataclass, field
from xml.sax.saxutils import quoteattr

from PIL import Image

KEY_ATTRS = ("x", "y", "rotation", "scaleX", "scaleY", "opacity", "display", "z")
EASINGS = ("linear", "quadIn", "quadOut", "quadInOut", "sineInOut", "backOut", "step")


@dataclass
class Display:
    kind: str  # "image" or "armature"
    name: str
    x: float = 0.0
    y: float = 0.0
    rotation: float = 0.0
    scaleX: float = 1.0
    scaleY: float = 1.0


@dataclass
class Bone:
    name: str
    parent: str = ""
    x: float = 0.0
    y: float = 0.0
    rotation: float = 0.0
    scaleX: float = 1.0
    scaleY: float = 1.0
    z: int = 0
    display: int = 0
    opacity: int = 255
    displays: list[Display] = field(default_factory=list)


@dataclass
class Key:
    frame: int
    values: dict
    easing: str | None = None


@dataclass
class Movement:
    name: str
    duration: int
    loop: bool = False
    easing: str = "linear"
    tracks: dict[str, list[Key]] = field(default_factory=dict)
    events: list[tuple[int, str]] = field(default_factory=list)


class Armature:
    def __init__(self, name: str):
        self.name = name
        self.bones: list[Bone] = []
        self.movements: list[Movement] = []

    def bone(self, name, parent="", x=0.0, y=0.0, z=0, rotation=0.0, display=0, opacity=255,
             scaleX=1.0, scaleY=1.0, displays=()):
        b = Bone(name, parent, x, y, rotation, scaleX, scaleY, z, display, opacity, list(displays))
        self.bones.append(b)
        return b

    def get(self, name) -> Bone:
        for b in self.bones:
            if b.name == name:
                return b
        raise KeyError(f"{self.name}: no bone {name}")

    def has(self, name) -> bool:
        return any(b.name == name for b in self.bones)

    def add(self, movement: Movement):
        self.movements.append(movement)
        return movement

    def movement(self, name) -> Movement:
        for m in self.movements:
            if m.name == name:
                return m
        raise KeyError(f"{self.name}: no movement {name}")


class Skeleton:
    def __init__(self, name: str, frame_rate: int = 60):
        self.name = name
        self.frame_rate = frame_rate
        self.armatures: list[Armature] = []
        self.images: dict[str, Image.Image] = {}

    def armature(self, name) -> Armature:
        for a in self.armatures:
            if a.name == name:
                return a
        a = Armature(name)
        self.armatures.append(a)
        return a

    def find(self, name) -> Armature | None:
        return next((a for a in self.armatures if a.name == name), None)

    def image(self, name: str, im: Image.Image) -> str:
        """Registers a picture under a frame name unique to this file."""
        if name in self.images and self.images[name].tobytes() != im.tobytes():
            raise ValueError(f"{self.name}: two different pictures named {name}")
        self.images[name] = im
        return name

    @property
    def main(self) -> Armature:
        return self.find(self.name)


# ---- XML ----

def _num(v: float) -> str:
    r = round(float(v), 2)
    if r == int(r):
        return str(int(r))
    return f"{r:.2f}".rstrip("0").rstrip(".")


def _attrs(pairs) -> str:
    return "".join(f" {k}={quoteattr(str(v))}" for k, v in pairs)


def _display_xml(d: Display) -> str:
    pairs = [("type", d.kind), ("name", d.name)]
    if d.kind == "image":
        for k, dv in (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1)):
            v = getattr(d, k)
            if round(v, 2) != dv:
                pairs.append((k, _num(v)))
        pairs += [("pivotX", "0.5"), ("pivotY", "0.5")]
    return f"      <display{_attrs(pairs)}/>"


def _bone_xml(b: Bone) -> list[str]:
    pairs = [("name", b.name), ("parent", b.parent), ("x", _num(b.x)), ("y", _num(b.y))]
    for k, dv in (("rotation", 0), ("scaleX", 1), ("scaleY", 1)):
        if round(getattr(b, k), 2) != dv:
            pairs.append((k, _num(getattr(b, k))))
    pairs.append(("z", b.z))
    if b.display != 0:
        pairs.append(("display", b.display))
    if b.opacity != 255:
        pairs.append(("opacity", b.opacity))
    if not b.displays:
        return [f"    <bone{_attrs(pairs)}/>"]
    return [f"    <bone{_attrs(pairs)}>"] + [_display_xml(d) for d in b.displays] + ["    </bone>"]


def _key_xml(k: Key) -> str:
    pairs = [("frame", k.frame)]
    for a in KEY_ATTRS:
        if a in k.values:
            v = k.values[a]
            pairs.append((a, int(v) if a in ("opacity", "display", "z") else _num(v)))
    if k.easing:
        pairs.append(("easing", k.easing))
    return f"        <key{_attrs(pairs)}/>"


def _movement_xml(m: Movement) -> list[str]:
    pairs = [("name", m.name), ("duration", m.duration), ("loop", "true" if m.loop else "false")]
    if m.easing != "linear":
        pairs.append(("easing", m.easing))
    out = [f"    <movement{_attrs(pairs)}>"]
    for bone, keys in m.tracks.items():
        out.append(f"      <track{_attrs([('bone', bone)])}>")
        out += [_key_xml(k) for k in keys]
        out.append("      </track>")
    for frame, name in m.events:
        out.append(f"      <event{_attrs([('frame', frame), ('name', name)])}/>")
    out.append("    </movement>")
    return out


def to_xml(sk: Skeleton) -> str:
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<skeleton name={quoteattr(sk.name)} frameRate="{sk.frame_rate}" version="1">']
    # the main armature first, then the children it shows
    order = [sk.main] + [a for a in sk.armatures if a is not sk.main]
    for a in order:
        out.append(f"  <armature name={quoteattr(a.name)}>")
        for b in a.bones:
            out += _bone_xml(b)
        for m in a.movements:
            out += _movement_xml(m)
        out.append("  </armature>")
    out += ["</skeleton>", ""]
    return "\n".join(out)
