"""Drawing surface and colour helpers shared by the map painters.

Everything is drawn at SUPER times the final size and boxed down, so ink strokes get soft
edges while a tile boundary never mixes pixels of two tiles (a box filter of an integer
factor only averages inside each output pixel). A canvas with a period repeats
horizontally: every shape is drawn three times, one period left and right as well, so
the picture's right edge continues into its left one and panoramas join without a seam.
"""
from __future__ import annotations

import math

from PIL import Image, ImageDraw

from assetlib import style

SUPER = 2
INK_LINE = style.INK  # the playing field's outlines; backgrounds use calmed ink

Colour = tuple[int, int, int, int]


def rgba(c) -> Colour:
    return (int(c[0]), int(c[1]), int(c[2]), int(c[3]) if len(c) > 3 else 255)


def mix(a, b, t: float) -> Colour:
    a, b = rgba(a), rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))  # type: ignore[return-value]


def shade(c, t: float) -> Colour:
    """t < 0 darkens towards black, t > 0 lightens towards white; alpha is kept."""
    c = rgba(c)
    target = (255, 255, 255, c[3]) if t > 0 else (0, 0, 0, c[3])
    return mix(c, target, abs(t))


def desaturate(c, t: float) -> Colour:
    c = rgba(c)
    grey = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
    return mix(c, (grey, grey, grey, c[3]), t)


def calm(c, haze, amount: float) -> Colour:
    """Pushes a colour back into the distance: less saturated and nearer the haze."""
    return mix(desaturate(c, amount * 0.6), rgba(haze)[:3] + (rgba(c)[3],), amount)


def alpha(c, a: int) -> Colour:
    c = rgba(c)
    return (c[0], c[1], c[2], a)


class Canvas:
    """A picture in design points; shapes take point coordinates and stroke widths."""

    def __init__(self, width: int, height: int, period: int | None = None, fill=(0, 0, 0, 0)):
        self.width, self.height, self.period = width, height, period
        self.image = Image.new("RGBA", (width * SUPER, height * SUPER), rgba(fill))
        self.draw = ImageDraw.Draw(self.image)

    def _offsets(self):
        return (0,) if not self.period else (-self.period, 0, self.period)

    @staticmethod
    def _px(points, dx):
        return [((x + dx) * SUPER, y * SUPER) for x, y in points]

    def _paint(self, colour, fn) -> None:
        """Opaque colours go straight on; see-through ones are blended over what is there
        (drawing them directly would punch see-through holes into the picture)."""
        colour = rgba(colour)
        if colour[3] == 255:
            for dx in self._offsets():
                fn(self.draw, colour, dx)
            return
        overlay = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        draw = ImageDraw.Draw(overlay)
        for dx in self._offsets():
            fn(draw, colour, dx)
        self.image.alpha_composite(overlay)

    def _w(self, width: float) -> int:
        return max(1, round(width * SUPER))

    def poly(self, points, fill=None, ink=None, width: float = 2.0):
        if fill is not None:
            self._paint(fill, lambda d, col, dx: d.polygon(self._px(points, dx), fill=col))
        if ink is not None:
            self.line(list(points) + [points[0]], ink, width)

    def line(self, points, ink, width: float = 2.0):
        self._paint(ink, lambda d, col, dx: d.line(self._px(points, dx), fill=col, width=self._w(width), joint="curve"))

    def ellipse(self, cx, cy, rx, ry, fill=None, ink=None, width: float = 2.0):
        def box(dx):
            return [(cx - rx + dx) * SUPER, (cy - ry) * SUPER, (cx + rx + dx) * SUPER, (cy + ry) * SUPER]
        if fill is not None:
            self._paint(fill, lambda d, col, dx: d.ellipse(box(dx), fill=col))
        if ink is not None:
            self._paint(ink, lambda d, col, dx: d.ellipse(box(dx), outline=col, width=self._w(width)))

    def strokes(self, segments, ink, width: float = 1.0):
        """Many short strokes of one colour in a single blend (rain, snow, falling ash)."""
        def draw(d, col, dx):
            for seg in segments:
                d.line(self._px(seg, dx), fill=col, width=self._w(width))
        self._paint(ink, draw)

    def dots(self, centres, r: float, fill):
        """Many round flakes of one colour and size in a single blend."""
        def draw(d, col, dx):
            for cx, cy in centres:
                d.ellipse([(cx - r + dx) * SUPER, (cy - r) * SUPER, (cx + r + dx) * SUPER, (cy + r) * SUPER], fill=col)
        self._paint(fill, draw)

    def rect(self, x0, y0, x1, y1, fill=None, ink=None, width: float = 2.0):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill, ink, width)

    def finish(self) -> Image.Image:
        small = self.image.convert("RGBa").resize((self.width, self.height), Image.BOX)
        return small.convert("RGBA")


def wave(x: float, period: float, cycles: int, amp: float, phase: float = 0.0) -> float:
    """A sine that repeats exactly over `period`, so edges built from it join up."""
    return amp * math.sin(2 * math.pi * cycles * x / period + phase)


def ridge(period: int, base: float, rng, peaks: int, height: float, jag: float, step: int = 8):
    """Closed mountain outline over one period: peaks at random places, jagged in between.

    Returns the top edge as a list of (x, y) from x = 0 to x = period inclusive; the first
    and last y are equal so the silhouette repeats."""
    tops = sorted(rng.uniform(0, period) for _ in range(peaks))
    heights = [height * rng.uniform(0.45, 1.0) for _ in tops]
    cycles = [rng.randint(3, 9) for _ in range(3)]
    phases = [rng.uniform(0, 6.28) for _ in range(3)]

    def y_at(x):
        h = 0.0
        for t, ht in zip(tops, heights):
            d = min(abs(x - t), period - abs(x - t))  # distance around the cycle
            width = ht * 2.2
            h = max(h, ht * max(0.0, 1 - d / width))
        h += sum(wave(x, period, c, jag, p) for c, p in zip(cycles, phases)) / 3
        return base - max(0.0, h)

    return [(x, y_at(x % period)) for x in range(0, period + 1, step)]


def hills(period: int, base: float, rng, height: float, step: int = 8):
    cycles = [rng.randint(1, 3), rng.randint(4, 7), rng.randint(8, 14)]
    amps = [height * 0.6, height * 0.3, height * 0.1]
    phases = [rng.uniform(0, 6.28) for _ in cycles]
    pts = []
    for x in range(0, period + 1, step):
        h = sum(wave(x, period, c, a, p) for c, a, p in zip(cycles, amps, phases))
        pts.append((x, base - height * 0.5 - h * 0.5))
    return pts


def fill_below(canvas: Canvas, top, bottom: float, fill, ink=None, width: float = 1.5):
    """Fills the area between a top outline and y = bottom; strokes only the top outline."""
    canvas.poly(list(top) + [(top[-1][0], bottom), (top[0][0], bottom)], fill)
    if ink is not None:
        canvas.line(top, ink, width)
