"""Pictures of the menus and progression screens, the message box, the pickups and the
projectiles. Button pictures carry no words (the game labels them) unless the picture
itself is the text: titles, result badges, the discount badge and the picture-only
buttons of the stage select and the forge."""
from __future__ import annotations

import math

from assetlib import style
from uiart import icons, kit
from uiart.paint import Linear, Pic, Radial, darker, lighter, rgba, star_points

INK, PAPER, LACQUER, GOLD = style.INK, style.PAPER, style.LACQUER, style.GOLD
MUTED = (78, 62, 70)        # idle tabs: a dark plum-ink lacquer
MUTED_RIM = (170, 150, 120)

ROUND = 68  # the small round buttons (help, settings, exit, back, HUD menu)


def round_icon_button(draw, size=ROUND, base=LACQUER):
    return kit.round_button(size, draw, base)


def tab(active: bool):
    # 200 wide: the forge's figures start 115 points right of its tabs' centres
    return kit.wide_button(200, 72, LACQUER if active else MUTED, GOLD if active else MUTED_RIM)


def title(word: str):
    """A title plaque whose word is the picture: gold letters on an ink brush band."""
    w, h = 320, 76
    pic = Pic(w, h)
    band = [(10, 22), (40, 10), (160, 14), (290, 8), (314, 30), (300, 60), (170, 64), (36, 68), (6, 50)]
    pic.shadow(pic.m_poly(band), 2, 3, 3)
    pic.poly(band, Linear((0, 8), (0, 68), [(0, (60, 44, 58, 235)), (1, (26, 18, 24, 235))]), INK, 3)
    pic.line([(34, 16), (160, 19), (286, 14)], rgba(LACQUER, 230), 2.5)
    pic.line([(36, 62), (170, 59), (296, 55)], rgba(LACQUER, 230), 2.5)
    pic.text((w / 2, h / 2 + 1), word, "display", 34, GOLD, stroke=3, stroke_fill=INK)
    return pic.out()


def alert_board():
    pic = Pic(440, 270)
    kit.ink_panel(pic, (6, 6, 434, 262), radius=18, alpha=255)
    for x, y in ((22, 22), (418, 22), (22, 246), (418, 246)):  # gold corner studs
        pic.circle(x, y, 5, GOLD, INK, 2)
    pic.line([(60, 36), (380, 36)], rgba(LACQUER, 220), 2.5)
    return pic.out()


def alert_button():
    return kit.wide_button(156, 56, LACQUER)


def bg_property():
    """The character screen's plates, tilted by 5 degrees: the lowest sits 20 points above
    the screen's edge, so the plate is slim and its lower-left end tapers to a point."""
    w, h = 210, 32
    pic = Pic(w, h)
    shape = [(26, 4), (206, 4), (200, 28), (46, 28), (4, 16)]
    pic.shadow(pic.m_poly(shape), 1.5, 1, 1.5)
    pic.poly(shape, Linear((0, 4), (0, 28), [(0, lighter(style.LACQUER_DARK, 0.2)), (1, darker(style.LACQUER_DARK, 0.35))]),
             INK, 2.5)
    pic.line([(28, 8), (200, 8)], rgba(GOLD, 190), 1.2)
    pic.circle(192, 16, 3.5, GOLD, INK, 1.5)
    return pic.out()


def btn_updata():
    """Dark counter pill; a coin sits on its left end (added by the screen at (25, 20))."""
    return kit.wide_button(140, 46, (52, 40, 50), GOLD)


def bg_equipped():
    w, h = 86, 46
    pic = Pic(w, h)
    pic.glow(pic.m_ellipse((8, 4, 78, 44)), 4, (255, 214, 100, 160))
    ribbon = [(6, 6), (80, 6), (72, 18), (80, 30), (6, 30), (14, 18)]
    pic.poly(ribbon, Linear((0, 6), (0, 30), [(0, lighter(GOLD, 0.3)), (1, darker(GOLD, 0.25))]), INK, 2.5)
    kit.inked_stroke(pic, [(33, 17), (40, 24), (54, 11)], 4, (255, 255, 255), 2)
    return pic.out()


def bg_light():
    """Row band of the forge and skill screens: a soft ink shade (white labels sit on it)
    with a warm glint along its top edge."""
    w, h = 520, 72
    pic = Pic(w, h, 2)
    pic.ellipse((0, 0, w, h), Radial((w / 2, h / 2), w / 2, [(0, (20, 12, 20, 130)), (0.75, (20, 12, 20, 80)),
                                                               (1, (20, 12, 20, 0))], ry=h / 2), None)
    pic.ellipse((40, 0, w - 40, 8), Radial((w / 2, 4), w / 2 - 40, [(0, (255, 210, 140, 120)), (1, (255, 210, 140, 0))],
                                          ry=4), None)
    return pic.out()


def line():
    w, h = 540, 8
    pic = Pic(w, h)
    pts = [(0, 4), (40, 2.5), (w / 2, 1.5), (w - 40, 2.5), (w, 4), (w - 40, 5.5), (w / 2, 6.5), (40, 5.5)]
    pic.poly(pts, Linear((0, 0), (w, 0), [(0, rgba(GOLD, 0)), (0.15, GOLD), (0.85, GOLD), (1, rgba(GOLD, 0))]), None)
    return pic.out()


def lever_bg():
    size = 72
    pic = Pic(size, size)
    c = size / 2
    pic.poly(star_points(c, c, 34, 28, 12), rgba(GOLD, 255), INK, 2.5)
    kit.round_base(pic, c, c, 26, LACQUER, GOLD, shadow=False)
    return pic.out()


def forge_button(times: str):
    w, h = 140, 54
    pic = Pic(w, h)
    kit.pill(pic, (4, 3, w - 4, h - 6), LACQUER)
    # the count on the left: the discount badge overlaps the ten-times button's right end
    pic.text((44, h / 2 - 1), times, "display", 24, PAPER, stroke=2.5, stroke_fill=INK)
    icons.anvil(pic, 100, 32, 20)
    icons.hammer(pic, 104, 20, 17)
    return pic.out()


def offers():
    w, h = 64, 48
    pic = Pic(w, h)
    pts = [(w / 2 + 30 * math.cos(a) * (1 if i % 2 == 0 else 0.8), h / 2 + 22 * math.sin(a) * (1 if i % 2 == 0 else 0.8))
           for i, a in enumerate([k * math.pi / 9 for k in range(18)])]
    pic.poly(pts, Radial((w / 2, h / 2), 30, [(0, (255, 220, 90)), (1, (230, 120, 30))]), INK, 2.5)
    pic.text((w / 2, h / 2), "-15%", "display", 15, (255, 255, 255), stroke=2.2, stroke_fill=INK)
    return pic.out()


def result_badge(ok: bool):
    w, h = 230, 70
    pic = Pic(w, h)
    if ok:
        pic.glow(pic.m_ellipse((20, 6, 210, 64)), 8, (255, 210, 90, 170))
        pic.text((w / 2, h / 2), "SUCCESS!", "display", 36, GOLD, stroke=4, stroke_fill=INK)
        icons.sparkle(pic, 18, 18, 10)
        icons.sparkle(pic, 212, 50, 9)
    else:
        pic.text((w / 2, h / 2), "FAILED", "display", 36, (170, 172, 184), stroke=4, stroke_fill=INK)
        pic.line([(60, 24), (96, 40), (120, 30), (160, 46)], (200, 40, 36), 3)
    return pic.out()


def text_bg():
    pic = Pic(372, 86)
    kit.ink_panel(pic, (4, 4, 368, 80), radius=12, alpha=215)
    return pic.out()


def skill_tile(on: bool):
    size = 90
    pic = Pic(size, size)
    box = (6, 5, 84, 83)
    base = LACQUER if on else (64, 52, 62)
    if on:
        pic.glow(pic.m_rrect(box, 16), 5, (255, 214, 100, 230))
    pic.shadow(pic.m_rrect(box, 16), 1.5, 2.5, 2.5)
    pic.rrect(box, 16, Linear((0, 5), (0, 83), [(0, lighter(base, 0.3)), (1, darker(base, 0.35))]), INK, 3)
    pic.fill_mask(pic.m_rrect_ring((12, 11, 78, 77), 11, 1.6), rgba(GOLD if on else MUTED_RIM, 220))
    star = star_points(45, 44, 20, 8, 5)
    pic.poly(star, GOLD if on else (110, 96, 104), INK, 2)
    return pic.out()


def level_lock():
    pic = Pic(40, 44)
    icons.padlock(pic, 20, 21, 19)
    return pic.out()


def gold():
    pic = Pic(36, 36)
    icons.coin(pic, 18, 18, 15.5)
    return pic.out()


def item_rice():
    pic = Pic(38, 36)
    pic.ellipse((5, 28, 33, 35), (0, 0, 0, 70), None)
    icons.rice_ball(pic, 19, 17, 15)
    return pic.out()


def item_bluestone():
    pic = Pic(32, 38)
    pic.ellipse((5, 30, 27, 37), (0, 0, 0, 70), None)
    icons.blue_stone(pic, 16, 17, 13)
    return pic.out()


# -- stage select --------------------------------------------------------------------------
def marker(state: str):
    if state == "open":  # playable, cleared or not: a "go" sign, never a tick
        size = 50
        pic = Pic(size, size)
        c = size / 2
        kit.round_base(pic, c, c - 1, 19, LACQUER, GOLD)
        pic.poly([(c - 5, c - 10), (c + 9, c - 1), (c - 5, c + 8)], PAPER, INK, 2)
    elif state == "now":
        size = 56
        pic = Pic(size, size)
        c = size / 2
        pic.glow(pic.m_ellipse((c - 24, c - 24, c + 24, c + 24)), 4, (255, 220, 110, 220))
        kit.round_base(pic, c, c, 20, GOLD, LACQUER)
        pic.poly(star_points(c, c, 12, 5, 5), LACQUER, INK, 2)
    else:
        size = 44
        pic = Pic(size, size)
        c = size / 2
        kit.round_base(pic, c, c - 1, 16, (104, 100, 108), (150, 146, 150))
        icons.padlock(pic, c, c - 1, 10)
    return pic.out()


def marker_badge():
    """The tag on a stage-select marker that carries its scene's number (the game writes it)."""
    w, h = 34, 24
    pic = Pic(w, h)
    pic.rrect((2, 2, w - 2, h - 2), 9, (40, 28, 34, 240), GOLD, 2)
    return pic.out()


def bottom_button(draw_icon, word):
    w, h = 126, 66
    pic = Pic(w, h)
    kit.pill(pic, (4, 5, w - 4, h - 6), LACQUER)
    draw_icon(pic, 32, h / 2 - 1, 20)
    pic.text((82, h / 2 - 1), word, "display", 17, PAPER, stroke=2.2, stroke_fill=INK)
    return pic.out()


def forge_icon(pic, cx, cy, r):
    icons.anvil(pic, cx, cy + r * 0.25, r * 0.95)
    icons.sword(pic, cx + r * 0.1, cy - r * 0.25, r * 0.75, (214, 224, 232), (255, 255, 255), GOLD, (60, 40, 52), -20)


# -- projectiles ----------------------------------------------------------------------------
def kunai():
    """Falwood's thrown kunai, flying right; its hit box is 49 x 11."""
    w, h = 52, 14
    pic = Pic(w, h)
    cy = h / 2
    pic.poly([(24, cy - 4.5), (44, cy - 2.5), (51, cy), (44, cy + 2.5), (24, cy + 4.5)],
             Linear((0, cy - 4), (0, cy + 4), [(0, (236, 240, 246)), (1, (120, 126, 140))]), INK, 1.8)
    pic.rrect((9, cy - 2, 25, cy + 2), 1, (120, 70, 40), INK, 1.5)
    pic.circle(6, cy, 4, None, INK, 2)
    pic.line([(27, cy), (44, cy)], (255, 255, 255, 150), 1)
    return pic.out()


def shuriken():
    size = 66
    pic = Pic(size, size)
    c = size / 2
    pic.poly(star_points(c, c, 30, 9, 4, rot=-math.pi / 4),
             Linear((4, 4), (62, 62), [(0, (230, 232, 240)), (0.5, (150, 150, 166)), (1, (70, 70, 86))]), INK, 2.5)
    for k in range(4):
        a = -math.pi / 4 + k * math.pi / 2
        pic.line([(c + 10 * math.cos(a), c + 10 * math.sin(a)), (c + 26 * math.cos(a), c + 26 * math.sin(a))],
                 (255, 255, 255, 140), 1.4)
    pic.circle(c, c, 6, (120, 62, 150), INK, 2)
    return pic.out()


# -- story dialogue ------------------------------------------------------------------------
def dialog_bg():
    """The panel across the bottom; the text box is x 200..600, y 33..133 (design)."""
    w, h = 800, 172
    pic = Pic(w, h, 2)
    shape = [(0, 18), (60, 10), (400, 4), (740, 10), (800, 18), (800, 172), (0, 172)]
    pic.poly(shape, Linear((0, 4), (0, h), [(0, (40, 30, 42, 238)), (1, (16, 12, 16, 248))]), None)
    pic.line([(0, 18), (60, 10), (400, 4), (740, 10), (800, 18)], INK, 5)
    pic.line([(0, 24), (60, 16), (400, 10), (740, 16), (800, 24)], rgba(GOLD, 200), 2)
    pic.line([(170, 160), (630, 160)], rgba(LACQUER, 200), 2)
    return pic.out()


def dialog_tip(phase: int):
    w, h = 30, 26
    pic = Pic(w, h)
    dy = 0 if phase == 1 else 4
    pic.poly([(5, 4 + dy), (25, 4 + dy), (15, 18 + dy)], GOLD if phase == 1 else rgba(GOLD, 170), INK, 2.5)
    return pic.out()


def title_lettering():
    """The game's name over the main menu's backdrop: brush letters on a lacquer swash."""
    w, h = 400, 132
    pic = Pic(w, h)
    swash = [(18, 78), (70, 58), (200, 52), (340, 46), (390, 58), (372, 86), (250, 92), (90, 98), (26, 104)]
    pic.shadow(pic.m_poly(swash), 2, 3, 4)
    pic.poly(swash, Linear((0, 46), (0, 104), [(0, lighter(LACQUER, 0.15)), (1, darker(LACQUER, 0.35))]), INK, 3)
    pic.glow(pic.text_mask((w / 2, 62), "KAELUN", "display", 78, stroke=6), 6, (255, 200, 90, 120))
    pic.text((w / 2, 62), "KAELUN", "display", 78, GOLD, stroke=6, stroke_fill=INK)
    pic.line([(60, 116), (w / 2 - 30, 112)], rgba(GOLD, 200), 2)
    pic.line([(w / 2 + 30, 112), (w - 60, 116)], rgba(GOLD, 200), 2)
    pic.poly([(w / 2, 104), (w / 2 + 8, 112), (w / 2, 120), (w / 2 - 8, 112)], GOLD, INK, 2)
    return pic.out()


def stage_clear_plaque():
    """The banner behind the level-clear lines (the game writes the words on it)."""
    w, h = 340, 94
    pic = Pic(w, h)
    kit.ink_panel(pic, (8, 6, w - 8, h - 6), radius=18, alpha=225)
    for x in (30, w - 30):
        pic.poly([(x, 16), (x + 8, 24), (x, 32), (x - 8, 24)], GOLD, INK, 2)
    pic.line([(50, h - 29), (w - 50, h - 29)], rgba(GOLD, 160), 1.5)
    return pic.out()
