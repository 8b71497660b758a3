"""Pictures of the HUD, in the bundle "ui/hud": button skins, the joystick's pad and the icons of the menu buttons."""

import math

import ui
from images import mix, png, rgb

HUD = "source/Bundles/ui/hud.bundle"
INK, RIM = rgb("#f2d38c"), rgb("#5a4320")


def pad(u, v):
    """The joystick's ground: a dim disc with a light rim and a faint cross that shows the four ways."""
    x, y = u * 2 - 1, v * 2 - 1
    reach = (x * x + y * y) ** 0.5
    if reach > 0.98:
        return (0, 0, 0, 0)
    alpha = 90 + 140 * max(0.0, 1 - abs(reach - 0.93) / 0.05)
    if min(abs(x), abs(y)) < 0.015 and 0.25 < reach < 0.8:
        alpha = 120
    return (230, 236, 245, alpha)


def shaped(inside):
    """An icon painter: gold where `inside(x, y)` holds, for x and y from -1 to 1 with y up, and a dark rim round it."""

    def paint(u, v):
        x, y = u * 2 - 1, 1 - v * 2
        if inside(x, y):
            return (*INK, 255)
        near = any(inside(x + dx, y + dy) for dx, dy in ((0.08, 0), (-0.08, 0), (0, 0.08), (0, -0.08)))
        return (*RIM, 255) if near else (0, 0, 0, 0)

    return paint


def bag(x, y):
    body = abs(x) < 0.62 and -0.75 < y < 0.2 and not (abs(x) > 0.5 and y > 0.08)
    handle = 0.3 < y and 0.28 < math.hypot(x, y - 0.2) < 0.42
    clasp = abs(x) < 0.12 and -0.1 < y < 0.05
    return (body and not clasp) or handle


def chat(x, y):
    bubble = (x / 0.8) ** 2 + ((y - 0.15) / 0.58) ** 2 < 1
    tail = -0.75 < y < -0.25 and -0.55 < x < -0.15 and x + 0.55 < (y + 0.75) * 0.8
    dots = any(math.hypot(x - c, y - 0.15) < 0.1 for c in (-0.35, 0, 0.35))
    return (bubble or tail) and not dots


def settings(x, y):
    reach, angle = math.hypot(x, y), math.atan2(y, x)
    teeth = 0.78 if math.cos(8 * angle) > 0.2 else 0.6
    return 0.25 < reach < teeth


def notice(x, y):
    board = abs(x) < 0.55 and abs(y) < 0.72
    lines = abs(x) < 0.35 and any(abs(y - c) < 0.06 for c in (0.35, 0.1, -0.15, -0.4))
    return board and not lines


def files():
    # White skins, so that each skill's colour is the image's own and the pressed skin darkens it alike.
    yield from ui.button(f"{HUD}/skill.png", "#ffffff", edge="#e6ecf5")
    yield from ui.button(f"{HUD}/dark.png", "#182338", edge="#c9a15a")
    yield from ui.frame(f"{HUD}/shade.png", (0, 0, 0, 255), size=32, radius=10, width=0)
    yield f"{HUD}/pad.png", png(96, 96, pad)
    for name, inside in (("bag", bag), ("chat", chat), ("settings", settings), ("notice", notice)):
        yield f"{HUD}/{name}.png", png(48, 48, shaped(inside))
