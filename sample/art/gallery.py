"""Pictures for the developers' gallery: a flame that flickers over a sheet of eight frames."""

import json
import math

from images import mix, png

FX = "source/Bundles/ui/gallery/fx.bundle"


def flame(u, v):
    """Frame n of a 4 x 2 sheet, read left to right and top down: a tongue of fire that sways and rises."""
    column, x = divmod(u * 4, 1)
    row, y = divmod(v * 2, 1)
    frame = int(row) * 4 + int(column)
    sway = 0.08 * math.sin(frame * math.pi / 4)
    # Narrowing upward from a round base; y counts from the top of the frame.
    height = 1 - y
    width = 0.32 * (1 - height) ** 0.6 + 0.02
    reach = abs(x - 0.5 - sway * height) / width
    if reach > 1 or height > 0.85 + 0.08 * math.cos(frame * math.pi / 2):
        return (0, 0, 0, 0)
    heat = (1 - reach) * (1 - height * 0.6)
    colour = mix((230, 60, 20), (255, 235, 140), heat)
    return (*colour, 255 * min(1.0, 0.4 + heat * 1.5))


def files():
    """The sheet, imported as a sprite: the animation is cut from the sprite's rectangle."""
    yield f"{FX}/fire.4.2.80.png", png(256, 128, flame)
    yield f"{FX}/fire.4.2.80.png.import.json", json.dumps({"sprite": {}}).encode()
