"""Dialogue busts of the six speakers (240 x 250, standing on the picture's bottom edge).

Each bust is built back to front from the same face parts, so the cast reads as one
hand: kaelun (red scarf, dark-blue garb), serkath (silver snake general), nocta (purple
kunoichi), telvo (old monk in saffron), ruvel (crimson warlord), dolmir (black-gold demon
lord). Kaelun looks right (he speaks from the left); the others look left."""
from __future__ import annotations

import math

from PIL import Image

from assetlib import style
from uiart import faces, icons
from uiart.paint import Linear, Pic, Radial, arc_points, darker, lighter, rgba

INK, GOLD = style.INK, style.GOLD
W, H = 240, 250
CX, CY, RX, RY = 120, 100, 44, 54


def _v(c1, c2, y0=160, y1=250):
    return Linear((0, y0), (0, y1), [(0, c1), (1, c2)])


def _torso(pic, colour, shoulder=1.0, top=170):
    # busts stay within x 20..220 so a line of dialogue beside them keeps clear
    s = shoulder * 0.85
    pts = [(CX - 118 * s, H + 2), (CX - 106 * s, top + 32), (CX - 70 * s, top + 8), (CX - 26, top),
           (CX + 26, top), (CX + 70 * s, top + 8), (CX + 106 * s, top + 32), (CX + 118 * s, H + 2)]
    pic.poly(pts, _v(lighter(colour, 0.15), darker(colour, 0.3), top, H), INK, 3)
    return pts


def _tapered(spine, w0, w1):
    """Outline of a stroke along `spine` whose half-width goes from w0 to w1."""
    left, right = [], []
    n = len(spine)
    for i, (x, y) in enumerate(spine):
        x0, y0 = spine[max(0, i - 1)]
        x1, y1 = spine[min(n - 1, i + 1)]
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1
        w = w0 + (w1 - w0) * i / (n - 1)
        left.append((x - dy / d * w, y + dx / d * w))
        right.append((x + dy / d * w, y - dx / d * w))
    return left + list(reversed(right))


def _neck(pic, skin, w=17, top=130, bottom=178):
    pic.poly([(CX - w, top), (CX + w, top), (CX + w + 2, bottom), (CX - w - 2, bottom)], darker(skin, 0.14), INK, 3)


def kaelun():
    pic = Pic(W, H)
    skin, hair, garb, scarf = (246, 208, 172), (30, 26, 36), (38, 50, 96), style.LACQUER
    # scarf tails streaming behind the right shoulder
    pic.poly([(150, 168), (206, 130), (198, 150), (212, 168), (186, 182), (166, 190)],
             _v(lighter(scarf, 0.2), darker(scarf, 0.3), 130, 190), INK, 3)
    # spiky back hair
    spikes = [(CX - 52, 112), (CX - 66, 70), (CX - 48, 52), (CX - 56, 22), (CX - 24, 36), (CX - 14, 2),
              (CX + 6, 30), (CX + 30, 4), (CX + 34, 36), (CX + 66, 24), (CX + 52, 58), (CX + 70, 78), (CX + 52, 112)]
    pic.poly(spikes, _v(lighter(hair, 0.15), hair, 0, 110), INK, 3)
    _torso(pic, garb)
    # crossed collar of the garb
    pic.poly([(CX - 40, 172), (CX, 232), (CX + 40, 172), (CX + 26, 170), (CX, 206), (CX - 26, 170)],
             (70, 88, 150), INK, 2.5)
    pic.poly([(CX - 86, 216), (CX - 76, 250), (CX - 62, 250), (CX - 70, 210)], rgba((80, 96, 160), 150), None)
    _neck(pic, skin)
    # scarf around the neck
    pic.poly([(CX - 46, 150), (CX + 46, 148), (CX + 56, 172), (CX + 42, 190), (CX - 44, 192), (CX - 58, 172)],
             _v(lighter(scarf, 0.25), darker(scarf, 0.25), 148, 192), INK, 3)
    for x in (-24, 2, 26):
        pic.line([(CX + x - 6, 156), (CX + x + 4, 186)], rgba(style.LACQUER_DARK, 230), 2.5)
    faces.head(pic, CX, CY, RX, RY, skin)
    # front bangs
    bangs = [(CX - 48, 58), (CX - 46, 96), (CX - 34, 74), (CX - 26, 92), (CX - 14, 70), (CX - 2, 90),
             (CX + 10, 68), (CX + 22, 88), (CX + 30, 68), (CX + 44, 92), (CX + 48, 58), (CX, 40)]
    pic.poly(bangs, _v(lighter(hair, 0.18), hair, 40, 96), INK, 2.5)
    # headband with a steel plate, its knot tails flying right
    pic.poly([(CX + 44, 64), (CX + 92, 52), (CX + 84, 66), (CX + 100, 74), (CX + 46, 76)], (44, 60, 120), INK, 2.5)
    pic.poly([(CX - 50, 62), (CX + 50, 60), (CX + 50, 76), (CX - 50, 78)], (44, 60, 120), INK, 2.5)
    pic.rrect((CX - 22, 58, CX + 22, 79), 3, _v((226, 232, 240), (140, 150, 166), 58, 79), INK, 2.5)
    pic.line(arc_points(CX, 68.5, 6, 0, 5.5, 14), INK, 2)
    faces.eyes(pic, CX, CY + 8, RX, (70, 50, 40), look=0.6)
    faces.brows(pic, CX, CY - 7, RX, hair, angle=14)
    faces.nose_mouth(pic, CX, CY, RX, RY, "firm", skin)
    return pic.out()


def serkath():
    pic = Pic(W, H)
    skin, steel = (224, 220, 198), (190, 198, 210)
    # the wavy snake-blade over the shoulder
    wave = [(CX + 70 + 8 * math.sin(i * 0.9), 200 - i * 12) for i in range(15)]
    pic.poly(wave + [(x + 12, y) for x, y in reversed(wave)],
             Linear((CX + 60, 0), (CX + 90, 0), [(0, (235, 240, 248)), (1, (130, 140, 160))]), INK, 2.5)
    _torso(pic, steel, shoulder=1.02)
    # scale rows across the chest
    for row in range(4):
        y = 190 + row * 16
        for k in range(-4, 5):
            x = CX + k * 20 + (10 if row % 2 else 0)
            pic.line(arc_points(x, y, 10, 0.15, math.pi - 0.15, 8), rgba((90, 100, 120), 200), 1.8)
    for s in (-1, 1):  # pauldrons
        pic.ellipse((CX + s * 72 - 30, 170, CX + s * 72 + 30, 212), _v(lighter(steel, 0.3), darker(steel, 0.35), 168, 214),
                    INK, 3)
        pic.line(arc_points(CX + s * 72, 200, 23, math.pi + 0.3, 2 * math.pi - 0.3, 10), rgba((90, 100, 120), 220), 2)
    pic.poly([(CX - 34, 140), (CX + 34, 140), (CX + 44, 182), (CX - 44, 182)], _v(steel, darker(steel, 0.3), 140, 182),
             INK, 3)
    faces.head(pic, CX, CY + 2, RX - 2, RY, skin, jaw=0.72, chin=0.22, ears=False)
    # helmet with cheek flaps
    dome = arc_points(CX, CY - 8, RX + 8, math.pi, 2 * math.pi, 20, ry=RY * 0.95)
    pic.poly(dome + [(CX + RX + 8, CY + 34), (CX + RX - 4, CY + 30), (CX + RX - 6, CY - 6), (CX - RX + 6, CY - 6),
                     (CX - RX + 4, CY + 30), (CX - RX - 8, CY + 34)],
             Linear((CX - RX, 0), (CX + RX, 60), [(0, (236, 242, 250)), (1, (120, 130, 150))]), INK, 3)
    pic.poly([(CX - RX - 2, CY - 14), (CX + RX + 2, CY - 14), (CX + RX, CY - 4), (CX - RX, CY - 4)],
             (110, 140, 120), INK, 2.5)
    # the snake crest rising from the brow
    body = [(CX, CY - 20), (CX - 12, CY - 36), (CX + 6, CY - 56), (CX - 6, CY - 76)]
    pic.line(body, INK, 15)
    pic.line(body, (96, 140, 110), 10)
    pic.ellipse((CX - 20, CY - 96, CX + 12, CY - 74), (96, 140, 110), INK, 2.5)
    pic.circle(CX - 10, CY - 87, 2.6, (255, 220, 80), INK, 1)
    pic.line([(CX - 20, CY - 82), (CX - 30, CY - 80), (CX - 34, CY - 84)], (200, 40, 40), 1.6)
    pic.line([(CX - 30, CY - 80), (CX - 34, CY - 77)], (200, 40, 40), 1.6)
    faces.eyes(pic, CX, CY + 12, RX - 2, (230, 200, 40), look=-0.6, kind="narrow", slit=True)
    faces.brows(pic, CX, CY + 2, RX - 2, (170, 176, 186), angle=20, thick=0.07)
    faces.nose_mouth(pic, CX, CY + 2, RX - 2, RY, "grim", skin)
    for s in (-1, 1):  # drooping moustache
        pic.line([(CX + s * 4, CY + 30), (CX + s * 16, CY + 34), (CX + s * 20, CY + 50)], (160, 166, 176), 2.6)
    return pic.out()


def nocta():
    pic = Pic(W, H)
    skin, hair, cloth = (242, 214, 196), (46, 28, 66), (112, 62, 146)
    # long hair behind, falling to the shoulders
    pic.poly([(CX - 56, 60), (CX - 70, 140), (CX - 80, 214), (CX - 44, 200), (CX, 30), (CX + 44, 200), (CX + 80, 214),
              (CX + 70, 140), (CX + 56, 60), (CX, 30)], _v(lighter(hair, 0.2), hair, 30, 214), INK, 3)
    _torso(pic, cloth, shoulder=0.88, top=176)
    pic.poly([(CX - 36, 178), (CX, 238), (CX + 36, 178), (CX + 22, 176), (CX, 214), (CX - 22, 176)],
             (60, 30, 84), INK, 2.5)
    pic.rrect((CX - 84, 226, CX + 84, 240), 3, (60, 30, 84), INK, 2.5)
    icons.sparkle(pic, CX + 62, 205, 11, (210, 214, 226))
    _neck(pic, skin, w=15, bottom=182)
    faces.head(pic, CX, CY + 2, RX - 4, RY - 2, skin, jaw=0.76, chin=0.24, ears=False)
    # the mask over nose and mouth, tied behind
    pic.poly([(CX - RX + 3, CY + 14), (CX + RX - 3, CY + 14), (CX + RX - 6, CY + 38), (CX + 16, CY + 54),
              (CX, CY + 58), (CX - 16, CY + 54), (CX - RX + 6, CY + 38)], _v(cloth, darker(cloth, 0.3), CY + 14, CY + 58),
             INK, 2.5)
    pic.line([(CX - 8, CY + 24), (CX, CY + 18), (CX + 8, CY + 24)], rgba(darker(cloth, 0.4), 220), 2)
    # bangs sweeping across the brow
    pic.poly([(CX - 50, 70), (CX - 44, 40), (CX, 34), (CX + 46, 44), (CX + 52, 76), (CX + 30, 62), (CX + 14, 76),
              (CX - 6, 60), (CX - 26, 78), (CX - 34, 62)], _v(lighter(hair, 0.25), hair, 34, 78), INK, 2.5)
    # violet forehead guard
    pic.poly([(CX - 40, 64), (CX + 40, 64), (CX + 36, 74), (CX - 36, 74)], (150, 90, 190), INK, 2)
    faces.eyes(pic, CX, CY + 6, RX - 4, (150, 70, 200), look=-0.6)
    for s in (-1, 1):  # lashes
        ex = CX + s * (RX - 4) * 0.42 + s * 11
        pic.line([(ex, CY + 3), (ex + s * 6, CY)], INK, 2)
    faces.brows(pic, CX, CY - 6, RX - 4, hair, angle=8, thick=0.06, length=0.32)
    return pic.out()


def telvo():
    pic = Pic(W, H)
    skin, robe, kesa = (232, 192, 150), (238, 152, 44), (196, 96, 34)
    _torso(pic, robe, shoulder=0.95)
    pic.poly([(CX - 94, 212), (CX - 56, 178), (CX + 100, 250), (CX + 40, 250)], _v(kesa, darker(kesa, 0.3), 176, 250),
             INK, 2.5)
    _neck(pic, skin, w=19)
    faces.head(pic, CX, CY + 4, RX + 2, RY - 2, skin, jaw=0.86, chin=0.34)
    # bald crown shine and forehead lines
    pic.ellipse((CX - 26, CY - 42, CX + 4, CY - 28), (255, 255, 255, 90), None)
    for k in range(3):
        y = CY - 20 + k * 6
        pic.line(arc_points(CX, y + 18, 22 - k * 3, math.pi + 0.6, 2 * math.pi - 0.6, 8), rgba(darker(skin, 0.35), 220), 1.6)
    # long white beard over the chest
    beard = [(CX - 40, CY + 22), (CX - 30, CY + 60), (CX - 22, CY + 96), (CX - 8, CY + 120), (CX, CY + 136),
             (CX + 8, CY + 120), (CX + 22, CY + 96), (CX + 30, CY + 60), (CX + 40, CY + 22), (CX + 20, CY + 44),
             (CX, CY + 40), (CX - 20, CY + 44)]
    # prayer beads hang round the neck, under the beard
    for i in range(15):
        a = math.pi * (0.1 + 0.8 * i / 14)
        bx, by = CX + 74 * math.cos(a), 158 + 62 * math.sin(a)
        pic.circle(bx, by, 6.5, Radial((bx - 2, by - 2), 8, [(0, (170, 110, 70)), (1, (90, 50, 30))]), INK, 2)
    pic.poly(beard, _v((252, 250, 246), (206, 206, 214), CY + 20, CY + 136), INK, 2.5)
    for x in (-14, 0, 14):
        pic.line([(CX + x, CY + 56), (CX + x * 0.6, CY + 110)], rgba((170, 170, 182), 220), 1.6)
    # moustache and long drooping brows
    for s in (-1, 1):
        pic.poly([(CX, CY + 32), (CX + s * 24, CY + 30), (CX + s * 36, CY + 46), (CX + s * 14, CY + 40)],
                 (248, 248, 250), INK, 2)
        pic.poly([(CX + s * 8, CY - 4), (CX + s * 30, CY - 10), (CX + s * 52, CY + 10), (CX + s * 46, CY + 14),
                  (CX + s * 28, CY + 2), (CX + s * 8, CY + 2)], (250, 250, 252), INK, 2)
    faces.eyes(pic, CX, CY + 10, RX + 2, (80, 60, 40), kind="closed")
    pic.line([(CX + 2, CY + 16), (CX + 6, CY + 26), (CX - 3, CY + 28)], rgba(darker(skin, 0.45), 255), 2.2)
    return pic.out()


def ruvel():
    pic = Pic(W, H)
    skin, red, gold = (214, 162, 122), (172, 30, 36), (230, 180, 64)
    _torso(pic, red, shoulder=1.04)
    for row in range(4):  # lamellar rows laced in gold
        y = 196 + row * 14
        pic.line([(CX - 84, y), (CX + 84, y)], INK, 2.2)
        for k in range(-7, 8):
            pic.circle(CX + k * 11, y + 7, 1.6, gold, None)
    for s in (-1, 1):  # great shoulder plates
        pts = [(CX + s * 40, 170), (CX + s * 100, 180), (CX + s * 104, 232), (CX + s * 56, 222)]
        pic.poly(pts, _v(lighter(red, 0.25), darker(red, 0.35), 170, 232), INK, 3)
        for k in range(1, 4):
            t = k / 4
            pic.line([(CX + s * (40 + 16 * t), 170 + 52 * t), (CX + s * (100 + 4 * t), 180 + 52 * t)], gold, 2)
    # the kabuto's flaring neck guard, behind the face
    for k in range(3):
        y = CY - 8 + k * 14
        pic.poly([(CX - RX - 10 - k * 8, y), (CX + RX + 10 + k * 8, y), (CX + RX + 24 + k * 8, y + 18),
                  (CX - RX - 24 - k * 8, y + 18)], _v(lighter(red, 0.15), darker(red, 0.3), y, y + 18), INK, 2.5)
    _neck(pic, skin, w=20, bottom=176)
    faces.head(pic, CX, CY + 6, RX + 2, RY - 4, skin, jaw=0.92, chin=0.42, ears=False)
    # black beard along the jaw, the mouth showing through
    jaw = faces.face_outline(CX, CY + 6, RX + 2, RY - 4, 0.92, 0.42)[17:]
    pic.poly(jaw + [(CX - 30, CY + 30), (CX, CY + 50), (CX + 30, CY + 30)], (40, 28, 26), INK, 2.5)
    for s in (-1, 1):
        pic.poly([(CX, CY + 30), (CX + s * 22, CY + 28), (CX + s * 30, CY + 40), (CX + s * 10, CY + 36)],
                 (40, 28, 26), INK, 2)
    dome = arc_points(CX, CY - 6, RX + 10, math.pi, 2 * math.pi, 20, ry=RY * 0.9)
    pic.poly(dome, Linear((CX - RX, CY - 50), (CX + RX, CY), [(0, lighter(red, 0.3)), (1, darker(red, 0.3))]), INK, 3)
    pic.rrect((CX - RX - 6, CY - 14, CX + RX + 6, CY - 2), 3, (40, 28, 26), INK, 2.5)
    crest = arc_points(CX, CY - 30, 66, math.pi * 1.1, math.pi * 1.9, 18) + \
            arc_points(CX, CY - 50, 44, math.pi * 1.84, math.pi * 1.16, 18)
    pic.poly(crest, _v((255, 232, 150), (190, 130, 30), CY - 100, CY - 30), INK, 2.5)
    pic.circle(CX, CY - 24, 8, (255, 220, 90), INK, 2.5)
    faces.eyes(pic, CX, CY + 14, RX + 2, (170, 110, 40), look=-0.5, kind="narrow")
    faces.brows(pic, CX, CY + 4, RX + 2, (40, 28, 26), angle=24, thick=0.12)
    faces.nose_mouth(pic, CX, CY + 4, RX + 2, RY - 4, "grim", skin)
    pic.line([(CX + 14, CY - 2), (CX + 30, CY + 24)], (150, 60, 60), 2.5)  # old scar across the eye
    return pic.out()


def dolmir():
    pic = Pic(W, H)
    skin, black, gold = (122, 104, 140), (30, 24, 36), (236, 190, 70)
    # horns curling up and out
    for s in (-1, 1):
        spine = [(CX + s * (28 + 58 * math.sin(t * 1.5)), 66 - 64 * t) for t in [i / 12 for i in range(13)]]
        pic.poly(_tapered(spine, 13, 1.5), Linear((CX, 66), (CX + s * 84, 0), [(0, black), (0.6, (86, 64, 76)), (1, gold)]),
                 INK, 2.5)
    # long black hair behind
    pic.poly([(CX - 52, 70), (CX - 74, 180), (CX - 40, 170), (CX, 40), (CX + 40, 170), (CX + 74, 180), (CX + 52, 70)],
             (20, 16, 26), INK, 3)
    _torso(pic, black, shoulder=1.06)
    for s in (-1, 1):  # collar spikes and gold trim
        pic.poly([(CX + s * 30, 176), (CX + s * 78, 120), (CX + s * 70, 174), (CX + s * 92, 150), (CX + s * 80, 196)],
                 _v((60, 48, 70), black, 120, 196), gold, 2.5)
    pic.poly([(CX - 60, 180), (CX, 240), (CX + 60, 180)], None, gold, 3)
    pic.poly([(CX - 14, 212), (CX, 196), (CX + 14, 212), (CX, 228)], (200, 30, 40), gold, 2)
    _neck(pic, skin, w=15)
    faces.head(pic, CX, CY + 2, RX - 2, RY, skin, jaw=0.74, chin=0.18, ears=False)
    pic.ellipse((CX - RX + 2, CY + 10, CX - RX + 18, CY + 40), rgba(darker(skin, 0.3), 90), None)
    # golden crown of spikes
    crown = [(CX - RX - 2, CY - 12), (CX - RX + 2, CY - 40), (CX - 24, CY - 22), (CX - 14, CY - 54), (CX, CY - 26),
             (CX + 14, CY - 54), (CX + 24, CY - 22), (CX + RX - 2, CY - 40), (CX + RX + 2, CY - 12)]
    pic.poly(crown, _v((255, 236, 150), (180, 120, 30), CY - 54, CY - 12), INK, 2.5)
    pic.circle(CX, CY - 22, 5, (220, 30, 50), INK, 2)
    faces.eyes(pic, CX, CY + 10, RX - 2, (0, 0, 0), kind="narrow", glow=(255, 214, 80))
    faces.brows(pic, CX, CY, RX - 2, (20, 16, 26), angle=28, thick=0.12)
    faces.nose_mouth(pic, CX, CY + 2, RX - 2, RY, "fangs", skin)
    return pic.out()


PORTRAITS = {"kaelun": kaelun, "serkath": serkath, "nocta": nocta, "telvo": telvo, "ruvel": ruvel, "dolmir": dolmir}


def head_crop(bust: Image.Image, size: int) -> Image.Image:
    """The face of a bust, for a round portrait button of `size` pixels."""
    box = (CX - 62, CY - 70, CX + 62, CY + 54)
    return bust.crop(box).resize((size, size), Image.LANCZOS)
