"""The pictures of what floats over heads: health bars, the figures of damage numbers, and the elder's spark."""

import json

from images import mix, png, rgb

BUNDLES = "source/Bundles/ui/headinfo"

# Five by seven figures, a row of bits each, the leftmost bit first.
FIGURES = {
    "0": ("01110", "10001", "10011", "10101", "11001", "10001", "01110"),
    "1": ("00100", "01100", "00100", "00100", "00100", "00100", "01110"),
    "2": ("01110", "10001", "00001", "00110", "01000", "10000", "11111"),
    "3": ("11110", "00001", "00001", "01110", "00001", "00001", "11110"),
    "4": ("00010", "00110", "01010", "10010", "11111", "00010", "00010"),
    "5": ("11111", "10000", "11110", "00001", "00001", "10001", "01110"),
    "6": ("00110", "01000", "10000", "11110", "10001", "10001", "01110"),
    "7": ("11111", "00001", "00010", "00100", "01000", "01000", "01000"),
    "8": ("01110", "10001", "10001", "01110", "10001", "10001", "01110"),
    "9": ("01110", "10001", "10001", "01111", "00001", "00010", "01100"),
}
CELL = 4  # pixels a bit
# Bits that each stroke widens by to the right. Drawn small, a stroke one bit wide shares its few pixels with the dark
# outline and comes out a dull mix of the two, which the night's dark ground leaves hard to read.
BOLD = 1
BORDER = 1  # bits of dark outline round each figure
FIGURE_W, FIGURE_H = (5 + BOLD + 2 * BORDER) * CELL, (7 + 2 * BORDER) * CELL
# The colour of each kind of number, by the prefix of its sprites: hits on monsters, hits on players. Both stay light
# down to their bottom rows, for the night; the outline keeps them clear of a bright day.
NUMBER_COLOURS = {"y": ("#fff65a", "#ffd400"), "r": ("#ff7462", "#f03a2e")}

# Each bar is 16 x 8 pixels with a 3 pixel border that 9-slicing keeps; the fill's bright top edge is part of it.
BAR_W, BAR_H, BAR_BORDER = 16, 8, 3
BARS = {"back": ("#141a24", "#3b4556"), "red": ("#e0483a", "#ff8f7a"), "green": ("#4fc244", "#a6ef8f")}


def spark(u, v):
    """Frame n of four, side by side: a golden dot that grows and fades."""
    frame, x = divmod(u * 4, 1)
    size = 0.3 + 0.05 * int(frame)
    glow = max(0.0, 1 - ((x - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5 / size)
    return (255, 210, 90, 255 * glow)


def lit(figure, column, row):
    """Whether a bit of the bold figure, counted with its outline, is set."""
    column, row = column - BORDER, row - BORDER
    if not 0 <= row < 7:
        return False
    bits = FIGURES[figure][row]
    return any(0 <= at < 5 and bits[at] == "1" for at in range(column - BOLD, column + 1))


def digits():
    """One row of figures a prefix: the bright face fades from top to bottom, and a dark ring surrounds it."""
    order = [(prefix, figure) for prefix in NUMBER_COLOURS for figure in FIGURES]
    width, height = FIGURE_W * len(FIGURES), FIGURE_H * len(NUMBER_COLOURS)

    def paint(u, v):
        x, y = int(u * width), int(v * height)
        prefix, figure = order[(y // FIGURE_H) * len(FIGURES) + x // FIGURE_W]
        column, row = (x % FIGURE_W) // CELL, (y % FIGURE_H) // CELL
        top, bottom = map(rgb, NUMBER_COLOURS[prefix])
        if lit(figure, column, row):
            return (*mix(top, bottom, (row - BORDER) / 6), 255)
        near = any(lit(figure, column + dx, row + dy) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
        return (20, 14, 10, 230 if near else 0)

    # Sprite rectangles count from the bottom left; the picture's rows from the top.
    sprites = {}
    for i, (prefix, figure) in enumerate(order):
        row, column = divmod(i, len(FIGURES))
        sprites[prefix + figure] = {"rect": [column * FIGURE_W, height - (row + 1) * FIGURE_H, FIGURE_W, FIGURE_H]}
    return png(width, height, paint), {"texture": "@sheet.png", "sprites": sprites}


def bars():
    """The bars side by side: a face with a lighter top edge, rounded off at the corners."""
    width = BAR_W * len(BARS)

    def paint(u, v):
        x, y = int(u * width), int(v * BAR_H)
        face, edge = map(rgb, list(BARS.values())[x // BAR_W])
        cx = x % BAR_W
        corner = (cx in (0, BAR_W - 1)) and y in (0, BAR_H - 1)
        return (*(edge if y <= 1 else face), 0 if corner else 255)

    sprites = {
        name: {"rect": [i * BAR_W, 0, BAR_W, BAR_H], "border": [BAR_BORDER] * 4} for i, name in enumerate(BARS)
    }
    return png(width, BAR_H, paint), {"texture": "@sheet.png", "sprites": sprites}


def files():
    """(path, bytes) of the overhead pictures."""
    for name, (picture, atlas) in (("digits", digits()), ("bars", bars())):
        # The sheet has a name of its own: the bundle finds its sprites through the object named like the bundle.
        yield f"{BUNDLES}/{name}.bundle/sheet.png", picture
        yield f"{BUNDLES}/{name}.bundle/{name}.atlas.json", json.dumps(atlas).encode()
    yield f"{BUNDLES}/fx.bundle/spark.png", png(128, 32, spark)
