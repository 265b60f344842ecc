"""Contact sheets of armature poses, for looking at what the generator makes.

    python3 tools/armaturegen/preview.py OUT.png ARMATURE [movement[@t,t,...] ...]

Renders from the generated skeleton in memory (no files are read): the setup pose first
(with its content box outlined), then each movement at the given on-screen seconds, or at
six evenly spaced moments.
"""
from __future__ import annotations

import os
import sys

from PIL import Image, ImageDraw

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    __package__ = "armaturegen"

from armaturegen import kinematics as kin  # noqa: E402
from armaturegen.dsl import FRAMES_PER_SECOND  # noqa: E402

PAPER = (240, 226, 196, 255)


def _invert(m):
    a, b, c, d, tx, ty = m
    det = a * d - b * c
    if abs(det) < 1e-9:
        return None
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * tx + ic * ty), -(ib * tx + id_ * ty))


def render(sk, arm, movement=None, frame=0.0, size=(240, 240), origin=None, zoom=1.0,
           child_frames=None, box=False, bg=PAPER):
    w, h = size
    ox, oy = origin if origin else (w / 2, h / 2)
    canvas = Image.new("RGBA", size, bg)
    d = ImageDraw.Draw(canvas)
    d.line([(0, oy), (w, oy)], fill=(200, 185, 150, 255))
    d.line([(ox, 0), (ox, h)], fill=(200, 185, 150, 255))
    quads = kin.display_quads(sk, arm, movement, frame, child_frames=child_frames)
    for name, m, iw, ih, op in quads:
        if op <= 0:
            continue
        im = sk.images[name]
        if op < 1:
            im = im.copy()
            im.putalpha(im.getchannel("A").point(lambda v: int(v * op)))
        # canvas pixel -> world: x = (u - ox) / zoom, y = (oy - v) / zoom
        to_world = (1 / zoom, 0, 0, -1 / zoom, -ox / zoom, oy / zoom)
        inv = _invert(m)
        if inv is None:
            continue
        loc = kin.mul(inv, to_world)
        # picture-local (y up, centred) -> picture pixel
        a, b, c, dd, tx, ty = kin.mul((1, 0, 0, -1, iw / 2, ih / 2), loc)
        layer = im.transform(size, Image.AFFINE, (a, c, tx, b, dd, ty), resample=Image.BILINEAR)
        canvas = Image.alpha_composite(canvas, layer)
    if box:
        x0, y0, x1, y1 = kin.bounds(quads)
        d = ImageDraw.Draw(canvas)
        d.rectangle([ox + x0 * zoom, oy - y1 * zoom, ox + x1 * zoom, oy - y0 * zoom], outline=(200, 40, 40, 255))
    return canvas


def sheet(sk, arm, specs, cell=(220, 220), origin=None, zoom=1.0, cols=6):
    """specs: list of (label, movement or None, seconds)."""
    from assetlib import style  # noqa: F401  (palette import keeps one art direction)
    rows = (len(specs) + cols - 1) // cols
    out = Image.new("RGBA", (cell[0] * min(cols, len(specs)), (cell[1] + 14) * rows), (255, 255, 255, 255))
    d = ImageDraw.Draw(out)
    for i, (label, mv, t) in enumerate(specs):
        im = render(sk, arm, mv, t * FRAMES_PER_SECOND, cell, origin, zoom, box=mv is None)
        x, y = (i % cols) * cell[0], (i // cols) * (cell[1] + 14)
        out.paste(im, (x, y + 14))
        d.text((x + 3, y + 1), label, fill=(0, 0, 0, 255))
    return out


def specs_for(arm, names, n=6):
    specs = [("setup", None, 0.0)]
    for spec in names:
        name, _, times = spec.partition("@")
        mv = arm.movement(name) if not name.isdigit() else arm.movements[int(name)]
        secs = mv.duration / FRAMES_PER_SECOND
        ts = [float(x) for x in times.split(",")] if times else [secs * i / (n - 1) for i in range(n)]
        specs += [(f"{mv.name} {t:.2f}s", mv, t) for t in ts]
    return specs


def main(argv):
    from armaturegen import catalogue
    out, name, *moves = argv
    sk = catalogue.build(name)
    arm = sk.find(name) or next(a for a in sk.armatures if a.name == name)
    x0, y0, x1, y1 = kin.content_box(sk, arm)
    span = max(x1 - x0, y1 - y0)
    cell = int(os.environ.get("CELL", "240"))
    zoom = float(os.environ.get("ZOOM", "0")) or min(2.0, cell * 0.6 / max(1, span))
    origin = (cell / 2 - (x0 + x1) / 2 * zoom, cell / 2 + (y0 + y1) / 2 * zoom)
    sheet(sk, arm, specs_for(arm, moves or [m.name for m in arm.movements][:3]), (cell, cell), origin, zoom).save(out)
    print(f"{name}: box {x1 - x0:.0f} x {y1 - y0:.0f}, origin at ({-x0:.0f}, {-y0:.0f}) from the lower left")


if __name__ == "__main__":
    main(sys.argv[1:])
