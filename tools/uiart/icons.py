"""Glyphs drawn on buttons and panels. Each takes the picture, a centre and a size and
draws in paper colour with ink rims, so it reads on any lacquer or ink button."""
from __future__ import annotations

import math

from assetlib import style
from uiart.kit import inked_stroke
from uiart.paint import Linear, Pic, Radial, arc_points, darker, lighter, rgba, star_points

INK, PAPER, GOLD, LACQUER = style.INK, style.PAPER, style.GOLD, style.LACQUER


def question(pic: Pic, cx, cy, r):
    pic.text((cx, cy + r * 0.05), "?", "display", r * 1.25, PAPER, stroke=2.5, stroke_fill=INK)


def gear(pic: Pic, cx, cy, r, colour=PAPER):
    teeth = 8
    pts = []
    ro, ri = r * 0.78, r * 0.58
    for i in range(teeth * 4):
        a = (i / (teeth * 4)) * 2 * math.pi
        rad = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    pic.poly(pts, colour, INK, 2.5)
    hole = r * 0.26
    pic.circle(cx, cy, hole, darker(LACQUER, 0.2), INK, 2.5)


def back_arrow(pic: Pic, cx, cy, r):
    s = r * 0.62
    pts = [(cx - s, cy), (cx - s * 0.05, cy - s * 0.85), (cx - s * 0.05, cy - s * 0.36),
           (cx + s * 0.95, cy - s * 0.36), (cx + s * 0.95, cy + s * 0.36),
           (cx - s * 0.05, cy + s * 0.36), (cx - s * 0.05, cy + s * 0.85)]
    pic.poly(pts, PAPER, INK, 2.5)


def cross(pic: Pic, cx, cy, r):
    s = r * 0.42
    w = r * 0.26
    inked_stroke(pic, [(cx - s, cy - s), (cx + s, cy + s)], w, PAPER)
    inked_stroke(pic, [(cx + s, cy - s), (cx - s, cy + s)], w, PAPER)
    pic.line([(cx - s, cy - s), (cx + s, cy + s)], PAPER, w)


def menu_bars(pic: Pic, cx, cy, r):
    s = r * 0.44
    for dy in (-s * 0.7, 0, s * 0.7):
        inked_stroke(pic, [(cx - s, cy + dy), (cx + s, cy + dy)], r * 0.16, PAPER, 2)


def sword(pic: Pic, cx, cy, r, blade, edge, guard, grip, angle=-45, glow=None):
    """A straight sword across the centre, tip towards `angle` degrees (picture space)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)     # along the blade
    vx, vy = -uy, ux                      # across it
    L = r * 1.55

    def at(t, s):
        return (cx + ux * (t - L * 0.18) + vx * s, cy + uy * (t - L * 0.18) + vy * s)

    if glow is not None:
        m = pic.m_stroke([at(-L * 0.05, 0), at(L * 0.62, 0)], r * 0.35)
        pic.glow(m, r * 0.14, glow)
    w = r * 0.11
    tip = L * 0.66
    blade_pts = [at(0, -w), at(tip - w * 2.5, -w), at(tip, 0), at(tip - w * 2.5, w), at(0, w)]
    pic.poly(blade_pts, Linear(at(0, -w), at(0, w), [(0, lighter(blade, 0.4)), (0.5, blade), (1, darker(blade, 0.25))]),
             INK, 2.2)
    pic.line([at(w, 0), at(tip - w * 3, 0)], rgba(edge, 200), max(1.0, w * 0.45))
    # guard, grip and pommel
    g = r * 0.26
    pic.poly([at(-w * 0.6, -g), at(w * 0.9, -g), at(w * 0.9, g), at(-w * 0.6, g)], guard, INK, 2.2)
    grip_len = L * 0.3
    pic.poly([at(-grip_len, -w * 0.85), at(-w * 0.6, -w * 0.85), at(-w * 0.6, w * 0.85), at(-grip_len, w * 0.85)],
             grip, INK, 2.2)
    for k in range(1, 4):
        t = -grip_len * k / 4
        pic.line([at(t, -w * 0.8), at(t - w * 0.8, w * 0.8)], rgba(INK, 150), 1.2)
    px, py = at(-grip_len - w * 0.9, 0)
    pic.circle(px, py, w * 1.05, guard, INK, 2)


def flame_pts(cx, cy, w, h, lean=0.0):
    """A three-tongued flame standing on (cx, cy) (its base), height h."""
    top = cy - h
    return [(cx - w * 0.5, cy - h * 0.18), (cx - w * 0.48, cy - h * 0.55), (cx - w * 0.28 + lean * w, top + h * 0.28),
            (cx - w * 0.18, cy - h * 0.56), (cx + lean * w, top), (cx + w * 0.14, cy - h * 0.62),
            (cx + w * 0.36 + lean * w, top + h * 0.2), (cx + w * 0.5, cy - h * 0.42), (cx + w * 0.46, cy - h * 0.12),
            (cx + w * 0.25, cy), (cx - w * 0.25, cy)]


def fireball(pic: Pic, cx, cy, r):
    # tail streaming up-left, ball down-right: a thrown orb of fire
    tail = [(cx + r * 0.25, cy - r * 0.35), (cx - r * 0.75, cy - r * 0.72), (cx - r * 0.2, cy - r * 0.18),
            (cx - r * 0.82, cy - r * 0.12), (cx - r * 0.15, cy + r * 0.18), (cx - r * 0.55, cy + r * 0.45),
            (cx + r * 0.05, cy + r * 0.35)]
    pic.glow(pic.m_ellipse((cx - r * 0.5, cy - r * 0.5, cx + r * 0.7, cy + r * 0.7)), r * 0.15, (255, 170, 40, 200))
    pic.poly(tail, Linear((cx - r, cy - r), (cx + r * 0.3, cy), [(0, (255, 210, 80)), (1, (236, 96, 30))]), INK, 2.2)
    bx, by, br = cx + r * 0.15, cy + r * 0.12, r * 0.42
    pic.circle(bx, by, br, Radial((bx - br * 0.3, by - br * 0.3), br * 1.3,
                                  [(0, (255, 250, 210)), (0.45, (255, 200, 70)), (1, (226, 80, 24))]), INK, 2.2)


def black_flame(pic: Pic, cx, cy, r):
    base_y = cy + r * 0.62
    pic.glow(pic.m_poly(flame_pts(cx, base_y, r * 1.25, r * 1.35)), r * 0.12, (190, 90, 255, 230))
    pic.poly(flame_pts(cx, base_y, r * 1.2, r * 1.3),
             Linear((cx, base_y - r * 1.3), (cx, base_y), [(0, (120, 60, 170)), (1, (40, 16, 56))]), INK, 2.2)
    pic.poly(flame_pts(cx, base_y - r * 0.05, r * 0.62, r * 0.75, 0.05), (14, 8, 20), (200, 140, 255), 1.5)
    # the burning eye at its heart
    ey = base_y - r * 0.32
    pic.ellipse((cx - r * 0.2, ey - r * 0.1, cx + r * 0.2, ey + r * 0.1), (230, 200, 255), INK, 1.5)
    pic.circle(cx, ey, r * 0.06, (120, 20, 160), None)


def slash(pic: Pic, cx, cy, r):
    """The normal attack: a katana with a white crescent of its cut."""
    arc_out = arc_points(cx + r * 0.05, cy + r * 0.1, r * 0.8, math.radians(200), math.radians(330), 20)
    arc_in = arc_points(cx + r * 0.1, cy + r * 0.28, r * 0.66, math.radians(330), math.radians(200), 20)
    pic.poly(arc_out + arc_in, (255, 255, 255, 220), rgba(INK, 160), 1.5)
    sword(pic, cx + r * 0.05, cy + r * 0.12, r * 0.82, (214, 224, 232), (255, 255, 255), GOLD, (60, 40, 52),
          angle=-50)


def guardian_face(pic: Pic, cx, cy, r, eyes=(120, 255, 200)):
    """The giant guardian's mask: bronze brow and jaw, jade stone face, glowing eyes."""
    bronze, jade = (184, 128, 58), (86, 146, 112)
    # crest behind the head
    pic.poly([(cx - r * 0.55, cy - r * 0.45), (cx, cy - r * 1.02), (cx + r * 0.55, cy - r * 0.45)],
             Linear((cx, cy - r), (cx, cy - r * 0.4), [(0, lighter(bronze, 0.3)), (1, darker(bronze, 0.2))]), INK, 2.2)
    face = [(cx - r * 0.62, cy - r * 0.5), (cx + r * 0.62, cy - r * 0.5), (cx + r * 0.7, cy + r * 0.1),
            (cx + r * 0.42, cy + r * 0.72), (cx - r * 0.42, cy + r * 0.72), (cx - r * 0.7, cy + r * 0.1)]
    pic.poly(face, Linear((cx, cy - r * 0.5), (cx, cy + r * 0.7), [(0, lighter(jade, 0.25)), (1, darker(jade, 0.35))]),
             INK, 2.5)
    # bronze brow band and jaw guard
    pic.poly([(cx - r * 0.72, cy - r * 0.55), (cx + r * 0.72, cy - r * 0.55), (cx + r * 0.64, cy - r * 0.28),
              (cx - r * 0.64, cy - r * 0.28)], bronze, INK, 2.2)
    pic.poly([(cx - r * 0.5, cy + r * 0.35), (cx + r * 0.5, cy + r * 0.35), (cx + r * 0.4, cy + r * 0.72),
              (cx - r * 0.4, cy + r * 0.72)], darker(bronze, 0.1), INK, 2.2)
    for k in (-0.25, 0, 0.25):
        pic.line([(cx + r * k, cy + r * 0.42), (cx + r * k, cy + r * 0.64)], INK, 1.4)
    # eyes: glowing slits under a frown
    for s in (-1, 1):
        ex = cx + s * r * 0.3
        m = pic.m_poly([(ex - r * 0.17, cy - r * 0.12), (ex + r * 0.17, cy - r * 0.12 + s * 0),
                        (ex + s * r * 0.1, cy + r * 0.02), (ex - s * r * 0.12, cy + r * 0.03)])
        pic.glow(m, r * 0.08, rgba(eyes, 230))
        pic.poly([(ex - r * 0.17, cy - r * 0.12), (ex + r * 0.17, cy - r * 0.12),
                  (ex + s * r * 0.1, cy + r * 0.02), (ex - s * r * 0.12, cy + r * 0.03)], eyes, INK, 1.6)
    pic.circle(cx, cy - r * 0.41, r * 0.08, (120, 255, 200), INK, 1.5)


def coin(pic: Pic, cx, cy, r):
    pic.circle(cx, cy, r, Radial((cx - r * 0.3, cy - r * 0.35), r * 1.4,
                                 [(0, (255, 240, 160)), (0.5, GOLD), (1, (170, 110, 30))]), INK, max(1.6, r * 0.14))
    pic.fill_mask(pic.m_ring((cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7), max(1, r * 0.09)),
                  (150, 96, 20, 220))
    h = r * 0.24  # the square hole of an old cash coin
    pic.rrect((cx - h, cy - h, cx + h, cy + h), h * 0.2, (120, 74, 18), INK, max(1.2, r * 0.1))


def rice_ball(pic: Pic, cx, cy, r):
    """Onigiri: a rounded white triangle with a nori band."""
    pts = [(cx, cy - r * 0.95), (cx + r * 0.25, cy - r * 0.8), (cx + r * 0.95, cy + r * 0.45),
           (cx + r * 0.85, cy + r * 0.78), (cx - r * 0.85, cy + r * 0.78), (cx - r * 0.95, cy + r * 0.45),
           (cx - r * 0.25, cy - r * 0.8)]
    pic.poly(pts, Linear((cx, cy - r), (cx, cy + r), [(0, (255, 255, 250)), (1, (226, 222, 206))]), INK,
             max(1.6, r * 0.12))
    pic.rrect((cx - r * 0.4, cy + r * 0.12, cx + r * 0.4, cy + r * 0.8), r * 0.05, (36, 52, 40), INK, max(1.2, r * 0.1))
    pic.line([(cx - r * 0.3, cy + r * 0.3), (cx + r * 0.3, cy + r * 0.3)], (70, 100, 76), max(1, r * 0.06))
    for dx, dy in ((-0.3, -0.1), (0.2, -0.3), (0.4, 0.1), (-0.1, -0.5)):
        pic.ellipse((cx + r * dx - r * 0.06, cy + r * dy - r * 0.035, cx + r * dx + r * 0.06, cy + r * dy + r * 0.035),
                    (200, 196, 180), None)


def blue_stone(pic: Pic, cx, cy, r):
    pts = [(cx, cy - r), (cx + r * 0.78, cy - r * 0.3), (cx + r * 0.55, cy + r * 0.7), (cx, cy + r),
           (cx - r * 0.55, cy + r * 0.7), (cx - r * 0.78, cy - r * 0.3)]
    pic.glow(pic.m_poly(pts), r * 0.2, (120, 200, 255, 170))
    pic.poly(pts, Linear((cx - r, cy - r), (cx + r, cy + r), [(0, (190, 236, 255)), (0.5, style.SKYBLUE), (1, (30, 70, 150))]),
             INK, max(1.6, r * 0.12))
    facet = [(cx, cy - r), (cx + r * 0.3, cy - r * 0.15), (cx, cy + r), (cx - r * 0.3, cy - r * 0.15)]
    pic.poly(facet, (255, 255, 255, 60), rgba(INK, 140), max(1, r * 0.06))
    pic.poly([(cx - r * 0.45, cy - r * 0.38), (cx - r * 0.1, cy - r * 0.7), (cx - r * 0.2, cy - r * 0.3)],
             (255, 255, 255, 200), None)


def padlock(pic: Pic, cx, cy, r):
    pic.fill_mask(pic.m_stroke(arc_points(cx, cy - r * 0.15, r * 0.42, math.pi, 2 * math.pi, 16), r * 0.3), INK)
    pic.fill_mask(pic.m_stroke(arc_points(cx, cy - r * 0.15, r * 0.42, math.pi, 2 * math.pi, 16), r * 0.16),
                  (190, 196, 204))
    pic.rrect((cx - r * 0.65, cy - r * 0.15, cx + r * 0.65, cy + r * 0.8), r * 0.14,
              Linear((0, cy - r * 0.15), (0, cy + r * 0.8), [(0, (250, 210, 110)), (1, (170, 110, 36))]), INK,
              max(1.8, r * 0.1))
    pic.circle(cx, cy + r * 0.25, r * 0.12, INK, None)
    pic.poly([(cx - r * 0.06, cy + r * 0.3), (cx + r * 0.06, cy + r * 0.3), (cx + r * 0.1, cy + r * 0.58),
              (cx - r * 0.1, cy + r * 0.58)], INK, None)


def hammer(pic: Pic, cx, cy, r, angle=-35):
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux

    def at(t, s):
        return (cx + ux * t + vx * s, cy + uy * t + vy * s)

    inked_stroke(pic, [at(-r * 0.15, r * 0.85), at(-r * 0.15, -r * 0.2)], r * 0.2, (150, 96, 52), 2)
    head = [at(-r * 0.7, -r * 0.55), at(r * 0.45, -r * 0.55), at(r * 0.45, -r * 0.12), at(-r * 0.7, -r * 0.12)]
    pic.poly(head, Linear(at(0, -r * 0.55), at(0, -r * 0.1), [(0, (220, 226, 232)), (1, (120, 126, 140))]), INK, 2.2)


def skull_mask(pic: Pic, cx, cy, r):
    """An oni mask: the enemy counter's emblem."""
    pic.poly([(cx - r * 0.75, cy - r * 0.35), (cx - r * 0.95, cy - r * 0.95), (cx - r * 0.35, cy - r * 0.6)],
             (236, 226, 200), INK, 1.6)
    pic.poly([(cx + r * 0.75, cy - r * 0.35), (cx + r * 0.95, cy - r * 0.95), (cx + r * 0.35, cy - r * 0.6)],
             (236, 226, 200), INK, 1.6)
    pic.ellipse((cx - r * 0.8, cy - r * 0.7, cx + r * 0.8, cy + r * 0.85), (200, 40, 36), INK, 1.8)
    for s in (-1, 1):
        pic.poly([(cx + s * r * 0.55, cy - r * 0.2), (cx + s * r * 0.12, cy - r * 0.05), (cx + s * r * 0.5, cy + r * 0.12)],
                 (255, 230, 120), INK, 1.3)
    pic.rrect((cx - r * 0.42, cy + r * 0.35, cx + r * 0.42, cy + r * 0.62), r * 0.08, (250, 245, 230), INK, 1.3)
    pic.line([(cx, cy + r * 0.35), (cx, cy + r * 0.62)], INK, 1)


def person(pic: Pic, cx, cy, r, scarf=LACQUER, garb=(40, 52, 96)):
    """The hero's head and shoulders in a few shapes (character-screen button)."""
    pic.poly([(cx - r * 0.9, cy + r), (cx - r * 0.7, cy + r * 0.35), (cx + r * 0.7, cy + r * 0.35), (cx + r * 0.9, cy + r)],
             garb, INK, 2.2)
    pic.circle(cx, cy - r * 0.18, r * 0.48, (244, 206, 170), INK, 2.2)
    pic.poly([(cx - r * 0.52, cy - r * 0.22), (cx - r * 0.4, cy - r * 0.78), (cx - r * 0.05, cy - r * 0.62),
              (cx + r * 0.2, cy - r * 0.9), (cx + r * 0.35, cy - r * 0.6), (cx + r * 0.6, cy - r * 0.55),
              (cx + r * 0.5, cy - r * 0.22)], (30, 26, 34), INK, 2)
    pic.rrect((cx - r * 0.5, cy - r * 0.36, cx + r * 0.5, cy - r * 0.2), r * 0.04, (40, 60, 120), INK, 1.6)
    pic.poly([(cx - r * 0.55, cy + r * 0.28), (cx + r * 0.55, cy + r * 0.28), (cx + r * 0.42, cy + r * 0.5),
              (cx - r * 0.42, cy + r * 0.5)], scarf, INK, 2)
    for s in (-1, 1):
        pic.ellipse((cx + s * r * 0.18 - r * 0.06, cy - r * 0.14, cx + s * r * 0.18 + r * 0.06, cy - r * 0.02), INK, None)


def scroll_flame(pic: Pic, cx, cy, r):
    """Skills button: an open scroll with a flame seal."""
    pic.rrect((cx - r * 0.85, cy - r * 0.55, cx + r * 0.85, cy + r * 0.55), r * 0.08, style.PAPER, INK, 2)
    for s in (-1, 1):
        pic.rrect((cx + s * r * 0.85 - r * 0.12, cy - r * 0.7, cx + s * r * 0.85 + r * 0.12, cy + r * 0.7), r * 0.1,
                  (150, 60, 40), INK, 2)
    pic.poly(flame_pts(cx, cy + r * 0.4, r * 0.7, r * 0.85), (230, 90, 30), INK, 1.8)
    pic.poly(flame_pts(cx, cy + r * 0.38, r * 0.34, r * 0.45), (255, 214, 90), None)


def anvil(pic: Pic, cx, cy, r):
    top = [(cx - r * 0.95, cy - r * 0.2), (cx + r * 0.75, cy - r * 0.2), (cx + r * 0.6, cy + r * 0.05),
           (cx + r * 0.3, cy + r * 0.1), (cx + r * 0.35, cy + r * 0.45), (cx + r * 0.6, cy + r * 0.6),
           (cx - r * 0.5, cy + r * 0.6), (cx - r * 0.25, cy + r * 0.45), (cx - r * 0.2, cy + r * 0.1),
           (cx - r * 0.55, cy + r * 0.05)]
    pic.poly(top, Linear((0, cy - r * 0.2), (0, cy + r * 0.6), [(0, (150, 156, 170)), (1, (60, 62, 76))]), INK, 2)


def sparkle(pic: Pic, cx, cy, r, colour=(255, 240, 170)):
    pic.poly(star_points(cx, cy, r, r * 0.3, 4), colour, rgba(INK, 180), 1.2)
