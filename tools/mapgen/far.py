"""The far background of a theme: sky, sun or moon, clouds and distant silhouettes.

One panorama FAR_PERIOD points wide and FAR_ROWS tiles tall repeats along the map. Only
the part above the road is ever seen (the road of the playing field covers the rest), so
the panorama is as tall as that part and the rows below reuse its bottom row. Colours
are pushed towards the haze so the actors in front stand out.
"""
from __future__ import annotations

from . import weather
from .paint import Canvas, alpha, calm, fill_below, hills, mix, ridge, shade, wave

FAR_PERIOD = 2048
FAR_ROWS = 8


def _sky(c: Canvas, th, rng) -> None:
    stops = th.sky
    bands = 9
    c.rect(0, 0, FAR_PERIOD, c.height, fill=stops[-1])
    for i in reversed(range(bands)):
        t = i / (bands - 1)
        pos = t * (len(stops) - 1)
        k = min(int(pos), len(stops) - 2)
        colour = mix(stops[k], stops[k + 1], pos - k)
        bottom = 14 + (i + 1) * 200 / bands
        cycles, phase = rng.randint(2, 5), rng.uniform(0, 6.3)
        edge = [(x, bottom + wave(x, FAR_PERIOD, cycles, 3.5, phase)) for x in range(0, FAR_PERIOD + 1, 16)]
        c.poly([(0, -2)] + edge + [(FAR_PERIOD, -2)], fill=colour)


def _stars(c: Canvas, th, rng) -> None:
    for _ in range(140):
        x, y = rng.uniform(0, FAR_PERIOD), rng.uniform(4, 130)
        r = rng.choice((0.6, 0.8, 1.1))
        c.ellipse(x, y, r, r, fill=mix(th.sky[0], (255, 250, 230), rng.uniform(0.5, 0.9)))


def _sun(c: Canvas, th) -> None:
    x, y, r, colour = th.sun
    c.ellipse(x, y, r * 1.9, r * 1.9, fill=alpha(colour, 40))
    c.ellipse(x, y, r * 1.4, r * 1.4, fill=alpha(colour, 70))
    c.ellipse(x, y, r, r, fill=colour)
    if th.moon:  # a darker bite makes the disc read as a crescent-lit moon
        c.ellipse(x + r * 0.35, y - r * 0.2, r * 0.8, r * 0.8, fill=alpha(th.sky[0], 90))


def _clouds(c: Canvas, th, rng) -> None:
    for i in range(th.clouds):
        x = (i + rng.uniform(0.1, 0.9)) * FAR_PERIOD / th.clouds
        y = rng.uniform(40, 130)
        length = rng.uniform(90, 220)
        body = th.cloud
        under = shade(body, -0.12)
        puffs = rng.randint(3, 5)
        for p in range(puffs):
            px = x - length / 2 + (p + 0.5) * length / puffs
            pr = rng.uniform(11, 19) * (1.2 if 0 < p < puffs - 1 else 0.8)
            c.ellipse(px, y - pr * 0.35, pr * 1.5, pr, fill=body)
        c.rect(x - length / 2 - 14, y, x + length / 2 + 14, y + 7, fill=body)
        c.line([(x - length / 2 - 6, y + 7), (x + length / 2 + 6, y + 7)], under, 1.5)


def _range(c: Canvas, th, rng, spec: dict) -> list:
    if spec["kind"] == "peaks":
        top = ridge(FAR_PERIOD, spec["base"], rng, spec.get("peaks", 7), spec["height"], 6)
    else:
        top = hills(FAR_PERIOD, spec["base"], rng, spec["height"])
    colour = spec["colour"]
    fill_below(c, top, c.height + 2, colour, ink=shade(colour, -0.18), width=1.2)
    if spec.get("snow"):
        line = spec["base"] - spec["height"] * 0.55
        snow_bottom = [(x, max(y, line + wave(x, FAR_PERIOD, 23, 5))) for x, y in top]
        c.poly(top + list(reversed(snow_bottom)), fill=spec["snow"])
    return top


def _y_on(top, x: float) -> float:
    x %= FAR_PERIOD
    step = top[1][0] - top[0][0]
    i = min(int(x // step), len(top) - 2)
    (x0, y0), (_, y1) = top[i], top[i + 1]
    return y0 + (y1 - y0) * (x - x0) / step


# --- distant silhouettes, all flat in one colour with lighter windows where lit -------

def _roof(c, x, y, w, h, colour):
    c.poly([(x - w * 0.62, y), (x - w * 0.45, y - h * 0.5), (x - w * 0.2, y - h),
            (x + w * 0.2, y - h), (x + w * 0.45, y - h * 0.5), (x + w * 0.62, y)], fill=colour)


def _house(c, x, y, w, h, colour, lit):
    c.rect(x - w / 2, y - h * 0.6, x + w / 2, y + 30, fill=colour)
    _roof(c, x, y - h * 0.6, w, h * 0.5, colour)
    if lit:
        c.rect(x - w * 0.3, y - h * 0.45, x - w * 0.1, y - h * 0.3, fill=lit)
        c.rect(x + w * 0.1, y - h * 0.45, x + w * 0.3, y - h * 0.3, fill=lit)


def _tower(c, x, y, tiers, w, colour, lit=None):
    for t in range(tiers):
        tw = w * (1 - t * 0.16)
        c.rect(x - tw * 0.38, y - 14, x + tw * 0.38, y + 2, fill=colour)
        _roof(c, x, y - 14, tw, 12, colour)
        if lit:
            c.rect(x - 2, y - 11, x + 2, y - 5, fill=lit)
        y -= 20
    c.line([(x, y + 6), (x, y - 8)], colour, 2)


def _keep(c, x, y, w, colour, lit=None):
    c.poly([(x - w * 0.6, y + 30), (x - w * 0.5, y - 20), (x + w * 0.5, y - 20), (x + w * 0.6, y + 30)], fill=colour)
    _tower(c, x, y - 20, 4, w * 0.9, colour, lit)


def _spire(c, x, y, w, h, colour, lit=None):
    c.poly([(x - w / 2, y + 30), (x - w * 0.3, y - h * 0.7), (x, y - h), (x + w * 0.3, y - h * 0.7),
            (x + w / 2, y + 30)], fill=colour)
    if lit:
        c.ellipse(x, y - h * 0.45, 2.2, 3.2, fill=lit)


def _pine(c, x, y, h, colour):
    c.poly([(x, y - h), (x - h * 0.28, y), (x + h * 0.28, y)], fill=colour)


def _torii(c, x, y, h, colour):
    c.rect(x - h * 0.36, y - h, x - h * 0.28, y + 10, fill=colour)
    c.rect(x + h * 0.28, y - h, x + h * 0.36, y + 10, fill=colour)
    c.poly([(x - h * 0.55, y - h * 1.02), (x + h * 0.55, y - h * 1.02), (x + h * 0.5, y - h * 0.9),
            (x - h * 0.5, y - h * 0.9)], fill=colour)
    c.rect(x - h * 0.42, y - h * 0.76, x + h * 0.42, y - h * 0.7, fill=colour)


def _skyline(c: Canvas, th, rng, top) -> None:
    kind, colour, lit = th.skyline, th.skyline_colour, th.lit
    if not kind:
        return
    groups = {"roofs": 7, "pagoda": 3, "castle": 2, "fortress": 2, "keep": 1, "spires": 9,
              "palace": 1, "torii": 3, "trees": 40, "volcano": 2}[kind]
    for g in range(groups):
        x = (g + rng.uniform(0.2, 0.8)) * FAR_PERIOD / groups
        y = _y_on(top, x) + 6
        if kind == "roofs":
            for k in range(rng.randint(3, 6)):
                _house(c, x + k * rng.uniform(26, 34), y + rng.uniform(-3, 3), rng.uniform(22, 30),
                       rng.uniform(20, 28), colour, lit if rng.random() < 0.6 else None)
        elif kind == "pagoda":
            _tower(c, x, y, rng.randint(4, 5), 40, colour, lit)
        elif kind in ("castle", "keep"):
            _keep(c, x, y, 80 if kind == "keep" else 60, colour, lit)
            if kind == "keep":
                for side in (-1, 1):
                    _tower(c, x + side * 90, y + 4, 2, 38, colour, lit)
        elif kind == "fortress":
            c.rect(x - 140, y - 26, x + 140, y + 30, fill=colour)
            for k in range(-140, 141, 14):
                c.rect(x + k - 4, y - 32, x + k + 4, y - 26, fill=colour)
            for side in (-1, 0, 1):
                _tower(c, x + side * 120, y - 26, 2 + (side == 0), 36, colour, lit)
        elif kind == "spires":
            _spire(c, x, y, rng.uniform(14, 26), rng.uniform(60, 120), colour, lit)
        elif kind == "palace":
            for k, h in ((-150, 90), (-90, 130), (0, 175), (90, 130), (150, 90)):
                _spire(c, x + k, y + 8, 34 if k else 48, h, colour, lit)
            c.rect(x - 170, y - 30, x + 170, y + 30, fill=colour)
        elif kind == "torii":
            _torii(c, x, y - 4, rng.uniform(30, 44), colour)
            _tower(c, x + 70, y, 3, 30, colour)
        elif kind == "trees":
            _pine(c, x, y + 4, rng.uniform(26, 48), colour)
        elif kind == "volcano":  # the plume rises from the highest point nearby
            near = [(px, py) for px, py in top if abs(px - x) < FAR_PERIOD / groups / 2]
            px, py = min(near, key=lambda q: q[1])
            _smoke(c, th, rng, px, py + 14)


def _smoke(c: Canvas, th, rng, x, y) -> None:
    """A plume rising from a crater on the nearer range; the crater glows."""
    peak_y = y - 20
    c.ellipse(x, peak_y + 6, 22, 8, fill=alpha(th.glow, 200))
    puff = mix(th.skyline_colour, th.sky[1], 0.45)
    for k in range(7):
        px = x + k * 16 + wave(k, 7, 1, 6)
        c.ellipse(px, peak_y - 14 - k * 17, 16 + k * 4, 10 + k * 2.5, fill=alpha(puff, 215 - k * 18))


def paint_far(th, rng):
    c = Canvas(FAR_PERIOD, FAR_ROWS * 32, period=FAR_PERIOD, fill=th.sky[-1])
    _sky(c, th, rng)
    if th.deck:
        weather.cloud_deck(c, rng, FAR_PERIOD, 120, th.deck)
    if th.stars:
        _stars(c, th, rng)
    if th.sun:
        _sun(c, th)
    _clouds(c, th, rng)
    if th.glow:
        for k in range(4):
            c.rect(0, 170 + k * 14, FAR_PERIOD, 260, fill=alpha(th.glow, 34))
    tops = []
    for i, spec in enumerate(th.ranges):
        spec = dict(spec, colour=calm(spec["colour"], th.haze, 0.35 - 0.1 * i))
        if i == len(th.ranges) - 1 and tops:
            _skyline(c, th, rng, tops[-1])
        tops.append(_range(c, th, rng, spec))
    if len(th.ranges) == 1:
        _skyline(c, th, rng, tops[-1])
    _atmosphere(c, th, rng)
    # the horizon melts into haze so the middle layer's ground does not hit a hard line
    c.rect(0, 238, FAR_PERIOD, 256, fill=alpha(th.haze, 110))
    return c.finish()


def _atmosphere(c: Canvas, th, rng) -> None:
    """What hangs in the air in front of the distant land: mist, light, storm, weather."""
    if th.bolt:
        for k in range(2):
            weather.lightning(c, rng, (k + rng.uniform(0.2, 0.6)) * FAR_PERIOD / 2, 96, 200, (236, 240, 255))
    if th.fog:
        weather.fog(c, rng, FAR_PERIOD, th.fog, th.fog_colour or th.haze)
    if th.shafts:
        weather.light_shafts(c, rng, FAR_PERIOD, th.shafts)
    if th.weather:
        weather.paint(c, th, rng, (0, 0, FAR_PERIOD, 250), far=True)


def sky_colour_at(th, y: float):
    """The sky's colour at height y, for painters that want to blend into it."""
    pos = max(0.0, min(1.0, y / 214)) * (len(th.sky) - 1)
    k = min(int(pos), len(th.sky) - 2)
    return mix(th.sky[k], th.sky[k + 1], pos - k)

