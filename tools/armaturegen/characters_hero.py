"""The hero's three armature files: "kaelun" (battle and skill screen), "main" (title
screen) and "kaelun-screen" (character screen). The two screen armatures are the same
ninja drawn larger, standing with the equipped sword on the bone "main-weapons"."""
from __future__ import annotations

from . import hero, hero_moves
from . import moves as mv
from .skeleton import Skeleton


def kaelun() -> Skeleton:
    sk = Skeleton("kaelun")
    a = hero.build(sk, "kaelun")
    for m in hero_moves.all_moves():
        m.build(a)
    return sk


def _screen_hero(name: str, scale: float, wind: float) -> Skeleton:
    sk = Skeleton(name)
    a = hero.build(sk, name, scale, weapon_bone="main-weapons", full=False)
    r = hero.rig(scale)
    r.base_arms = {"t": 2, "h": -4, "fu": -62, "fl": -48, "bu": 26, "bl": -40}
    key = hero.blade_key(r.base_arms, -58)
    r.base_arms["main-weapons"] = key
    r.stance = 14
    m = mv.stand(r, 1.6)
    hero.scarf_wave(m, 1.6, 0.6, 9, lift=wind)
    m.build(a)
    return sk


def main() -> Skeleton:
    return _screen_hero("main", 1.9, 14)


def kaelun_screen() -> Skeleton:
    return _screen_hero("kaelun-screen", 1.6, 6)
