"""Battle HUD pictures. Sizes follow the HUD's fixed positions (design points = pixels):
the status frame sits at (2, 362) and holds the bars at (120, 434), (120, 415), (57, 383),
so its troughs are drawn exactly where those bars land."""
from __future__ import annotations

import math

from assetlib import style
from uiart import icons, kit
from uiart.paint import Linear, Pic, Radial, darker, lighter, rgba

INK, PAPER, LACQUER, GOLD = style.INK, style.PAPER, style.LACQUER, style.GOLD

STATUS_ORIGIN = (2, 362)
STATUS_SIZE = (320, 116)
HP_BAR = (130, 14)     # at (120, 434)
MAGIC_BAR = (112, 12)  # at (120, 415)
EXP_BAR = (78, 8)      # at (57, 383)


def _local(x, y, h):
    """Design point -> pixel in a picture whose lower-left corner is at STATUS_ORIGIN."""
    return x - STATUS_ORIGIN[0], h - (y - STATUS_ORIGIN[1])


def bg_status():
    w, h = STATUS_SIZE
    pic = Pic(w, h)
    # a brushed ink banner behind everything, slanting off to the right
    banner = [(34, 16), (252, 12), (300, 20), (314, 44), (296, 66), (250, 74), (176, 80), (150, 108), (30, 108)]
    pic.shadow(pic.m_poly(banner), 2, 3, 3)
    pic.poly(banner, Linear((0, 10), (0, 110), [(0, (58, 44, 60, 225)), (1, (24, 18, 24, 225))]), INK, 3)
    pic.line([(60, 20), (248, 17), (292, 24)], rgba(GOLD, 170), 1.4)
    # lower strip: level badge, experience trough, gold coin
    strip = [(20, 86), (160, 84), (226, 88), (232, 100), (222, 112), (20, 113)]
    pic.poly(strip, (30, 22, 28, 225), INK, 2.5)
    ex, ey = _local(57, 383, h)
    kit.trough(pic, (ex - 2, ey - EXP_BAR[1] - 2, ex + EXP_BAR[0] + 2, ey + 2))
    # bars: troughs one pixel larger than the bars all round
    for (bx, by), (bw, bh) in (((120, 434), HP_BAR), ((120, 415), MAGIC_BAR)):
        x0, y1 = _local(bx, by, h)
        kit.trough(pic, (x0 - 2, y1 - bh - 2, x0 + bw + 2, y1 + 2))
    # rice and bluestone icons just left of their counters (293, 442) and (275, 422)
    rx, ry = _local(266, 441, h)
    icons.rice_ball(pic, rx, ry, 9)
    sx, sy = _local(250, 421, h)
    icons.blue_stone(pic, sx, sy, 8)
    gx, gy = _local(147, 389, h)
    icons.coin(pic, gx, gy, 8.5)
    # portrait ring (the portrait button itself sits on top at (75, 438))
    px, py = _local(75, 438, h)
    pic.circle(px, py, 38, Radial((px, py), 38, [(0, (70, 56, 60)), (1, (30, 22, 26))]), INK, 3)
    # level badge behind the level number at (45, 390)
    lx, ly = _local(45, 390, h)
    pic.circle(lx, ly, 13, kit.disc_paint(lx, ly, 13, LACQUER), INK, 2.5)
    pic.fill_mask(pic.m_ring((lx - 10, ly - 10, lx + 10, ly + 10), 1.2), rgba(GOLD, 220))
    return pic.out()


def value_hp():
    return kit.bar_fill(*HP_BAR, (214, 48, 40))


def value_magic():
    return kit.bar_fill(*MAGIC_BAR, (64, 140, 232))


def value_exp():
    return kit.bar_fill(*EXP_BAR, (236, 190, 60))


def enemy_bar_bg():
    pic = Pic(64, 10)
    pic.rrect((1.5, 1.5, 62.5, 8.5), 3.5, (24, 18, 22, 230), INK, 2.2)
    return pic.out()


def enemy_bar():
    # same size as its background, fill inset, so both can sit at one origin
    pic = Pic(64, 10)
    pic.rrect((3, 3, 61, 7), 2, Linear((0, 3), (0, 7), [(0, (255, 120, 90)), (1, (190, 30, 30))]), None)
    return pic.out()


def bg_remainder():
    # at (681, 351); the red count is centred at (770, 367)
    w, h = 116, 34
    pic = Pic(w, h)
    shape = [(8, 3), (113, 3), (113, 31), (8, 31), (1, 17)]
    pic.shadow(pic.m_poly(shape), 1.5, 2.5, 2.5)
    pic.poly(shape, Linear((0, 3), (0, 31), [(0, (70, 54, 66, 230)), (1, (28, 20, 26, 230))]), INK, 2.5)
    icons.skull_mask(pic, 30, 18, 12)
    cx, cy = 770 - 681, h - (367 - 351)
    pic.rrect((cx - 22, cy - 11, cx + 22, cy + 11), 8, PAPER, INK, 2)
    pic.line([(48, 17), (60, 17)], rgba(GOLD, 200), 1.5)
    return pic.out()


def bg_tips():
    pic = Pic(340, 42)
    kit.ink_panel(pic, (4, 3, 336, 37), radius=16, alpha=200)
    return pic.out()


def combo():
    """The combo word; the count is drawn to its left at (-30, 5) from the centre."""
    w, h = 116, 56  # centred at x 740: must end before the screen's right edge
    pic = Pic(w, h)
    swash = [(4, 40), (30, 18), (86, 12), (114, 16), (104, 30), (60, 34), (20, 50)]
    pic.poly(swash, rgba(LACQUER, 220), rgba(INK, 200), 2)
    pic.text((82, 28), "COMBO", "display", 17, GOLD, stroke=2.5, stroke_fill=INK)
    return pic.out()


def head_button(draw_face, base):
    """Round portrait button, 76 px, for the HUD's hero head."""
    size = 76
    pic = Pic(size, size)
    c = size / 2
    r = size / 2 - 3
    kit.round_base(pic, c, c - 0.5, r, base, GOLD)
    draw_face(pic, c, c - 0.5, r)
    return pic.out()


def rocker_bg():
    size = 150
    pic = Pic(size, size)
    c = size / 2
    r = 71
    pic.circle(c, c, r, Radial((c, c), r, [(0, (30, 22, 28, 70)), (0.8, (30, 22, 28, 120)), (1, (30, 22, 28, 170))]),
               rgba(INK, 200), 3)
    pic.fill_mask(pic.m_ring((c - r + 7, c - r + 7, c + r - 7, c + r - 7), 1.5), rgba(PAPER, 120))
    for k in range(4):  # direction notches
        a = k * math.pi / 2
        tx, ty = c + math.cos(a) * (r - 16), c + math.sin(a) * (r - 16)
        nx, ny = -math.sin(a), math.cos(a)
        pts = [(tx + math.cos(a) * 8, ty + math.sin(a) * 8), (tx + nx * 7, ty + ny * 7), (tx - nx * 7, ty - ny * 7)]
        pic.poly(pts, rgba(PAPER, 170), rgba(INK, 160), 1.5)
    return pic.out()


def rocker_ball():
    size = 64
    pic = Pic(size, size)
    c = size / 2
    kit.round_base(pic, c, c - 1, 28, LACQUER, GOLD)
    pic.circle(c, c - 1, 9, rgba(darker(LACQUER, 0.35), 200), rgba(INK, 160), 1.5)
    return pic.out()


def guide_arraw():
    """The arrow towards the last enemy, pointing right (mirrored by the HUD for the left)."""
    w, h = 72, 56
    pic = Pic(w, h)
    pts = [(4, 18), (38, 18), (38, 5), (68, 28), (38, 51), (38, 38), (4, 38)]
    pic.glow(pic.m_poly(pts), 3, (255, 200, 80, 200))
    pic.poly(pts, Linear((0, 5), (0, 51), [(0, lighter(LACQUER, 0.35)), (1, darker(LACQUER, 0.25))]), INK, 3)
    pic.line([(10, 23), (40, 23)], (255, 255, 255, 90), 2.5)
    return pic.out()


BOSS_BAR = (300, 30)  # the boss's bar at the top of the screen; its name is written on it


def boss_bar_bg():
    w, h = BOSS_BAR
    pic = Pic(w, h)
    pic.shadow(pic.m_rrect((3, 3, w - 3, h - 3), 10), 1.5, 2, 2)
    pic.rrect((3, 3, w - 3, h - 3), 10, (28, 18, 24, 235), INK, 3)
    pic.rrect((8, 8, w - 8, h - 8), 6, (60, 26, 30, 255), None)
    for x in (3, w - 3):
        pic.circle(x, h / 2, 5, GOLD, INK, 2)
    return pic.out()


def boss_bar():
    # same size as its frame, fill inset, so both can sit at one origin
    w, h = BOSS_BAR
    pic = Pic(w, h)
    pic.rrect((8, 8, w - 8, h - 8), 6, Linear((0, 8), (0, h - 8), [(0, (255, 120, 80)), (0.5, (214, 36, 40)),
                                                                    (1, (130, 14, 28))]), None)
    pic.rrect((12, 9.5, w - 12, 13), 2, (255, 255, 255, 70), None)
    return pic.out()
