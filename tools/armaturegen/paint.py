"""Cut-out part painter: flat fills with one ink outline around each part.

A part is drawn in its bone's own space (points, y up, origin on the joint). Shapes are
recorded first, so the picture's size follows from what was drawn; then they are
rasterised at a supersampled size, reduced, and ringed with ink. `finish()` returns the
picture and the point of bone space its centre must sit on, which becomes the display's
x/y with the pivot left at the centre (so no loader has to guess which way pivotY runs).
"""
from __future__ import annotations

import math
from dataclasses import dataclass

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from assetlib import style
from assetlib.style import mix, rgba  # noqa: F401  (the painters' colour helpers)

SS = 4  # supersampling factor


def shade(c, t=0.25):
    """Towards ink, for the far limbs and shadow shapes."""
    return mix(c, style.INK[:3] + (rgba(c)[3],), t)


def tint(c, t=0.3):
    return mix(c, (255, 250, 235, rgba(c)[3]), t)


@dataclass
class _Op:
    kind: str
    pts: list
    fill: tuple
    width: float = 0.0


class Part:
    """Records shapes in bone space at a given scale, then renders them."""

    def __init__(self, scale: float = 1.0, outline: float | None = None):
        self.s = scale
        self.ops: list[_Op] = []
        self.outline = outline if outline is not None else max(1.0, 2.0 * scale)

    # -- shapes (all coordinates in unscaled points, y up) --
    def poly(self, pts, fill):
        self.ops.append(_Op("poly", [tuple(p) for p in pts], rgba(fill)))
        return self

    def ellipse(self, cx, cy, rx, ry, fill):
        self.ops.append(_Op("ellipse", [(cx - rx, cy - ry), (cx + rx, cy + ry)], rgba(fill)))
        return self

    def circle(self, cx, cy, r, fill):
        return self.ellipse(cx, cy, r, r, fill)

    def line(self, pts, width, fill):
        """An open stroke with round joints; used for details inside a silhouette."""
        self.ops.append(_Op("line", [tuple(p) for p in pts], rgba(fill), width))
        return self

    def capsule(self, p0, p1, r0, r1=None, fill=(0, 0, 0, 255)):
        """A tapered limb: two circles joined by their outer tangents."""
        r1 = r0 if r1 is None else r1
        (x0, y0), (x1, y1) = p0, p1
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1e-6
        nx, ny = -dy / d, dx / d
        self.poly([(x0 + nx * r0, y0 + ny * r0), (x1 + nx * r1, y1 + ny * r1),
                   (x1 - nx * r1, y1 - ny * r1), (x0 - nx * r0, y0 - ny * r0)], fill)
        self.circle(x0, y0, r0, fill)
        self.circle(x1, y1, r1, fill)
        return self

    def arc_band(self, cx, cy, r_out, r_in, a0, a1, fill, steps=40, taper=True):
        """A crescent between two radii from angle a0 to a1 (degrees, counter-clockwise,
        0 = +x). With taper the band thins to a point at both ends, like a brush stroke."""
        outer, inner = [], []
        for i in range(steps + 1):
            t = i / steps
            a = math.radians(a0 + (a1 - a0) * t)
            w = math.sin(math.pi * t) if taper else 1.0
            ri = r_out - (r_out - r_in) * w
            outer.append((cx + r_out * math.cos(a), cy + r_out * math.sin(a)))
            inner.append((cx + ri * math.cos(a), cy + ri * math.sin(a)))
        return self.poly(outer + inner[::-1], fill)

    # -- rendering --
    def _bounds(self):
        xs, ys = [], []
        for op in self.ops:
            pad = op.width / 2
            for x, y in op.pts:
                xs += [x - pad, x + pad]
                ys += [y - pad, y + pad]
        return min(xs), min(ys), max(xs), max(ys)

    def finish(self, ink: bool = True, glow: float = 0.0):
        """Renders the part. Returns (picture, (cx, cy)) with (cx, cy) the bone-space point
        under the picture's centre. glow > 0 adds a soft halo of that radius instead of ink."""
        x0, y0, x1, y1 = self._bounds()
        margin = (self.outline if ink else 0) + glow * 2 + 1.0 / self.s
        x0 -= margin
        y0 -= margin
        x1 += margin
        y1 += margin
        w = max(2, int(math.ceil((x1 - x0) * self.s)))
        h = max(2, int(math.ceil((y1 - y0) * self.s)))
        # centre the drawing in the whole-pixel picture so the returned centre is exact
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        k = self.s * SS

        def tr(p):
            return ((p[0] - cx) * k + w * SS / 2, (cy - p[1]) * k + h * SS / 2)

        for op in self.ops:
            layer = Image.new("RGBA", big.size, (0, 0, 0, 0))
            d = ImageDraw.Draw(layer)
            if op.kind == "poly":
                d.polygon([tr(p) for p in op.pts], fill=op.fill)
            elif op.kind == "ellipse":
                (ax, ay), (bx, by) = tr(op.pts[0]), tr(op.pts[1])
                d.ellipse([min(ax, bx), min(ay, by), max(ax, bx), max(ay, by)], fill=op.fill)
            elif op.kind == "line":
                pts = [tr(p) for p in op.pts]
                wpx = max(1, int(round(op.width * k)))
                d.line(pts, fill=op.fill, width=wpx, joint="curve")
                for p in (pts[0], pts[-1]):
                    d.ellipse([p[0] - wpx / 2, p[1] - wpx / 2, p[0] + wpx / 2, p[1] + wpx / 2], fill=op.fill)
            big = Image.alpha_composite(big, layer)
        im = big.resize((w, h), Image.LANCZOS)
        if ink:
            im = _ink_ring(im, self.outline * self.s)
        if glow > 0:
            im = _glow(im, glow * self.s)
        return im, (cx, cy)


def _ink_ring(im: Image.Image, width: float) -> Image.Image:
    a = im.getchannel("A")
    r = max(1, int(round(width)))
    ring = a.filter(ImageFilter.MaxFilter(2 * r + 1)).filter(ImageFilter.GaussianBlur(0.5))
    base = Image.new("RGBA", im.size, style.INK[:3] + (0,))
    base.putalpha(ring)
    return Image.alpha_composite(base, im)


def _glow(im: Image.Image, radius: float) -> Image.Image:
    halo = im.filter(ImageFilter.GaussianBlur(radius))
    a = halo.getchannel("A").point(lambda v: min(255, int(v * 1.6)))
    halo.putalpha(a)
    return Image.alpha_composite(halo, im)


def blank(w: int, h: int) -> Image.Image:
    """A fully transparent picture: a display that only claims space (body boxes, anchors)."""
    return Image.new("RGBA", (max(1, w), max(1, h)), (0, 0, 0, 0))


def solid(w: int, h: int, colour) -> Image.Image:
    return Image.new("RGBA", (w, h), rgba(colour))


def radial(size: int, stops, ry: float = 1.0) -> Image.Image:
    """A round gradient picture: stops are (t, colour) from the centre (0) to the rim (1)."""
    w, h = size, max(2, int(size * ry))
    grey = Image.radial_gradient("L").resize((w, h), Image.BILINEAR)
    stops = sorted((t, rgba(c)) for t, c in stops)
    luts = [[], [], [], []]
    for v in range(256):
        t = v / 255 * 1.42  # radial_gradient reaches 255 at the corners, 180 at the rim
        c = stops[-1][1]
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                c = mix(c0, c1, (t - t0) / ((t1 - t0) or 1))
                break
        if t < stops[0][0]:
            c = stops[0][1]
        for i in range(4):
            luts[i].append(c[i])
    return Image.merge("RGBA", [grey.point(l) for l in luts])


def soften(im: Image.Image, radius: float) -> Image.Image:
    return im.filter(ImageFilter.GaussianBlur(radius))


def fade_alpha(im: Image.Image, factor: float) -> Image.Image:
    a = im.getchannel("A").point(lambda v: int(v * factor))
    out = im.copy()
    out.putalpha(a)
    return out


def multiply_alpha(im: Image.Image, mask: Image.Image) -> Image.Image:
    out = im.copy()
    out.putalpha(ImageChops.multiply(im.getchannel("A"), mask))
    return out
