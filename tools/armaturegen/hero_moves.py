"""Every movement of "kaelun", in the order the game's tables name them.

Timing targets (on screen): combo steps 0.4 s so taps chain briskly; the fireball shows
its burst at 0.5 s, when its hit test runs, and lasts past it; guardian strikes land on
the hit-test times of the guardian attack table and the movement outlasts the last one.
"""
from __future__ import annotations

from . import moves as mv
from .dsl import Move, add, merge
from .hero import armed, guardian_rig, hide_scarf, light, rig, scarf_wave, to_guardian, to_ninja


def _base(r=None, **kw):
    r = r or rig()
    p = mv.ready(r, **kw)
    return p


def _ninja(**kw):
    r = rig()
    angle = kw.pop("A", None)
    p = mv.ready(r, **kw)
    if angle is not None:
        p = armed(p, angle)
    return p


def _giant(grade, **kw):
    r = guardian_rig()
    angle = kw.pop("A", None)
    p = mv.ready(r, **kw)
    if angle is not None:
        p = armed(p, angle, "aegor-blade")
    return to_guardian(p, grade)


def stand():
    r = rig()
    m = mv.stand(r, 1.2)
    scarf_wave(m, 1.2, 0.5, 6)
    return m


def walk():
    r = rig()
    m = mv.walk(r, 0.4, stride=16, lift=10, lean=10, swing=30)
    scarf_wave(m, 0.4, 2.5, 12, lift=10)
    return m


def _slash(name, secs, wind, strike, follow, light_i, light_pose, sweep=40.0, slide=0.0):
    m = Move(name, secs)
    base = _ninja()
    m.at(0, base)
    m.at(secs * 0.2, wind, ease="quadOut")
    m.at(secs * 0.42, strike, ease="quadOut")
    m.at(secs * 0.65, follow)
    m.at(secs, base)
    lo = dict(light_pose)
    x = lo.get("x", 0)
    m.at(secs * 0.2, light(light_i, **dict(lo, o=0, r=lo.get("r", 0) - sweep, x=x - slide)))
    m.at(secs * 0.36, light(light_i, **dict(lo, o=255)))
    m.at(secs * 0.62, light(light_i, **dict(lo, o=0, r=lo.get("r", 0) + sweep / 2, x=x + slide / 2)))
    m.at(secs * 0.66, light(light_i, on=False))
    scarf_wave(m, secs, 2.0, 14, lift=6)
    m.event(secs * 0.38, "sound:swing")
    return m


def attack1():
    wind = _ninja(t=-6, fu=-165, fl=-30, bu=40, A=-150, back=(-16, 0))
    strike = _ninja(t=16, h=6, fu=-70, fl=-12, bu=50, A=45, x=7, front=(20, 0))
    follow = _ninja(t=12, fu=-40, fl=-10, bu=40, A=70, x=7, front=(20, 0))
    return _slash("attack-1", 0.4, wind, strike, follow, 1, {"x": 14, "y": 12, "r": 0})


def attack2():
    wind = _ninja(t=10, fu=10, fl=-20, bu=-30, A=150, y=-8)
    strike = _ninja(t=-8, h=-8, fu=-150, fl=-20, bu=40, A=-70, x=6, y=2, front=(20, 2))
    follow = _ninja(t=-6, fu=-170, fl=-10, bu=40, A=-95, x=6, front=(20, 0))
    return _slash("attack-2", 0.4, wind, strike, follow, 2, {"x": 14, "y": 6, "sy": -1, "r": 10})


def attack3():
    wind = _ninja(t=-4, fu=-30, fl=-100, bu=40, A=-2, x=-4, back=(-18, 0))
    strike = _ninja(t=14, h=4, fu=-92, fl=-4, bu=60, bl=-10, A=-2, x=12, front=(24, 0), back=(-16, 0))
    follow = _ninja(t=12, fu=-88, fl=-6, bu=60, A=0, x=12, front=(24, 0), back=(-16, 0))
    return _slash("attack-3", 0.4, wind, strike, follow, 3, {"x": 72, "y": 14}, sweep=0, slide=30)


def attack4():
    wind = _ninja(t=-10, fu=60, fl=-20, bu=-60, A=190, y=-6, back=(-18, 0))
    strike = _ninja(t=18, h=6, fu=-100, fl=-10, bu=70, A=10, x=10, y=6, front=(24, 4), back=(-14, 6))
    follow = _ninja(t=14, fu=-60, fl=-10, bu=60, A=40, x=10, front=(24, 0))
    m = _slash("attack-4", 0.45, wind, strike, follow, 4, {"x": 20, "y": 6, "sx": 1.5, "sy": 1.1, "r": 20})
    return m


def attack5():
    secs = 0.55
    m = Move("attack-5", secs)
    base = _ninja()
    m.at(0, base)
    m.at(0.08, _ninja(y=-12, t=20, fu=-20, fl=-60, A=-60), ease="quadOut")
    m.at(0.18, _ninja(y=22, t=-8, fu=-175, fl=-15, bu=-120, A=-120, front=(16, 22), back=(-8, 18)), ease="quadOut")
    m.at(0.28, _ninja(y=4, t=22, fu=-60, fl=-10, bu=40, A=50, x=10, front=(22, 6), back=(-14, 8)), ease="quadIn")
    m.at(0.34, _ninja(y=-6, t=18, fu=-150, fl=-20, A=-100, x=14, front=(24, 0)), ease="quadOut")
    m.at(0.42, _ninja(y=-8, t=24, fu=-50, fl=-5, bu=50, A=30, x=16, front=(26, 0)), ease="quadOut")
    m.at(secs, base)
    for i, (t0, rr, sy) in ((5, (0.2, -10, 1)), (6, (0.33, 10, -1))):
        pose = {"x": 24, "y": 16, "sx": 1.6, "sy": 1.3 * sy}
        m.at(t0, light(i, o=0, r=rr - 40, **pose))
        m.at(t0 + 0.06, light(i, o=255, r=rr, **pose))
        m.at(t0 + 0.2, light(i, o=0, r=rr + 25, **pose))
        m.at(t0 + 0.21, light(i, on=False))
    scarf_wave(m, secs, 2.2, 16, lift=8)
    m.event(0.28, "sound:crit")
    return m


def beaten():
    m = mv.beaten(rig(), 0.3)
    scarf_wave(m, 0.3, 2, 12)
    return m


def fall():
    m = mv.fall(rig(), 0.8)
    scarf_wave(m, 0.8, 1.2, 14)
    return m


def equip():
    secs = 0.6
    m = Move("equip", secs)
    base = _ninja()
    m.at(0, base)
    m.at(0.15, _ninja(t=-2, fu=-80, fl=-70, A=-92, bu=-40, bl=-60), ease="quadOut")
    m.at(0.42, _ninja(t=-2, fu=-82, fl=-72, A=-90, bu=-40, bl=-60))
    m.at(secs, base)
    m.at(0.14, light(7, o=0))
    m.at(0.2, light(7, o=255, x=50, sx=0.6, sy=0.6))
    m.at(0.34, light(7, o=255, x=20, sx=1.3, sy=1.3, r=60))
    m.at(0.44, light(7, o=0, x=10, sx=0.4, sy=0.4, r=120))
    m.at(0.45, light(7, on=False))
    scarf_wave(m, secs, 1, 8)
    return m


def _fireball(name, secs, big, charge=0.25, travel=0.25, volley=False):
    """Palm thrust with the free hand; the ball flies the length of the attack strip and
    bursts at 0.5 s (the fireball's hit test)."""
    m = Move(name, secs)
    base = _ninja()
    ball = 1 if big else 0
    hold = _ninja(t=-6, fu=30, fl=-60, A=150, bu=40, bl=-110, y=-6, back=(-18, 0))
    push = _ninja(t=12, h=4, fu=40, fl=-50, A=160, bu=-92, bl=-4, x=8, front=(22, 0), back=(-16, 0))
    m.at(0, base)
    m.at(charge * 0.8, hold, ease="quadOut")
    m.at(charge, push, ease="quadOut")
    m.at(secs * 0.85, push)
    m.at(secs, base)
    t_hit = charge + travel
    m.at(0, {"fire": {"d": 3, "x": -16, "y": 6, "sx": 0.3, "sy": 0.3, "o": 0}})
    m.at(charge * 0.8, {"fire": {"d": 3, "x": -18, "y": 8, "sx": 1.2 if big else 0.9, "sy": 1.2 if big else 0.9, "o": 255}})
    m.at(charge, {"fire": {"d": ball, "x": 44, "y": 14, "sx": 0.6, "sy": 0.6}}, ease="quadIn")
    m.at(t_hit, {"fire": {"d": ball, "x": 540, "y": 14, "sx": 1.2, "sy": 1.2}})
    m.at(t_hit + 1 / 30, {"fire": {"d": 2, "x": 540, "y": 14, "sx": 1.0 if not big else 1.6, "sy": 1.0 if not big else 1.6}}, ease="quadOut")
    m.at(t_hit + 0.2, {"fire": {"d": 2, "sx": 1.8 if not big else 2.6, "sy": 1.8 if not big else 2.6, "o": 0}})
    m.at(min(secs, t_hit + 0.22), {"fire": {"d": -1}})
    if big:  # the charge glows gold behind the hero
        m.at(0, {"aura": {"d": 1, "sx": 0.2, "sy": 0.2, "o": 0}})
        m.at(charge * 0.8, {"aura": {"d": 1, "sx": 0.9, "sy": 0.9, "o": 200}})
        m.at(charge + 0.15, {"aura": {"d": 1, "sx": 1.2, "sy": 1.2, "o": 0}})
        m.at(charge + 0.16, {"aura": {"d": -1}})
    if volley:
        m.at(charge + 0.05, light(3, o=255, x=60, y=14, sx=1.4))
        m.at(t_hit, light(3, o=0, x=300, y=14, sx=2.0))
        m.at(t_hit + 0.01, light(3, on=False))
    scarf_wave(m, secs, 1.2, 12, lift=6)
    m.event(charge, "sound:fire")
    return m


def skill():
    """The black flame called down: sword to the sky, then driven into the ground."""
    secs = 1.2
    m = Move("skill", secs)
    base = _ninja()
    up = _ninja(t=-6, h=-10, fu=-178, fl=-4, A=-92, bu=-150, bl=-10, y=2, front=(10, 0), back=(-12, 0))
    down = _ninja(t=30, h=16, fu=-40, fl=-20, A=92, bu=40, y=-22, x=4, front=(18, 0), back=(-20, 0))
    m.at(0, base)
    m.at(0.25, up, ease="quadOut")
    m.at(0.55, up)
    m.at(0.7, down, ease="quadIn")
    m.at(1.0, down)
    m.at(secs, base)
    m.at(0, {"aura": {"d": 0, "sx": 0.2, "sy": 0.2, "o": 0}})
    m.at(0.3, {"aura": {"d": 0, "sx": 0.8, "sy": 1.0, "o": 220, "y": 10}})
    m.at(0.6, {"aura": {"d": 0, "sx": 1.1, "sy": 1.3, "o": 255, "r": 30, "y": 12}})
    m.at(0.75, {"aura": {"d": 0, "sx": 1.8, "sy": 0.7, "o": 255, "r": 40, "y": -40}}, ease="quadOut")
    m.at(1.1, {"aura": {"d": 0, "sx": 2.4, "sy": 0.5, "o": 0, "r": 50, "y": -50}})
    m.at(1.12, {"aura": {"d": -1}})
    m.at(0.3, light(7, o=255, x=60))
    m.at(0.55, light(7, o=0, x=20, r=90))
    m.at(0.56, light(7, on=False))
    scarf_wave(m, secs, 1, 12)
    m.event(0.7, "sound:skill")
    return m


def skill1():
    secs = 0.9
    m = Move("skill-1", secs)
    base = _ninja()
    focus = _ninja(t=2, fu=-95, fl=-60, A=-2, bu=-70, bl=-80, y=-4, front=(14, 0))
    m.at(0, base)
    m.at(0.2, focus, ease="quadOut")
    m.at(0.7, focus)
    m.at(secs, base)
    m.at(0, {"aura": {"d": 0, "sx": 0.3, "sy": 0.3, "o": 0}})
    m.at(0.35, {"aura": {"d": 0, "sx": 1.0, "sy": 1.0, "o": 230, "r": 40}})
    m.at(0.8, {"aura": {"d": 0, "sx": 1.5, "sy": 1.5, "o": 0, "r": 90}})
    m.at(0.81, {"aura": {"d": -1}})
    m.at(0.25, light(7, o=255, x=30))
    m.at(0.6, light(7, o=0, x=62, r=90))
    m.at(0.61, light(7, on=False))
    scarf_wave(m, secs, 1, 10)
    return m


def stand2():
    """A flourish: the sword turns over in the hand and comes back to guard."""
    secs = 1.0
    m = Move("stand2", secs)
    base = _ninja()
    m.at(0, base)
    m.at(0.2, _ninja(fu=-70, fl=-40, A=-60), ease="quadOut")
    m.at(0.45, add(_ninja(fu=-70, fl=-40, A=-60), {"weapons": 180}))
    m.at(0.7, add(_ninja(fu=-70, fl=-40, A=-60), {"weapons": 360}))
    m.at(secs, add(base, {"weapons": 360}))
    scarf_wave(m, secs, 1, 8)
    return m


def change(name, grade):
    """Into the guardian: a crouch in a swelling gold light, the switch hidden at its
    brightest, the giant rising and settling into its stance."""
    secs = 1.2
    m = Move(name, secs)
    base = to_ninja(_ninja())
    crouch = to_ninja(_ninja(y=-16, t=24, h=10, fu=-10, fl=-60, A=-90, bu=-20, bl=-80))
    g_low = _giant(grade, y=-18, t=24, h=10, fu=-10, fl=-60, bu=-20, bl=-80, A=-90)
    g_roar = _giant(grade, y=4, t=-10, h=-16, fu=-150, fl=-30, bu=-140, bl=-20, A=-110)
    g_base = _giant(grade)
    m.at(0, base)
    m.at(0.3, crouch, ease="quadOut")
    m.at(0.46, crouch)
    m.at(0.5, g_low)
    m.at(0.8, g_roar, ease="quadOut")
    m.at(0.95, g_roar)
    m.at(secs, g_base)
    m.at(0, {"aura": {"d": 1, "sx": 0.3, "sy": 0.3, "o": 0}})
    m.at(0.3, {"aura": {"d": 1, "sx": 1.0, "sy": 1.2, "o": 230}})
    m.at(0.48, {"aura": {"d": 1, "sx": 2.0, "sy": 2.4, "o": 255, "r": 30, "y": 20}}, ease="quadOut")
    m.at(0.9, {"aura": {"d": 1, "sx": 2.8, "sy": 3.2, "o": 0, "r": 60, "y": 40}})
    m.at(0.92, {"aura": {"d": -1}})
    m.at(0.78, light(11, o=255, x=0, y=-66, sx=0.6, sy=0.6))
    m.at(1.1, light(11, o=0, x=0, y=-66, sx=2.0, sy=1.6))
    m.at(1.12, light(11, on=False))
    m.event(0.5, "sound:change")
    return m


def aegor_stand(name, grade):
    r = guardian_rig()
    m = Move(name, 1.4, loop=True)
    a = _giant(grade)
    b = _giant(grade, y=-6, t=8, h=-2, fu=-40, bu=28)
    m.at(0, a)
    m.at(0.7, b)
    m.at(1.4, a)
    return m


def aegor_walk(name, grade):
    r = guardian_rig()
    m = mv.walk(r, 0.8, stride=20, lift=10, lean=4, swing=16)
    walk = Move(name, 0.8, loop=True, easing="linear")
    for bone, keys in m.keys.items():
        walk.keys[bone] = list(keys)
    # the whole cycle was written for the guardian's proportions: move it onto the bones
    frames = sorted({k[0] for ks in walk.keys.values() for k in ks})
    poses = {f: {bone: v for bone, ks in walk.keys.items() for fr, v, _ in ks if fr == f} for f in frames}
    walk.keys = {}
    for f in frames:
        p = poses[f]
        p["aegor-blade"] = p.get("aegor-blade", r.base_arms["aegor-blade"])
        walk.at(0, to_guardian(p, grade), frame=f)
    return walk


def aegor_attack(name, grade, secs, hits):
    """Guardian strikes: each hit time is the end of a downward or rising blade swing, and a
    wave of light runs out along the attack strip."""
    m = Move(name, secs)
    reach = {0: 400, 1: 530, 2: 700}[grade]
    base = _giant(grade)
    m.at(0, base)
    up = _giant(grade, t=-8, fu=-165, fl=-20, bu=40, A=-140, back=(-20, 0))
    down = _giant(grade, t=18, h=6, fu=-70, fl=-10, bu=50, A=40, x=10, front=(24, 0))
    lift = _giant(grade, t=10, fu=10, fl=-20, bu=-30, A=150, y=-10)
    rise = _giant(grade, t=-8, fu=-150, fl=-20, bu=40, A=-70, x=8, front=(24, 0))
    m.at(max(0.05, hits[0] - 0.15), up, ease="quadOut")
    for i, t in enumerate(hits):
        strike = down if i % 2 == 0 else rise
        ready_next = lift if i % 2 == 0 else up
        m.at(t, strike, ease="quadOut")
        if i + 1 < len(hits):
            m.at((t + hits[i + 1]) / 2 + 0.02, ready_next, ease="quadOut")
        light_i = 9 if i % 2 == 0 else 10
        t0 = t - 0.04
        y = 40 if i % 2 == 0 else 70
        m.at(t0, light(light_i, o=255, x=70, y=y, sx=1.1, sy=1.3 if i % 2 == 0 else -1.3))
        m.at(t + 0.16, light(light_i, o=0, x=reach, y=y))
        m.at(t + 0.17, light(light_i, on=False, x=70))
        m.event(t, "sound:aegor")
    last = hits[-1]
    m.at(last + 0.12, down)
    m.at(secs, base)
    if grade == 2:
        m.at(hits[0], light(11, o=255, y=-66, sx=0.8, sy=0.8))
        m.at(last + 0.1, light(11, o=0, y=-66, sx=3.0, sy=2.0))
        m.at(last + 0.11, light(11, on=False))
    return m


def aegor_hurt(name, grade):
    m = Move(name, 0.3)
    base = _giant(grade)
    m.at(0, base)
    m.at(0.07, _giant(grade, t=-10, h=-12, x=-4, fu=-10, bu=40), ease="quadOut")
    m.at(0.3, base)
    return m


def all_moves():
    ms = [stand(), walk(), attack1(), attack2(), attack3(), attack4(), attack5(), beaten(), fall(), equip(),
          _fireball("penhuo1", 0.7, False, charge=0.2, travel=0.3),
          _fireball("penhuo10", 0.9, True, charge=0.25, travel=0.25, volley=True),
          _fireball("penhuo2", 0.8, False), _fireball("penhuo20", 1.0, True),
          skill(), skill1(), change("change", 0), change("change1", 0), change("change2", 1), change("change3", 2),
          aegor_stand("aegor-stand", 0)]
    ms += [aegor_stand(f"aegor-stand{g + 1}", g) for g in range(3)]
    ms += [aegor_walk(f"aegor-walk{g + 1}", g) for g in range(3)]
    ms += [aegor_attack("aegor-attack1", 0, 0.6, (0.2, 0.4)),
           aegor_attack("aegor-attack2", 1, 1.1, (0.4, 0.55, 0.7, 0.85)),
           aegor_attack("aegor-attack3", 2, 1.0, (0.3, 0.45, 0.6, 0.75))]
    ms += [aegor_hurt(f"aegor-hurt{g + 1}", g) for g in range(3)]
    ms.append(stand2())
    return ms
