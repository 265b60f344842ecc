"""The hero's three armature files: "kaelun" (battle and skill screen), "main" (title
screen) and "kaelun-screen" (character screen)."""
from __future__ import annotations

from . import hero, hero_moves
from .skeleton import Skeleton


def kaelun() -> Skeleton:
    sk = Skeleton("kaelun")
    a = hero.build(sk, "kaelun")
    for m in hero_moves.all_moves():
        m.build(a)
    return sk
