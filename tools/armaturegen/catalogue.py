"""Which armature file is built by which module, in the order they are written."""
from __future__ import annotations

from importlib import import_module

from .skeleton import Skeleton

# file name -> "module:function"; each function returns a finished Skeleton
BUILDERS = {
    "kaelun": "characters_hero:kaelun",
    "fenwa": "foes:fenwa",
    "falwoodshangren": "foes:falwood",
    "sishi": "foes:sishi",
    "gravik": "foes:gravik",
    "nocta": "foes:nocta",
    "serkath": "bosses:serkath",
    "ruvel": "bosses:ruvel",
    "dolmir": "bosses:dolmir",
    "serkath-attack2-wanshe": "bosses:wanshe",
    "skill": "effects:skill",
    "skill-fire": "effects:skill_fire",
    "gold": "effects:gold",
    "door": "effects:door",
    "hit": "effects:hit",
    "crit-light": "effects:crit_light",
    "injured": "effects:injured",
    "main": "characters_hero:main",
    "kaelun-screen": "characters_hero:kaelun_screen",
    "ui-weapons": "ui:ui_weapons",
}


def names():
    return list(BUILDERS)


def build(name: str) -> Skeleton:
    mod, fn = BUILDERS[name].split(":")
    return getattr(import_module(f"armaturegen.{mod}"), fn)()
