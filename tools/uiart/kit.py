"""Shared pieces of the UI look: round lacquer buttons, ink and parchment panels, pills,
outlined brush strokes. Icons are drawn by `icons`; screens combine both."""
from __future__ import annotations

from assetlib import style
from uiart.paint import Linear, Pic, Radial, darker, lighter, rgba, grain

INK, PAPER, LACQUER, GOLD = style.INK, style.PAPER, style.LACQUER, style.GOLD


def inked_stroke(pic: Pic, pts, width, colour, ow=2.5, closed=False):
    """A brush stroke of `colour` with an ink rim: the ink line first, wider, then the colour."""
    pic.line(pts, INK, width + 2 * ow, closed)
    pic.line(pts, colour, width, closed)


def disc_paint(cx, cy, r, base):
    """Lit-from-top-left fill of a round button."""
    return Radial((cx - r * 0.35, cy - r * 0.45), r * 1.55,
                  [(0, lighter(base, 0.38)), (0.55, base), (1, darker(base, 0.45))])


def round_base(pic: Pic, cx, cy, r, base=LACQUER, rim=GOLD, shadow=True):
    """The disc every round button stands on: shadow, lit disc, ink outline, thin gold rim."""
    if shadow:
        pic.shadow(pic.m_ellipse((cx - r, cy - r, cx + r, cy + r)), dx=1.5, dy=2.5, blur=2.2)
    pic.circle(cx, cy, r, disc_paint(cx, cy, r, base), INK, 3)
    if rim is not None:
        rr = r - 4.5
        pic.fill_mask(pic.m_ring((cx - rr, cy - rr, cx + rr, cy + rr), 1.6), rgba(rim, 230))
    # a soft shine across the top
    pic.ellipse((cx - r * 0.62, cy - r * 0.86, cx + r * 0.5, cy - r * 0.18), (255, 255, 255, 46), None)


def round_button(size, draw_icon, base=LACQUER, rim=GOLD):
    """A square picture holding one round button; `draw_icon(pic, cx, cy, r)` adds the glyph."""
    pic = Pic(size, size)
    c = size / 2
    r = size / 2 - 3.5
    round_base(pic, c - 0.5, c - 1, r, base, rim)
    draw_icon(pic, c - 0.5, c - 1, r)
    return pic.out()


def ink_panel(pic: Pic, box, radius=12, alpha=215, trim=GOLD, ow=3):
    """Dark ink board for white text: translucent ink, ink outline, gold hairline inside."""
    x0, y0, x1, y1 = box
    pic.shadow(pic.m_rrect(box, radius), dx=2, dy=3, blur=3)
    pic.rrect(box, radius, Linear((0, y0), (0, y1), [(0, rgba((52, 40, 56), alpha)), (1, rgba((22, 16, 20), alpha))]),
              INK, ow)
    if trim is not None:
        pic.fill_mask(pic.m_rrect_ring((x0 + 5, y0 + 5, x1 - 5, y1 - 5), max(2, radius - 5), 1.5), rgba(trim, 200))


def paper_panel(pic: Pic, box, radius=10, seed=1, ow=3, colour=PAPER):
    """Parchment board with an ink border and grain, for dark text or framed content."""
    x0, y0, x1, y1 = box
    pic.shadow(pic.m_rrect(box, radius), dx=2, dy=3, blur=3)
    layer = Pic(pic.w, pic.h, pic.ss)
    layer.rrect(box, radius, Linear((0, y0), (0, y1), [(0, lighter(colour, 0.12)), (1, style.PAPER_DARK)]), None)
    grain(layer, seed, 14)
    pic.paste(layer)
    pic.rrect(box, radius, None, INK, ow)
    pic.fill_mask(pic.m_rrect_ring((x0 + 5, y0 + 5, x1 - 5, y1 - 5), max(2, radius - 4), 1.2),
                  rgba(style.INK_SOFT, 120))


def pill(pic: Pic, box, base, rim=GOLD, ow=3):
    """Rounded-end button body (tabs, alert buttons, counters) lit from above."""
    x0, y0, x1, y1 = box
    r = (y1 - y0) / 2
    pic.shadow(pic.m_rrect(box, r), dx=1.5, dy=3, blur=2.5)
    pic.rrect(box, r, Linear((0, y0), (0, y1), [(0, lighter(base, 0.32)), (0.5, base), (1, darker(base, 0.4))]),
              INK, ow)
    if rim is not None:
        pic.fill_mask(pic.m_rrect_ring((x0 + 4.5, y0 + 4.5, x1 - 4.5, y1 - 4.5), max(2, r - 4.5), 1.5),
                      rgba(rim, 220))
    pic.rrect((x0 + r * 0.6, y0 + 4, x1 - r * 0.6, y0 + (y1 - y0) * 0.42), r * 0.5, (255, 255, 255, 40), None)


def wide_button(w, h, base, rim=GOLD):
    pic = Pic(w, h)
    pill(pic, (4, 3, w - 4, h - 6), base, rim)
    return pic.out()


def trough(pic: Pic, box, radius=None):
    """Sunken slot a bar is drawn into: dark, with an ink outline."""
    x0, y0, x1, y1 = box
    r = (y1 - y0) / 2 if radius is None else radius
    pic.rrect(box, r, (26, 20, 24, 235), INK, 2.5)
    pic.rrect((x0 + 1.5, y1 - 3.5, x1 - 1.5, y1 - 1), 1.5, (255, 255, 255, 30), None)


def bar_fill(w, h, base):
    """A bar picture: the fill alone (its frame's trough draws the border), lit band on top."""
    pic = Pic(w, h)
    r = h / 2
    pic.rrect((0, 0, w, h), r, Linear((0, 0), (0, h), [(0, lighter(base, 0.45)), (0.45, base), (1, darker(base, 0.3))]),
              None)
    pic.rrect((r * 0.7, 1.2, w - r * 0.7, h * 0.38), r * 0.4, (255, 255, 255, 70), None)
    return pic.out()
