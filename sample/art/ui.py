"""Pictures for the screens: rounded frames that stretch by nine-slicing, button skins for each state, plain icons.

Every maker gives (path, bytes) pairs for `files()` in __main__.py. A frame's corners keep their size when the
picture is stretched: its `.import.json` gives the border that the sprite keeps.
"""

import json
import math

import bag_icons
from images import mix, png, rgb

COMMON = "source/Bundles/ui/common.bundle"


def rounded(size, radius, fill, edge=None, width=0.0):
    """A painter of a square `size` pixels wide with corners of `radius`, an optional edge line `width` wide."""

    def paint(u, v):
        x, y = u * size, v * size
        # Distance from the inner rectangle whose corners round the frame; inside it is negative.
        dx = max(radius - x, x - (size - radius), 0.0)
        dy = max(radius - y, y - (size - radius), 0.0)
        outside = (dx * dx + dy * dy) ** 0.5 - radius
        alpha = min(1.0, max(0.0, 0.5 - outside))
        colour = fill
        if edge is not None and width > 0:
            colour = mix(fill, edge, min(1.0, max(0.0, outside + width + 0.5)))
        return (*colour[:3], (colour[3] if len(colour) > 3 else 255) * alpha)

    return paint


def frame(path, fill, edge=None, size=32, radius=10, width=2.0):
    """A rounded frame for nine-slicing: the picture, and its import settings with the border that stays."""
    yield path, png(size, size, rounded(size, radius, rgb(fill) if isinstance(fill, str) else fill,
                                        rgb(edge) if edge else None, width))
    yield path + ".import.json", json.dumps({"sprite": {"border": radius + 2}}).encode()


def button(path, face, edge="#f2d38c"):
    """A button's skins: normal, highlighted ("_h"), pressed ("_p", darker) and disabled ("_d", grey)."""
    stem = path[: -len(".png")]
    normal = rgb(face)
    states = {"": normal, "_h": mix(normal, (255, 255, 255), 0.15), "_p": mix(normal, (0, 0, 0), 0.3),
              "_d": mix(normal, (128, 128, 128), 0.75)}
    for suffix, colour in states.items():
        yield from frame(f"{stem}{suffix}.png", colour, edge if suffix != "_d" else "#9a9a9a")


def plain(colour, shape):
    """A painter of a filled disc, square or diamond with a darker rim, on a clear ground."""
    inner, rim = rgb(colour), mix(rgb(colour), (0, 0, 0), 0.45)

    def paint(u, v):
        x, y = abs(u - 0.5) * 2, abs(v - 0.5) * 2
        reach = {"disc": (x * x + y * y) ** 0.5, "square": max(x, y), "diamond": x + y}[shape]
        if reach > 0.9:
            return (0, 0, 0, 0)
        return (*mix(inner, rim, (reach - 0.72) / 0.18), 255)

    return paint


def icon(path, colour, shape="disc", size=64):
    """A plain icon: a filled disc, square or diamond with a darker rim, on a clear ground."""
    yield path, png(size, size, plain(colour, shape))


def waiting(path, colour, dots="#c3ccd9", size=64):
    """The stand-in of an icon that is still on its way: a plain square with three dots across its middle, so that a
    place whose icon has not come yet reads as waiting rather than as empty."""
    square, dot, radius, pixel = plain(colour, "square"), rgb(dots), 0.07, 1 / size

    def paint(u, v):
        r, g, b, a = square(u, v)
        nearest = min(((u - centre) ** 2 + (v - 0.5) ** 2) ** 0.5 for centre in (0.3, 0.5, 0.7))
        return (*mix((r, g, b), dot, 0.5 - (nearest - radius) / pixel), a)

    yield path, png(size, size, paint)


def common():
    """What every screen shares, in the bundle "ui/common"."""
    yield from frame(f"{COMMON}/frame.png", (23, 36, 56, 235), "#c9a15a")
    yield from frame(f"{COMMON}/field.png", (8, 14, 24, 230), "#6d7f99", radius=6)
    yield f"{COMMON}/bar.png", png(8, 8, lambda u, v: (255, 255, 255))  # a filling, tinted by its image
    yield from button(f"{COMMON}/button.png", "#3a6fb5")
    yield from frame(f"{COMMON}/box.png", (8, 14, 24, 230), "#c9a15a", size=24, radius=5)
    yield from icon(f"{COMMON}/check.png", "#f2c14e", "diamond", 32)
    yield from icon(f"{COMMON}/knob.png", "#f2d38c", "disc", 32)


def backdrop(path, width=480, height=270):
    """Dusk over two ridges of mountains: the loading screen's picture, stretched over the whole screen."""
    sky_top, sky_low = rgb("#0d1626"), rgb("#3b4f6e")
    far, near = rgb("#1f2c42"), rgb("#121b2b")
    edge = 1.0 / height  # a pixel's height, over which a ridge's outline blends into what is behind it

    def ridge(u, seed, base, rise):
        return base + rise * (0.5 + 0.3 * math.sin(u * 9 + seed) + 0.2 * math.sin(u * 23 + seed * 2))

    def paint(u, v):
        up = 1 - v
        colour = mix(sky_low, sky_top, (up - 0.25) / 0.75)
        colour = mix(colour, far, (ridge(u, 0.3, 0.2, 0.22) - up) / edge + 0.5)
        return mix(colour, near, (ridge(u, 1.7, 0.08, 0.16) - up) / edge + 0.5)

    yield path, png(width, height, paint)


def loading():
    """The loading screen's own picture."""
    yield from backdrop("source/Bundles/ui/panel/loading.bundle/back.png")


BAG = "source/Bundles/ui/bag"


def bag():
    """The bag's own pictures in "ui/bag/skin", and its item icons, each in a bundle of its own under "ui/bag/icon"."""
    skin = f"{BAG}/skin.bundle"
    yield from frame(f"{skin}/cell.png", (14, 22, 36, 235), "#4d5d78", size=24, radius=6)
    yield from frame(f"{skin}/slot.png", (30, 24, 16, 240), "#c9a15a", size=24, radius=6)
    yield from button(f"{skin}/close.png", "#a8402f")
    yield from waiting(f"{skin}/loading.png", "#3b4658")
    yield from frame(f"{skin}/thumb.png", (201, 161, 90, 255), size=16, radius=5, width=0)
    yield from frame(f"{skin}/thumb_bg.png", (8, 14, 24, 230), "#4d5d78", size=16, radius=5, width=1.5)
    yield from bag_icons.files(f"{BAG}/icon")


def settings():
    """The settings window's own pictures, in the bundle "ui/settings": its tabs, and the volume slider's track and
    filling."""
    folder = "source/Bundles/ui/settings.bundle"
    yield from frame(f"{folder}/tab.png", (34, 52, 80, 235), "#6d7f99", radius=8)
    yield from frame(f"{folder}/tab_on.png", (201, 161, 90, 110), "#f2d38c", radius=8, width=3.0)
    yield from frame(f"{folder}/track.png", (8, 14, 24, 230), "#6d7f99", size=16, radius=6, width=1.5)
    yield from frame(f"{folder}/fill.png", rgb("#f2c14e"), size=16, radius=6, width=0)
