"""The sixteen looks of the campaign, one per scene, in story order.

Colours are given at full strength; the painters calm the backgrounds towards each
theme's haze. Mid-layer objects and props are names from scenery.OBJECTS and
fieldprops.PROPS / MARKS, with weights for how often a module or a level picks them.
"""
from __future__ import annotations

from dataclasses import dataclass, field

from assetlib import style

BASE_MID = dict(
    ink=style.INK_SOFT[:3], trunk=(92, 64, 48), foliage=(112, 150, 88), foliage_dark=(66, 106, 72),
    wood=(122, 82, 54), roof=(74, 70, 84), plaster=(228, 214, 184), stone=(150, 142, 130),
    accent=style.LACQUER[:3], light=(255, 216, 120), lantern=(214, 72, 50), flame=(242, 124, 44),
    metal=(72, 68, 68), emblem=style.GOLD[:3], snow=(242, 245, 250), water=(92, 132, 152),
    band=(110, 122, 82), band_edge=(132, 152, 92), rope=(198, 172, 122), straw=(212, 182, 112),
    bone=(232, 224, 202), petal=(246, 192, 202),
)


@dataclass
class Theme:
    key: str
    sky: list  # top to bottom
    haze: tuple
    ranges: list
    ground: dict
    road: str
    edge: str
    mid_objects: list
    props: list
    marks: list
    sun: tuple | None = None  # (x, y, radius, colour) on the far panorama
    moon: bool = False
    stars: bool = False
    clouds: int = 5
    cloud: tuple = (250, 226, 206)
    skyline: str | None = None
    skyline_colour: tuple = (90, 80, 100)
    lit: tuple | None = None  # lit windows of the distant skyline
    glow: tuple | None = None  # light rising from below the horizon
    mid_band: str = "grass"
    mid_back: list = field(default_factory=list)
    mid_wall: str | None = None
    wall_height: int = 92
    mid_haze: bool = False
    mid_calm: float = 0.24
    mid_lit: bool = False  # windows of mid-layer buildings glow
    colours: dict = field(default_factory=dict)  # overrides of BASE_MID
    weather: str | None = None  # "rain", "storm", "snow", "ash", "leaves" or "petals" (weather.paint)
    precip: tuple = (220, 228, 240)  # colour of rain, snow or ash
    fog: list = field(default_factory=list)  # heights of mist banks across the far panorama
    fog_colour: tuple | None = None  # defaults to the haze
    deck: tuple | None = None  # an overcast ceiling of this colour hides the upper sky
    shafts: tuple | None = None  # light falling through the mist
    bolt: bool = False  # a lightning bolt in the far sky

    @property
    def mid(self) -> dict:
        return {**BASE_MID, **self.colours}


def _g(base, dark, light, edge, accent, **more):
    return dict(base=base, dark=dark, light=light, edge=edge, accent=accent, **more)


THEMES = [
    Theme("dojo", sky=[(132, 176, 222), (178, 204, 230), (238, 208, 206), (255, 226, 196)], haze=(246, 226, 212),
          sun=(1300, 200, 30, (255, 246, 220)), clouds=6, cloud=(255, 246, 240), weather="petals",
          ranges=[dict(kind="peaks", base=214, height=110, colour=(166, 146, 174), peaks=6),
                  dict(kind="hills", base=238, height=44, colour=(132, 126, 140))],
          skyline="pagoda", skyline_colour=(120, 112, 138),
          mid_band="stone", mid_wall="wall", wall_height=64,
          mid_objects=[("hall", 2), ("pine", 2), ("training_posts", 2), ("stone_lantern", 1)], mid_back=[("pine", 1)],
          colours=dict(band=(168, 156, 140), roof=(84, 80, 96)),
          road="sand", edge="kerb",
          ground=_g((226, 204, 160), (172, 142, 102), (244, 228, 192), (156, 146, 134), (160, 152, 144)),
          props=["dummy", "bucket", "rocks", "rack", "tuft", "lantern", "stone"], marks=["pebbles", "petals", "straw"]),
    Theme("bamboo", sky=[(138, 170, 160), (170, 196, 178), (204, 220, 196), (226, 234, 212)], haze=(214, 228, 206),
          sun=(600, 120, 26, (250, 252, 232)), clouds=3, cloud=(236, 242, 230), fog=[150, 186, 214],
          ranges=[dict(kind="hills", base=206, height=80, colour=(124, 142, 112)),
                  dict(kind="hills", base=240, height=40, colour=(92, 122, 92))],
          skyline="trees", skyline_colour=(84, 112, 86),
          mid_objects=[("bamboo", 5), ("rock", 1), ("stone_lantern", 1)], mid_back=[("bamboo", 1)],
          colours=dict(foliage=(124, 172, 92), foliage_dark=(72, 130, 76), trunk=(140, 150, 92),
                       band=(96, 128, 70), band_edge=(132, 162, 82)),
          road="dirt", edge="grass",
          ground=_g((178, 142, 100), (122, 92, 62), (208, 178, 132), (104, 142, 64), (152, 132, 112)),
          props=["tuft", "shoots", "rocks", "stone"], marks=["leaves", "pebbles"]),
    Theme("village", sky=[(70, 132, 206), (106, 164, 222), (164, 204, 234), (214, 230, 236)], haze=(214, 226, 228),
          sun=(1600, 40, 28, (255, 252, 226)), clouds=7, cloud=(255, 255, 255),
          ranges=[dict(kind="peaks", base=206, height=100, colour=(132, 112, 142), snow=(228, 212, 222)),
                  dict(kind="hills", base=238, height=40, colour=(112, 110, 112))],
          skyline="roofs", skyline_colour=(98, 88, 106), lit=(250, 202, 122),
          mid_wall="fence", wall_height=44, mid_objects=[("house", 4), ("maple", 1), ("pine", 1)], mid_back=[("house", 1), ("pine", 1)],
          road="dirt", edge="kerb",
          ground=_g((186, 152, 112), (128, 98, 70), (214, 186, 146), (150, 138, 122), (156, 140, 120)),
          props=["barrel", "crate", "bucket", "fence", "tuft", "sandbags", "lantern"], marks=["puddle", "pebbles", "straw"]),
    Theme("river", sky=[(84, 94, 110), (110, 122, 136), (146, 156, 166), (176, 184, 188)], haze=(168, 178, 184),
          clouds=0, deck=(112, 120, 134), weather="rain", precip=(214, 226, 240),
          ranges=[dict(kind="peaks", base=200, height=110, colour=(122, 132, 152), snow=(232, 232, 242)),
                  dict(kind="hills", base=238, height=40, colour=(102, 122, 112))],
          skyline="trees", skyline_colour=(92, 112, 102),
          mid_band="water", mid_objects=[("willow", 3), ("reeds", 3), ("pavilion", 1), ("rock", 1)],
          colours=dict(water=(84, 134, 154), band=(102, 122, 82)),
          road="planks", edge="beam",
          ground=_g((162, 114, 72), (112, 74, 46), (192, 148, 98), (122, 82, 52), (64, 54, 54)),
          props=["railing", "reeds"], marks=["stain", "straw"]),
    Theme("pass", sky=[(34, 70, 146), (62, 108, 186), (132, 172, 220), (206, 226, 244)], haze=(200, 214, 232),
          sun=(1800, 60, 22, (255, 255, 240)), clouds=10, cloud=(246, 250, 255),
          ranges=[dict(kind="peaks", base=190, height=150, colour=(152, 152, 182), snow=(242, 242, 250), peaks=5),
                  dict(kind="peaks", base=232, height=80, colour=(112, 112, 132), snow=(222, 222, 232))],
          mid_band="stone", mid_objects=[("cliff", 3), ("pine", 3), ("rock", 2)], mid_back=[("pine", 1)],
          colours=dict(band=(124, 114, 104), stone=(140, 130, 122)),
          road="cobble", edge="kerb",
          ground=_g((152, 142, 128), (102, 94, 86), (182, 174, 158), (124, 116, 108), (140, 130, 120)),
          props=["stone", "rocks", "tuft", "rubble"], marks=["pebbles", "crack"]),
    Theme("walls", sky=[(58, 46, 92), (132, 72, 102), (222, 122, 88), (246, 188, 122)], haze=(222, 172, 142),
          sun=(900, 200, 34, (255, 202, 132)),
          ranges=[dict(kind="hills", base=220, height=60, colour=(122, 102, 122)),
                  dict(kind="hills", base=242, height=30, colour=(98, 92, 102))],
          skyline="castle", skyline_colour=(92, 78, 98), lit=(250, 192, 112),
          mid_band="stone", mid_wall="wall", mid_objects=[("banner", 2), ("pine", 1), ("stone_lantern", 1), ("pagoda", 1)],
          colours=dict(band=(150, 142, 132)),
          road="slabs", edge="kerb",
          ground=_g((172, 162, 148), (122, 112, 102), (198, 190, 174), (142, 132, 122), (150, 140, 130)),
          props=["sandbags", "banner", "rack", "barrel", "brazier"], marks=["crack", "stain", "pebbles"]),
    Theme("snow", sky=[(150, 160, 182), (176, 184, 204), (204, 210, 224), (228, 232, 240)], haze=(226, 230, 238),
          clouds=0, deck=(170, 178, 198), weather="snow", precip=(255, 255, 255),
          ranges=[dict(kind="peaks", base=200, height=130, colour=(192, 198, 222), snow=(250, 250, 255)),
                  dict(kind="hills", base=236, height=40, colour=(172, 182, 202))],
          skyline="trees", skyline_colour=(122, 132, 162),
          mid_band="snow", mid_objects=[("bare", 3), ("pine", 2), ("stone_lantern", 1), ("rock", 1)], mid_back=[("pine", 1)],
          colours=dict(band=(236, 240, 248), band_edge=(200, 210, 230), foliage=(92, 126, 112),
                       foliage_dark=(62, 96, 92), trunk=(84, 70, 70), stone=(160, 166, 180)),
          road="snow", edge="snow",
          ground=_g((228, 234, 246), (164, 180, 210), (250, 252, 255), (244, 248, 255), (190, 200, 220), depth=44),
          props=["mound", "rocks", "lantern", "stone"], marks=["stain", "pebbles"]),
    Theme("market", sky=[(16, 20, 50), (40, 40, 88), (82, 62, 112), (132, 88, 122)], haze=(92, 72, 112),
          sun=(1200, 60, 22, (250, 242, 212)), moon=True, stars=True, clouds=3, cloud=(72, 66, 112),
          ranges=[dict(kind="hills", base=222, height=50, colour=(52, 48, 82))],
          skyline="roofs", skyline_colour=(36, 32, 58), lit=(250, 202, 112),
          mid_band="stone", mid_objects=[("stall", 4), ("house", 2)], mid_back=[("house", 1)], mid_lit=True, mid_calm=0.14,
          colours=dict(band=(72, 66, 82), plaster=(150, 130, 120), roof=(50, 46, 66), wood=(96, 62, 44)),
          road="cobble", edge="kerb",
          ground=_g((112, 102, 112), (72, 64, 76), (142, 130, 138), (92, 84, 98), (120, 110, 120)),
          props=["lantern", "crate", "barrel", "bucket", "banner", "sandbags"], marks=["puddle", "petals", "stain"]),
    Theme("fortress", sky=[(42, 26, 42), (112, 42, 52), (202, 82, 52), (242, 152, 82)], haze=(172, 102, 82),
          sun=(1024, 200, 40, (255, 172, 102)), clouds=4, cloud=(152, 72, 72),
          ranges=[dict(kind="peaks", base=210, height=90, colour=(92, 62, 72)),
                  dict(kind="hills", base=242, height=30, colour=(62, 48, 58))],
          skyline="fortress", skyline_colour=(52, 38, 48), lit=(242, 162, 82),
          mid_band="stone", mid_wall="wall", mid_objects=[("banner", 2), ("brazier", 2), ("statue", 1), ("pillar", 1)],
          colours=dict(accent=(62, 132, 82), emblem=(232, 202, 82), roof=(44, 72, 56), plaster=(122, 112, 102),
                       stone=(92, 88, 82), band=(82, 78, 74)),
          road="slabs", edge="moss",
          ground=_g((112, 106, 98), (72, 68, 62), (142, 134, 122), (92, 88, 82), (120, 112, 104), moss=(72, 112, 62)),
          props=["brazier", "skulls", "banner", "rubble", "rack"], marks=["crack", "stain"]),
    Theme("temple", sky=[(96, 134, 126), (140, 170, 150), (196, 208, 170), (230, 232, 196)], haze=(214, 222, 190),
          sun=(700, 70, 26, (255, 250, 214)), clouds=3, cloud=(230, 238, 214), fog=[176, 208],
          shafts=(255, 248, 200),
          ranges=[dict(kind="hills", base=210, height=70, colour=(112, 132, 112)),
                  dict(kind="hills", base=240, height=30, colour=(92, 112, 92))],
          skyline="torii", skyline_colour=(82, 98, 86),
          mid_objects=[("pillar", 3), ("statue", 2), ("rock", 1), ("maple", 1)], mid_back=[("pillar", 1), ("maple", 1)],
          colours=dict(vine=(82, 122, 62), stone=(162, 156, 136), foliage=(96, 140, 72), foliage_dark=(62, 100, 58)),
          road="slabs", edge="moss",
          ground=_g((152, 148, 132), (104, 100, 88), (180, 176, 160), (126, 122, 110), (140, 136, 120), moss=(98, 132, 72)),
          props=["rubble", "stone", "tuft", "lantern", "candles"], marks=["crack", "leaves", "pebbles"]),
    Theme("lake", sky=[(24, 44, 92), (44, 76, 128), (96, 122, 170), (168, 170, 204)], haze=(140, 152, 190),
          sun=(1500, 120, 26, (246, 244, 226)), moon=True, stars=True, clouds=3, cloud=(92, 112, 158),
          fog=[214], fog_colour=(176, 186, 222),
          ranges=[dict(kind="peaks", base=200, height=110, colour=(62, 78, 122)),
                  dict(kind="hills", base=238, height=30, colour=(48, 62, 100))],
          skyline="pagoda", skyline_colour=(40, 50, 86), lit=(250, 214, 140),
          mid_band="water", mid_objects=[("torii", 3), ("pavilion", 2), ("reeds", 2), ("stone_lantern", 1)],
          mid_back=[("torii", 1)], mid_haze=True, mid_lit=True, mid_calm=0.16,
          colours=dict(water=(58, 88, 138), band=(66, 82, 98), accent=(196, 62, 58), foliage=(62, 96, 92),
                       foliage_dark=(42, 70, 76), plaster=(170, 170, 190), roof=(46, 50, 72)),
          road="sand", edge="grass",
          ground=_g((128, 134, 150), (88, 92, 110), (156, 162, 178), (72, 104, 96), (108, 112, 128)),
          props=["reeds", "lantern", "stone", "rocks"], marks=["pebbles", "puddle"]),
    Theme("autumn", sky=[(104, 150, 200), (170, 184, 184), (238, 204, 134), (250, 226, 160)], haze=(240, 220, 170),
          sun=(400, 150, 32, (255, 236, 170)), clouds=5, cloud=(255, 240, 214), weather="leaves",
          ranges=[dict(kind="hills", base=205, height=70, colour=(172, 132, 122)),
                  dict(kind="hills", base=238, height=40, colour=(152, 112, 92))],
          skyline="trees", skyline_colour=(132, 92, 82),
          mid_objects=[("maple", 4), ("pine", 1), ("rock", 1), ("stone_lantern", 1)], mid_back=[("maple", 1)],
          colours=dict(foliage=(232, 122, 56), foliage_dark=(188, 74, 42), band=(152, 122, 62), band_edge=(182, 142, 72),
                       accent=(222, 172, 62)),
          road="dirt", edge="grass",
          ground=_g((182, 142, 98), (124, 94, 64), (210, 178, 132), (172, 132, 62), (156, 134, 112)),
          props=["leafpile", "tuft", "rocks", "stone", "lantern"], marks=["leaves", "pebbles"]),
    Theme("keep", sky=[(20, 24, 36), (36, 42, 58), (58, 64, 82), (86, 90, 106)], haze=(84, 88, 104),
          clouds=0, deck=(40, 44, 60), bolt=True, weather="storm", precip=(170, 184, 214),
          ranges=[dict(kind="hills", base=226, height=50, colour=(82, 62, 72))],
          skyline="keep", skyline_colour=(42, 32, 42), lit=(250, 172, 82),
          mid_band="floor", mid_objects=[("hall", 3), ("banner", 2), ("brazier", 2)], mid_lit=True,
          colours=dict(band=(92, 52, 46), plaster=(176, 150, 120), roof=(46, 40, 52)),
          road="boards", edge="gold",
          ground=_g((122, 52, 42), (82, 32, 30), (152, 72, 56), (62, 32, 32), style.GOLD[:3]),
          props=["drum", "rack", "brazier", "banner"], marks=["stain"]),
    Theme("volcano", sky=[(42, 22, 26), (102, 38, 32), (182, 72, 42), (232, 122, 62)], haze=(152, 82, 62),
          sun=(1300, 160, 40, (250, 152, 82)), clouds=6, cloud=(112, 62, 52), glow=(255, 122, 42), weather="ash", precip=(150, 140, 136),
          ranges=[dict(kind="peaks", base=215, height=120, colour=(82, 52, 52), peaks=4),
                  dict(kind="hills", base=242, height=30, colour=(58, 42, 42))],
          skyline="volcano", skyline_colour=(52, 36, 36),
          mid_band="ash", mid_objects=[("magma_rock", 3), ("rock", 2), ("bare", 1)],
          colours=dict(band=(62, 52, 52), stone=(72, 62, 62), trunk=(42, 34, 34), snow=(92, 82, 82)),
          road="slabs", edge="lava",
          ground=_g((72, 64, 64), (42, 36, 36), (102, 92, 88), (58, 50, 50), (90, 80, 80), glow=(255, 142, 52)),
          props=["vent", "rubble", "skulls", "stone"], marks=["crack", "stain"]),
    Theme("shadowgate", sky=[(26, 18, 46), (72, 42, 102), (142, 82, 142), (202, 132, 162)], haze=(122, 92, 142),
          sun=(800, 80, 20, (232, 212, 255)), moon=True, stars=True, clouds=4, cloud=(92, 62, 122),
          ranges=[dict(kind="peaks", base=215, height=100, colour=(62, 46, 92)),
                  dict(kind="hills", base=242, height=30, colour=(48, 36, 72))],
          skyline="spires", skyline_colour=(38, 28, 62), lit=(202, 152, 255),
          mid_band="stone", mid_objects=[("gate", 2), ("pillar", 2), ("stone_lantern", 2), ("bare", 1)], mid_haze=True,
          colours=dict(light=(192, 142, 255), stone=(82, 74, 100), band=(62, 56, 78), trunk=(46, 38, 56),
                       snow=(120, 100, 150), emblem=(192, 142, 255)),
          road="slabs", edge="kerb",
          ground=_g((82, 74, 98), (52, 46, 66), (112, 102, 128), (68, 60, 86), (96, 86, 112)),
          props=["crystal", "lantern", "rubble", "skulls", "candles"], marks=["rune", "crack"]),
    Theme("throne", sky=[(22, 10, 16), (72, 18, 26), (142, 32, 32), (202, 72, 42)], haze=(122, 52, 52),
          sun=(1024, 120, 48, (232, 62, 42)), stars=True, clouds=5, cloud=(82, 26, 32),
          ranges=[dict(kind="peaks", base=220, height=110, colour=(62, 22, 32))],
          skyline="palace", skyline_colour=(32, 12, 22), lit=(255, 122, 62),
          mid_band="floor", mid_objects=[("pillar", 2), ("brazier", 2), ("throne", 1), ("banner", 1)],
          colours=dict(accent=(122, 32, 42), stone=(66, 50, 60), band=(46, 32, 40), flame=(232, 72, 52)),
          road="boards", edge="gold",
          ground=_g((52, 38, 46), (30, 20, 26), (78, 58, 66), (40, 26, 32), style.GOLD[:3]),
          props=["candles", "skulls", "brazier", "banner", "rubble"], marks=["stain", "rune"]),
]
