"""Full-screen pictures (800 x 480): the dusk backdrop shared by the menus, the campaign
map of the stage select, and the help sheet. Painted at 2x supersampling."""
from __future__ import annotations

import math

from assetlib import style
from uiart import hud, icons, kit, screens
from uiart.paint import Linear, Pic, Radial, darker, grain, lighter, mix, rgba

INK, PAPER, LACQUER, GOLD = style.INK, style.PAPER, style.LACQUER, style.GOLD
W, H = 800, 480


def ridge(x0, x1, base, waves, step=8):
    """A mountain skyline: base height minus a sum of sines (amplitude, period, phase)."""
    pts = []
    x = x0
    while x <= x1:
        y = base - sum(a * math.sin(2 * math.pi * x / p + ph) for a, p, ph in waves)
        pts.append((x, y))
        x += step
    return pts


def mountains(pic: Pic, base, waves, colour, top_colour=None):
    pts = ridge(-10, W + 10, base, waves)
    top = min(y for _, y in pts)
    fill = Linear((0, top), (0, H), [(0, top_colour or colour), (1, colour)])
    pic.poly(pts + [(W + 10, H + 10), (-10, H + 10)], fill, None)


def pagoda(pic: Pic, x, y, s, colour):
    """A five-roofed pagoda standing on (x, y), in silhouette."""
    pic.rrect((x - 2 * s, y - 62 * s, x + 2 * s, y - 50 * s), 1, colour, None)
    for k in range(5):
        yy = y - k * 10 * s
        w = (18 - k * 2.6) * s
        pic.poly([(x - w, yy - 5 * s), (x - w * 1.25, yy - 8 * s), (x + w * 1.25, yy - 8 * s), (x + w, yy - 5 * s),
                  (x + w * 0.7, yy - 2 * s), (x - w * 0.7, yy - 2 * s)], colour, None)
        pic.rrect((x - w * 0.6, yy - 2 * s - 1, x + w * 0.6, yy + 1), 0, colour, None)


def pine(pic: Pic, x, y, s, colour):
    pic.line([(x, y), (x + 2 * s, y - 30 * s)], colour, 3 * s)
    for k in range(4):
        yy = y - 10 * s - k * 7 * s
        w = (16 - k * 3) * s
        pic.poly([(x - w, yy), (x + 2 * s, yy - 9 * s), (x + w + 3 * s, yy)], colour, None)


def zjm():
    pic = Pic(W, H, 2)
    pic.rrect((0, 0, W, H), 0, Linear((0, 0), (0, 360), [(0, (34, 26, 60)), (0.45, (92, 50, 86)), (0.8, (170, 86, 78)),
                                                          (1, (214, 130, 84))]), None)
    # setting sun and its glow
    pic.circle(430, 300, 200, Radial((430, 300), 200, [(0, (255, 200, 120, 110)), (1, (255, 160, 90, 0))]), None)
    pic.circle(430, 300, 74, Radial((430, 290), 80, [(0, (255, 236, 190)), (1, (246, 168, 104))]), None)
    for y in (292, 306, 318):  # thin cloud lines over the sun
        pic.rrect((300 + (y % 7) * 6, y, 560 - (y % 5) * 8, y + 4), 2, (120, 60, 80, 150), None)
    mountains(pic, 300, [(38, 260, 0.4), (22, 130, 1.3), (8, 53, 2.0)], (120, 70, 96), (140, 84, 108))
    mountains(pic, 350, [(44, 330, 2.2), (20, 150, 0.2), (9, 61, 1.1)], (78, 46, 72), (96, 58, 86))
    # a pagoda on the right ridge
    mountains(pic, 392, [(30, 410, 1.7), (18, 170, 0.6), (6, 47, 0.3)], (46, 28, 46), (58, 36, 58))
    pagoda(pic, 690, 352, 1.3, (46, 28, 46))
    # mist drifting between the ranges
    for x, y, w in ((80, 352, 260), (420, 372, 300), (640, 340, 200), (250, 400, 220)):
        pic.glow(pic.m_ellipse((x, y, x + w, y + 18)), 6, (255, 230, 220, 70))
    mountains(pic, 440, [(14, 380, 0.9), (8, 110, 2.4)], (28, 18, 28), (36, 24, 36))
    # overhanging pine branch, top left, and far birds
    pic.line([(-10, 40), (60, 60), (140, 52), (210, 74)], (24, 16, 24), 9)
    for x, y, s in ((30, 56, 1.1), (92, 64, 1.3), (150, 58, 1.0), (204, 80, 0.9)):  # needle clumps
        pic.ellipse((x - 30 * s, y - 8 * s, x + 30 * s, y + 12 * s), (24, 16, 24), None)
        pic.ellipse((x - 20 * s, y - 16 * s, x + 22 * s, y + 2 * s), (24, 16, 24), None)
    for x, y in ((560, 120), (588, 104), (606, 132)):
        pic.line([(x - 8, y - 4), (x, y), (x + 8, y - 4)], (40, 26, 40), 2)
    pine(pic, 40, 470, 1.6, (20, 14, 20))
    pine(pic, 760, 476, 1.9, (20, 14, 20))
    # vignette to hold the eye on the middle
    pic.rrect((0, 0, W, H), 0, Radial((W / 2, H / 2), 520, [(0, (0, 0, 0, 0)), (0.65, (0, 0, 0, 20)), (1, (10, 6, 14, 150))],
                                      ry=360), None)
    grain(pic, 7, 10)
    return pic.out()


# -- campaign map ---------------------------------------------------------------------------
MARKERS = [(70, 205), (155, 280), (150, 180), (180, 100), (282, 256), (392, 354), (476, 376), (648, 399),
           (493, 342), (511, 236), (360, 217), (320, 125), (582, 170), (722, 157), (702, 100), (650, 80)]


def _img(p):
    return p[0], H - p[1]


def _near_marker(x, y, r):
    return any(math.hypot(x - mx, y - my) < r for mx, my in map(_img, MARKERS))


def _map_mountain(pic: Pic, x, y, s):
    peak = [(x - 22 * s, y), (x - 4 * s, y - 30 * s), (x + 4 * s, y - 24 * s), (x + 12 * s, y - 34 * s), (x + 26 * s, y)]
    pic.poly(peak, (196, 170, 128), INK, 2)
    pic.poly([(x - 4 * s, y - 30 * s), (x + 2 * s, y), (x + 12 * s, y - 34 * s), (x + 14 * s, y)], (150, 124, 90), None)
    pic.poly([(x - 4 * s, y - 30 * s), (x - 10 * s, y - 20 * s), (x - 2 * s, y - 22 * s)], (250, 246, 236), None)


def _map_tree(pic: Pic, x, y, s):
    pic.poly([(x - 7 * s, y), (x, y - 18 * s), (x + 7 * s, y)], (70, 120, 80), INK, 1.5)
    pic.poly([(x - 5 * s, y - 8 * s), (x, y - 22 * s), (x + 5 * s, y - 8 * s)], (90, 140, 96), INK, 1.5)


def _route(pic: Pic):
    pts = [_img(p) for p in MARKERS]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        # a gentle bow between spots, drawn as short dashes
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        nx, ny = -(y1 - y0), x1 - x0
        d = math.hypot(nx, ny) or 1
        bx, by = mx + nx / d * 14, my + ny / d * 14
        n = max(4, int(math.hypot(x1 - x0, y1 - y0) / 9))
        curve = [((1 - t) ** 2 * x0 + 2 * (1 - t) * t * bx + t * t * x1, (1 - t) ** 2 * y0 + 2 * (1 - t) * t * by + t * t * y1)
                 for t in [i / n for i in range(n + 1)]]
        for i in range(1, n - 1, 2):
            pic.line([curve[i], curve[i + 1]], rgba(style.LACQUER_DARK, 230), 3.2)


def bg_newlevelselect():
    pic = Pic(W, H, 2)
    pic.rrect((0, 0, W, H), 0, (40, 28, 30), None)
    layer = Pic(W, H, 2)
    layer.rrect((8, 8, W - 8, H - 8), 10, Radial((W / 2, H / 2), 470, [(0, (242, 228, 196)), (0.75, (226, 204, 160)),
                                                                     (1, (190, 158, 110))], ry=300), None)
    grain(layer, 11, 16)
    pic.paste(layer)
    pic.rrect((8, 8, W - 8, H - 8), 10, None, INK, 4)
    pic.rrect((16, 16, W - 16, H - 16), 6, None, rgba(style.INK_SOFT, 160), 1.5)
    # the sea in the south-east with wave marks, a river from the north
    sea = [(560, 472), (580, 430), (640, 418), (700, 436), (760, 420), (792, 400), (792, 472)]
    pic.poly(sea, (150, 186, 190), INK, 2.5)
    for x, y in ((612, 452), (664, 440), (720, 456), (756, 436)):
        pic.line([(x - 10, y), (x - 5, y - 4), (x, y), (x + 5, y - 4), (x + 10, y)], rgba(INK, 170), 1.6)
    river = [(430, 12), (436, 60), (412, 110), (430, 160), (416, 196), (444, 250), (520, 300), (560, 336), (600, 380),
             (620, 424)]
    pic.line(river, INK, 11)
    pic.line(river, (150, 186, 190), 7)
    pic.ellipse((220, 300, 300, 340), (150, 186, 190), INK, 2.5)  # a lake in the west
    # mountains and woods where the route leaves room
    for x, y, s in ((250, 90, 1.3), (300, 70, 1.0), (600, 60, 1.2), (560, 110, 0.9), (760, 230, 1.1), (700, 260, 0.9),
                    (40, 380, 1.1), (90, 430, 0.8), (470, 170, 0.9), (380, 430, 0.9), (250, 410, 0.8), (760, 330, 0.9),
                    (150, 40, 0.9), (660, 190, 0.8)):
        if not _near_marker(x, y - 10, 40):
            _map_mountain(pic, x, y, s)
    for x, y in ((60, 120), (80, 140), (50, 150), (230, 200), (250, 190), (340, 300), (330, 320), (560, 250),
                 (590, 270), (770, 120), (745, 135), (110, 360), (130, 380), (470, 430), (500, 445), (300, 450)):
        if not _near_marker(x, y - 8, 32):
            _map_tree(pic, x, y, 1.0)
    _route(pic)
    # a stand for every marker
    for i, p in enumerate(MARKERS):
        x, y = _img(p)
        pic.ellipse((x - 27, y - 12, x + 27, y + 24), (0, 0, 0, 50), None)
        pic.circle(x, y + 3, 24, (214, 190, 146), INK, 2.5)
        pic.circle(x, y + 3, 18, None, rgba(style.INK_SOFT, 160), 1.2)
    # the demon lord's keep beside the last spot, the monastery beside scene 0
    keep_x, keep_y = _img((700, 46))
    pagoda(pic, keep_x + 36, keep_y + 6, 0.9, (36, 24, 34))
    tx, ty = _img((32, 250))
    pagoda(pic, tx, ty, 0.7, (120, 70, 40))
    # compass rose, top right
    cx, cy = 748, 62
    pic.circle(cx, cy, 26, (236, 220, 184), INK, 2.5)
    for k in range(4):
        a = k * math.pi / 2 - math.pi / 2
        tip = (cx + 24 * math.cos(a), cy + 24 * math.sin(a))
        l = (cx + 6 * math.cos(a - math.pi / 2), cy + 6 * math.sin(a - math.pi / 2))
        r = (cx + 6 * math.cos(a + math.pi / 2), cy + 6 * math.sin(a + math.pi / 2))
        pic.poly([tip, l, (cx, cy), r], LACQUER if k == 0 else INK, INK, 1.5)
    pic.text((cx, cy - 38), "N", "display", 14, INK)
    return pic.out()


# -- help -------------------------------------------------------------------------------------
def _caption(pic, x, y, head, body):
    pic.text((x, y - 12), head, "casual", 21, style.LACQUER_DARK, anchor="lm")
    pic.text((x, y + 12), body, "casual", 16, INK, anchor="lm")


def helpbg():
    pic = Pic(W, H, 2)
    pic.paste_out(zjm(), 0, 0)
    kit.paper_panel(pic, (24, 70, 776, 470), radius=14, seed=21)
    pic.text((W / 2, 38), "HOW TO PLAY", "display", 36, GOLD, stroke=3.5, stroke_fill=INK)
    rows = [
        ("stick", "Move", "Drag the stick at the lower left"),
        ("attack", "Attack", "Tap again and again: a 4-blow combo"),
        ("fire", "Fireball", "Burns the foes in front of you"),
        ("black", "Black flame", "Strikes every foe on the screen"),
        ("guard", "Guardian form", "Become the giant guardian for a while"),
        ("sword", "Switch sword", "Change between your three swords"),
    ]
    pics = {
        "stick": _stick_icon(),
        "attack": screens.round_icon_button(icons.slash, 70),
        "fire": screens.round_icon_button(icons.fireball, 64, (60, 44, 60)),
        "black": screens.round_icon_button(icons.black_flame, 64, (70, 40, 100)),
        "guard": screens.round_icon_button(icons.guardian_face, 64, (60, 96, 84)),
        "sword": screens.round_icon_button(_voltwing_icon, 64, style.SKYBLUE),
    }
    for i, (key, head, body) in enumerate(rows):
        col, row = i % 2, i // 2
        x0, y0 = 48 + col * 370, 92 + row * 86
        im = pics[key]
        pic.paste_out(im, x0 + 36 - im.width / 2, y0 + 36 - im.height / 2)
        _caption(pic, x0 + 84, y0 + 36, head, body)
    pic.line([(60, 352), (740, 352)], rgba(style.INK_SOFT, 150), 1.5)
    pickups = [(screens.item_rice(), "Rice", "restores health"), (screens.item_bluestone(), "Bluestone", "restores magic"),
               (screens.gold(), "Gold", "buys upgrades")]
    for i, (im, head, body) in enumerate(pickups):
        x0 = 56 + i * 248
        pic.paste_out(im, x0 + 18 - im.width / 2, 406 - im.height / 2)
        _caption(pic, x0 + 48, 406, head, body)
    pic.text((W / 2, 452), "Clear every foe, then walk through the door on the right.", "casual", 17,
             style.INK_SOFT)
    return pic.out()


def _stick_icon():
    stick = hud.rocker_bg().resize((76, 76))
    pic = Pic(76, 76)
    pic.paste_out(stick, 0, 0)
    pic.paste_out(hud.rocker_ball().resize((34, 34)), 36, 20)
    return pic.out()


def _voltwing_icon(pic, cx, cy, r):
    icons.sword(pic, cx, cy, r * 1.15, (200, 230, 255), (255, 255, 255), GOLD, (40, 60, 110))
