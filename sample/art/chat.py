"""The chat panel's pictures: its emoji, a still face and a heart that beats over four frames, and a coin that lines
show through a texture tag. Each folder is one atlas, since a folder's images are drawn as one mesh."""

import json
import math

from images import png

EMOJI = "source/Bundles/ui/chat/emoji.bundle"
PICTURES = "source/Bundles/ui/chat/pictures.bundle"
CELL = 32


def smile(u, v):
    """A yellow face with two eyes and a smile, on a clear ground."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.46:
        return (0, 0, 0, 0)
    eye = min(math.hypot(x + 0.16, y + 0.12), math.hypot(x - 0.16, y + 0.12)) < 0.06
    mouth = 0.2 < math.hypot(x, y + 0.02) < 0.27 and y > 0.08
    if eye or mouth or r > 0.42:
        return (110, 60, 10, 255)
    return (255, 214, 64, 255)


def heart(frame):
    """A red heart that grows and shrinks again over the four frames."""
    size = (0.78, 0.9, 1.0, 0.9)[frame]

    def paint(u, v):
        x, y = (u - 0.5) / size * 2.4, (0.45 - v) / size * 2.4
        inside = (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
        return (226, 40, 70, 255) if inside else (0, 0, 0, 0)

    return paint


def coin(u, v):
    """A gold coin with a darker rim and a square hole."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.47 or (abs(x) < 0.09 and abs(y) < 0.09):
        return (0, 0, 0, 0)
    if r > 0.38 or (abs(x) < 0.15 and abs(y) < 0.15):
        return (170, 110, 20, 255)
    return (250, 196, 60, 255)


def atlas(cells):
    """A row of 32-pixel cells: the picture, and its atlas naming each cell."""
    def paint(u, v):
        index, cu = divmod(u * len(cells), 1)
        return cells[int(index)][1](cu, v)

    width = CELL * len(cells)
    sprites = {name: {"rect": [i * CELL, 0, CELL, CELL]} for i, (name, _) in enumerate(cells)}
    return png(width, CELL, paint), sprites


def files():
    for folder, name, cells in ((EMOJI, "emoji", [("smile", smile)] + [(f"heart_{i}", heart(i)) for i in range(4)]),
                                (PICTURES, "pictures", [("coin", coin)])):
        picture, sprites = atlas(cells)
        yield f"{folder}/{name}.png", picture
        yield f"{folder}/{name}.atlas.json", json.dumps({"texture": f"@{name}.png", "sprites": sprites}).encode()
