"""The tutorials' loose pictures: the bouncing arrow, the turning ring around a spotlight
(ring radius 30 px, so the tables' scales give rings just outside each tap radius), and
the message board whose text starts at (50, 50)."""
from __future__ import annotations

import math

from assetlib import style
from uiart import kit
from uiart.paint import Linear, Pic, arc_points, lighter, rgba

INK, GOLD, LACQUER = style.INK, style.GOLD, style.LACQUER


def guide_arrow():
    w, h = 46, 62
    pic = Pic(w, h)
    pts = [(15, 4), (31, 4), (31, 30), (42, 30), (23, 57), (4, 30), (15, 30)]
    pic.glow(pic.m_poly(pts), 3, (255, 220, 120, 220))
    pic.poly(pts, Linear((0, 4), (0, 57), [(0, lighter(GOLD, 0.4)), (1, (214, 120, 30))]), INK, 3)
    return pic.out()


def guide_circle():
    size = 76
    pic = Pic(size, size)
    c = size / 2
    pic.glow(pic.m_ring((c - 30, c - 30, c + 30, c + 30), 6), 2.5, (255, 220, 120, 200))
    for k in range(8):  # dashes with clear gaps, so the turning shows
        a0 = k * math.pi / 4
        pic.line(arc_points(c, c, 30, a0, a0 + math.pi / 6.5, 8), INK, 7.5)
        pic.line(arc_points(c, c, 30, a0, a0 + math.pi / 6.5, 8), GOLD, 4.5)
    return pic.out()


def guide_bg():
    w, h = 500, 100
    pic = Pic(w, h)
    kit.ink_panel(pic, (4, 4, w - 4, h - 4), radius=16, alpha=230)
    pic.circle(26, 50, 15, kit.disc_paint(26, 50, 15, LACQUER), INK, 2.5)
    pic.text((26, 50), "!", "display", 20, style.PAPER, stroke=2, stroke_fill=INK)
    return pic.out()
