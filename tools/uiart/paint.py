"""A small vector painter over PIL: shapes are drawn at a supersampled size and box-reduced,
which gives clean anti-aliased edges with no dependence on PIL's own (unfiltered) primitives.

Coordinates are output pixels, y down (picture space, not design space). Every operation
composites (a translucent fill shows what is below), so a picture is built back to front.
"""
from __future__ import annotations

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from assetlib import style
from assetlib.style import mix, rgba  # noqa: F401  (the painters' colour helpers)

SS = 4  # supersampling factor of small pictures

# Source fonts come from Debian packages; the fonts generator copies the ones the game loads.
FONT_FILES = {
    "casual": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "fonts-comic-neue"),
    "display": ("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf", "fonts-league-spartan"),
    "sans": ("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2"),
}


def font_path(kind: str) -> str:
    path, package = FONT_FILES[kind]
    if not os.path.exists(path):
        raise SystemExit(f"{path}: missing font, install the Debian package {package}")
    return path


def font(kind: str, size: float) -> ImageFont.FreeTypeFont:
    return ImageFont.truetype(font_path(kind), max(1, int(round(size))), layout_engine=ImageFont.Layout.BASIC)


def lighter(c, t=0.3):
    return mix(c, (255, 255, 255, rgba(c)[3]), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0, rgba(c)[3]), t)


def _luts(stops):
    """Four 256-entry tables mapping a 0..255 gradient value through colour stops."""
    stops = sorted((t, rgba(c)) for t, c in stops)
    luts = [[], [], [], []]
    for v in range(256):
        t = v / 255
        if t <= stops[0][0]:
            c = stops[0][1]
        elif t >= stops[-1][0]:
            c = stops[-1][1]
        else:
            for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
                if t0 <= t <= t1:
                    c = mix(c0, c1, (t - t0) / ((t1 - t0) or 1))
                    break
        for i in range(4):
            luts[i].append(c[i])
    return luts


def colourize(grey: Image.Image, stops) -> Image.Image:
    luts = _luts(stops)
    return Image.merge("RGBA", [grey.point(l) for l in luts])


class Linear:
    """Gradient along the line from p0 to p1 (output pixels)."""

    def __init__(self, p0, p1, stops):
        self.p0, self.p1, self.stops = p0, p1, stops

    def render(self, size, ss, origin=(0, 0)):
        w, h = size
        (x0, y0), (x1, y1) = [(x * ss - origin[0], y * ss - origin[1]) for x, y in (self.p0, self.p1)]
        dx, dy = x1 - x0, y1 - y0
        d2 = dx * dx + dy * dy or 1
        if abs(dx) < 1e-6:  # vertical: one column, stretched
            col = bytes(int(255 * min(1, max(0, (y - y0) * dy / d2))) for y in range(h))
            grey = Image.frombytes("L", (1, h), col).resize((w, h), Image.NEAREST)
        elif abs(dy) < 1e-6:
            row = bytes(int(255 * min(1, max(0, (x - x0) * dx / d2))) for x in range(w))
            grey = Image.frombytes("L", (w, 1), row).resize((w, h), Image.NEAREST)
        else:
            data = bytes(int(255 * min(1, max(0, ((x - x0) * dx + (y - y0) * dy) / d2)))
                         for y in range(h) for x in range(w))
            grey = Image.frombytes("L", (w, h), data)
        return colourize(grey, self.stops)


class Radial:
    """Gradient from a centre (t = 0) out to a radius (t = 1), output pixels."""

    def __init__(self, centre, radius, stops, ry=None):
        self.c, self.r, self.ry, self.stops = centre, radius, ry or radius, stops

    def render(self, size, ss, origin=(0, 0)):
        cx, cy = self.c[0] * ss - origin[0], self.c[1] * ss - origin[1]
        rx, ry = max(1, int(self.r * ss)), max(1, int(self.ry * ss))
        grey = Image.new("L", size, 255)
        disc = Image.radial_gradient("L").resize((2 * rx, 2 * ry), Image.BILINEAR)
        # radial_gradient holds distance x 1.41 (181 at the mid-edges, radius 128 of 256)
        disc = disc.point(lambda v: min(255, v * 255 // 181))
        grey.paste(disc, (int(cx - rx), int(cy - ry)))
        return colourize(grey, self.stops)


def noise(size, seed, lo=0, hi=255) -> Image.Image:
    """Deterministic grey noise (seeded), for paper grain and ink speckle."""
    rng = random.Random(seed)
    raw = rng.randbytes(size[0] * size[1])
    span = hi - lo
    return Image.frombytes("L", size, raw).point(lambda v: lo + v * span // 255)


class Pic:
    """One picture under construction; `out()` gives the finished RGBA image."""

    def __init__(self, w: int, h: int, ss: int = SS):
        self.w, self.h, self.ss = w, h, ss
        self.im = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))

    # -- coordinate helpers ------------------------------------------------------------
    def p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def b(self, box):
        s = self.ss
        x0, y0, x1, y1 = box
        return [min(x0, x1) * s, min(y0, y1) * s, max(x0, x1) * s, max(y0, y1) * s]

    def mask(self):
        return Image.new("L", self.im.size, 0)

    # -- compositing -------------------------------------------------------------------
    def fill_mask(self, mask: Image.Image, paint, opacity: float = 1.0):
        box = mask.getbbox()
        if not box:
            return
        m = mask.crop(box)
        size = m.size
        if hasattr(paint, "render"):
            src = paint.render(size, self.ss, origin=box[:2])
        else:
            src = Image.new("RGBA", size, rgba(paint))
        a = ImageChops.multiply(src.getchannel("A"), m)
        if opacity < 1:
            a = a.point(lambda v: int(v * opacity))
        src.putalpha(a)
        self.im.alpha_composite(src, box[:2])

    def paste(self, other: "Pic | Image.Image", x=0, y=0):
        im = other.im if isinstance(other, Pic) else other
        if isinstance(other, Pic) and other.ss != self.ss:
            im = im.resize((other.w * self.ss, other.h * self.ss), Image.LANCZOS)
        self.im.alpha_composite(im, (int(x * self.ss), int(y * self.ss)))

    def paste_out(self, img: Image.Image, x, y):
        """Pastes a finished (1:1) picture, scaled up to this canvas's supersampling."""
        big = img.resize((img.width * self.ss, img.height * self.ss), Image.LANCZOS)
        self.im.alpha_composite(big, (int(x * self.ss), int(y * self.ss)))

    def out(self) -> Image.Image:
        if self.ss == 1:
            return self.im.copy()
        return self.im.convert("RGBa").reduce(self.ss).convert("RGBA")

    # -- shape masks -------------------------------------------------------------------
    def m_ellipse(self, box):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.b(box), fill=255)
        return m

    def m_rrect(self, box, r):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.b(box), radius=r * self.ss, fill=255)
        return m

    def m_poly(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.p(pts), fill=255)
        return m

    def m_stroke(self, pts, width, closed=False):
        m = self.mask()
        d = ImageDraw.Draw(m)
        pp = self.p(pts)
        if closed:
            pp = pp + [pp[0]]
        w = max(1, int(round(width * self.ss)))
        d.line(pp, fill=255, width=w, joint="curve")
        r = w / 2
        for x, y in (pp if closed else [pp[0], pp[-1]]):
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    def m_ring(self, box, width):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.b(box), outline=255, width=max(1, int(round(width * self.ss))))
        return m

    def m_rrect_ring(self, box, r, width):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.b(box), radius=r * self.ss, outline=255,
                                            width=max(1, int(round(width * self.ss))))
        return m

    # -- painted shapes (fill, then an ink outline centred on the edge) ------------------
    def ellipse(self, box, fill, outline=style.INK, ow=style.OUTLINE_PX, opacity=1.0):
        if fill is not None:
            self.fill_mask(self.m_ellipse(box), fill, opacity)
        if outline is not None and ow > 0:
            x0, y0, x1, y1 = box
            h = ow / 2
            self.fill_mask(self.m_ring((x0 - h, y0 - h, x1 + h, y1 + h), ow), outline, opacity)

    def circle(self, cx, cy, r, fill, outline=style.INK, ow=style.OUTLINE_PX, opacity=1.0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, ow, opacity)

    def rrect(self, box, r, fill, outline=style.INK, ow=style.OUTLINE_PX, opacity=1.0):
        if fill is not None:
            self.fill_mask(self.m_rrect(box, r), fill, opacity)
        if outline is not None and ow > 0:
            x0, y0, x1, y1 = box
            h = ow / 2
            self.fill_mask(self.m_rrect_ring((x0 - h, y0 - h, x1 + h, y1 + h), r + h, ow), outline, opacity)

    def poly(self, pts, fill, outline=style.INK, ow=style.OUTLINE_PX, opacity=1.0):
        if fill is not None:
            self.fill_mask(self.m_poly(pts), fill, opacity)
        if outline is not None and ow > 0:
            self.fill_mask(self.m_stroke(pts, ow, closed=True), outline, opacity)

    def line(self, pts, colour, width, closed=False, opacity=1.0):
        self.fill_mask(self.m_stroke(pts, width, closed), colour, opacity)

    def shadow(self, mask: Image.Image, dx=2, dy=3, blur=3, colour=(0, 0, 0, 110)):
        """A soft drop shadow of a shape mask, composited below what is drawn next."""
        m = ImageChops.offset(mask, int(dx * self.ss), int(dy * self.ss))
        m = m.filter(ImageFilter.GaussianBlur(blur * self.ss))
        self.fill_mask(m, colour)

    def glow(self, mask: Image.Image, blur, colour):
        self.fill_mask(mask.filter(ImageFilter.GaussianBlur(blur * self.ss)), colour)

    # -- text ----------------------------------------------------------------------------
    def text(self, xy, s, kind="casual", size=20, fill=style.WHITE, stroke=0,
             stroke_fill=style.INK, anchor="mm", spacing=4, align="center"):
        layer = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        f = font(kind, size * self.ss)
        x, y = xy[0] * self.ss, xy[1] * self.ss
        if "\n" in s:
            d.multiline_text((x, y), s, font=f, fill=rgba(fill), anchor=anchor, spacing=spacing * self.ss,
                             align=align, stroke_width=int(stroke * self.ss), stroke_fill=rgba(stroke_fill))
        else:
            d.text((x, y), s, font=f, fill=rgba(fill), anchor=anchor,
                   stroke_width=int(stroke * self.ss), stroke_fill=rgba(stroke_fill))
        self.im.alpha_composite(layer)

    def text_mask(self, xy, s, kind="casual", size=20, anchor="mm", stroke=0):
        m = self.mask()
        f = font(kind, size * self.ss)
        ImageDraw.Draw(m).text((xy[0] * self.ss, xy[1] * self.ss), s, font=f, fill=255, anchor=anchor,
                               stroke_width=int(stroke * self.ss), stroke_fill=255)
        return m


def star_points(cx, cy, r_out, r_in, n, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_points(cx, cy, r, a0, a1, n=24, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]


def grain(pic: Pic, seed: int, strength: int = 18, colour=style.INK_SOFT):
    """Speckles the picture's opaque area with paper grain (seeded, so stable)."""
    n = noise((pic.w, pic.h), seed).resize(pic.im.size, Image.NEAREST)
    n = n.point(lambda v: max(0, v - 255 + strength * 2) * 3 if v > 255 - strength * 2 else 0)
    n = ImageChops.multiply(n, pic.im.getchannel("A"))
    pic.fill_mask(n, colour)
