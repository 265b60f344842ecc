"""Self-check of a generated skeleton against docs/formats.md and the asset manifest."""
from __future__ import annotations

import json
import os
import xml.etree.ElementTree as ET

from .skeleton import EASINGS, Skeleton, to_xml

MANIFEST = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "asset_manifest.json")


def problems(sk: Skeleton) -> list[str]:
    out = []
    if sk.main is None:
        return [f"{sk.name}: no armature named like the file"]
    names = {a.name for a in sk.armatures}
    for a in sk.armatures:
        where = f"{sk.name}/{a.name}"
        seen = set()
        for b in a.bones:
            if b.name in seen:
                out.append(f"{where}: bone {b.name} twice")
            if b.parent and b.parent not in seen:
                out.append(f"{where}: bone {b.name} listed before its parent {b.parent}")
            seen.add(b.name)
            if not -1 <= b.display < max(1, len(b.displays)):
                out.append(f"{where}: bone {b.name} setup display {b.display} of {len(b.displays)}")
            for d in b.displays:
                if d.kind == "image" and d.name not in sk.images:
                    out.append(f"{where}: bone {b.name} shows missing picture {d.name}")
                if d.kind == "armature" and d.name not in names:
                    out.append(f"{where}: bone {b.name} shows undefined armature {d.name}")
        mnames = set()
        for m in a.movements:
            if m.name in mnames:
                out.append(f"{where}: movement {m.name} twice")
            mnames.add(m.name)
            if m.duration <= 0:
                out.append(f"{where}/{m.name}: duration {m.duration}")
            for bone, keys in m.tracks.items():
                if bone not in seen:
                    out.append(f"{where}/{m.name}: track of missing bone {bone}")
                    continue
                count = len(a.get(bone).displays)
                last = -1
                for k in keys:
                    if k.frame <= last:
                        out.append(f"{where}/{m.name}/{bone}: key frames not increasing at {k.frame}")
                    if not 0 <= k.frame <= m.duration:
                        out.append(f"{where}/{m.name}/{bone}: key frame {k.frame} outside 0..{m.duration}")
                    last = k.frame
                    d = k.values.get("display")
                    if d is not None and not -1 <= d < count:
                        out.append(f"{where}/{m.name}/{bone}: display {d} of {count}")
                    o = k.values.get("opacity")
                    if o is not None and not 0 <= o <= 255:
                        out.append(f"{where}/{m.name}/{bone}: opacity {o}")
                    if k.easing and k.easing not in EASINGS:
                        out.append(f"{where}/{m.name}/{bone}: easing {k.easing}")
            for frame, _ in m.events:
                if not 0 <= frame <= m.duration:
                    out.append(f"{where}/{m.name}: event frame {frame}")
    try:
        ET.fromstring(to_xml(sk))
    except ET.ParseError as e:
        out.append(f"{sk.name}: XML does not parse: {e}")
    out += _manifest(sk)
    return out


def _manifest(sk: Skeleton) -> list[str]:
    with open(MANIFEST, encoding="utf-8") as f:
        spec = json.load(f)["armatures"].get(sk.name)
    if spec is None:
        return [f"{sk.name}: not named by the asset manifest"]
    a = sk.main
    have = {m.name for m in a.movements}
    out = [f"{sk.name}: movement {n} missing" for n in spec.get("movements", []) + spec.get("movements_optional", []) if n not in have]
    if len(a.movements) < spec.get("movement_count", 0):
        out.append(f"{sk.name}: {len(a.movements)} movements, {spec['movement_count']} needed")
    for n in spec.get("bones", []) + spec.get("bones_optional", []):
        if not a.has(n):
            out.append(f"{sk.name}: bone {n} missing")
    for n, count in spec.get("child_movements", {}).items():
        if not a.has(n):
            continue
        kids = [d.name for d in a.get(n).displays if d.kind == "armature"]
        if not kids:
            out.append(f"{sk.name}: bone {n} shows no child armature")
        for k in kids:
            if len(sk.find(k).movements) < count:
                out.append(f"{sk.name}: child {k} of {n} has fewer than {count} movements")
    return out
