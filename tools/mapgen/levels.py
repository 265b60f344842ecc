"""Which maps the campaign has and how wide each one is.

The battlefield loads "maps/level<scene>-<level>-1.tmx" (playing field), "-2" (middle
background, scrolling at 0.6 of the field) and "-3" (far background, at 0.4). A
background must still fill the 800-point view when the camera stands at the field's
right end, so it is at least ratio × (field width − 800) + 800 points wide.
"""
from __future__ import annotations

import math

TILE = 32
ROWS = 15  # 480 points: the screen's height, so the maps never scroll vertically
ROAD_ROWS = 7  # the walkable strip, ROAD_WIDTH = 7 tiles
VIEW_WIDTH = 800
MID_RATIO, FAR_RATIO = 0.6, 0.4

LEVELS_PER_SCENE = [1, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 1, 3, 3, 1]
BOSS_SCENES = (8, 12, 15)


def levels():
    for scene, count in enumerate(LEVELS_PER_SCENE):
        for level in range(1, count + 1):
            yield scene, level


def field_tiles(scene: int, level: int) -> int:
    if scene == 0:
        return 50  # the tutorial: two screens are enough to learn the controls
    if scene in BOSS_SCENES:
        return 75  # an arena: the boss cannot be kited across four screens
    return 100


def background_tiles(field: int, ratio: float) -> int:
    """Tiles a background needs to cover the view at the field's right end, plus one spare."""
    need = ratio * (field * TILE - VIEW_WIDTH) + VIEW_WIDTH
    return math.ceil(need / TILE) + 1


def map_name(scene: int, level: int, part: int) -> str:
    return "level%d-%d-%d.tmx" % (scene, level, part)
