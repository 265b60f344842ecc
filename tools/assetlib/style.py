"""The one art direction of the game: ink and paper at dusk.

Dark ink outlines, flat fills, warm dusk skies, parchment panels with ink borders and a
lacquer-red accent. Every generator takes its colours from here so screens, characters
and maps read as one game.
"""

INK = (27, 20, 16, 255)            # outlines and silhouettes
INK_SOFT = (58, 44, 36, 255)       # inner lines, shadows on parchment
PAPER = (240, 226, 196, 255)       # panels, dialogue boards
PAPER_DARK = (214, 193, 150, 255)  # panel shading, pressed states
LACQUER = (176, 42, 36, 255)       # accent: buttons, hero scarf, damage
LACQUER_DARK = (120, 26, 24, 255)
GOLD = (232, 182, 64, 255)         # coins, highlights, selected tabs
JADE = (70, 150, 110, 255)         # health food, calm accents
SKYBLUE = (96, 170, 230, 255)      # magic, bluestone
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)

# Dusk sky, top to bottom, for the far backgrounds.
DUSK_SKY = [(58, 40, 86, 255), (142, 72, 96, 255), (236, 140, 84, 255), (252, 206, 128, 255)]

OUTLINE_PX = 3  # stroke width of character and UI outlines at 1:1 scale


def rgba(c, a=None):
    """A colour as four channels; `a` replaces its alpha."""
    c = tuple(c) + (255,) * (4 - len(c))
    return c if a is None else c[:3] + (int(a),)


def mix(c1, c2, t):
    """From c1 (t = 0) to c2 (t = 1), alpha included, rounded to whole channel values."""
    c1, c2 = rgba(c1), rgba(c2)
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))
