"""The bag's item icons: one picture for each kind of item in each material, painted by distance fields.

The names match the icons that the game server gives its items: the material and the kind, in lower case.
"""

import math

from images import mix, png, rgb

SIZE = 64
MATERIALS = {"iron": rgb("#a3adb8"), "bronze": rgb("#d0843f"), "silver": rgb("#eef2f8"), "gold": rgb("#ffcc4d")}
BACKS = {"sword": "#3b2f5c", "axe": "#5c2f2f", "bow": "#2f5c3a", "staff": "#2f4a5c", "helm": "#4f4f2a",
         "armour": "#5c3a2a", "boots": "#2a4f4f", "ring": "#5c2f52"}


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from a to b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def box(x, y, cx, cy, half_w, half_h):
    """Signed distance to an upright box."""
    qx, qy = abs(x - cx) - half_w, abs(y - cy) - half_h
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)


def sword(x, y):
    blade = segment(x, y, -0.55, -0.55, 0.6, 0.6) - 0.09
    guard = segment(x, y, -0.55, -0.15, -0.15, -0.55) - 0.07
    return min(blade, guard)


def axe(x, y):
    handle = segment(x, y, -0.1, -0.75, -0.1, 0.7) - 0.07
    head = max(math.hypot(x + 0.1, y - 0.35) - 0.5, -(x + 0.05))
    return min(handle, head)


def bow(x, y):
    arc = max(abs(math.hypot(x + 0.35, y) - 0.8) - 0.08, -(x + 0.3))
    string = segment(x, y, -0.3, -0.7, -0.3, 0.7) - 0.025
    return min(arc, string)


def staff(x, y):
    return min(segment(x, y, 0, -0.8, 0, 0.35) - 0.07, math.hypot(x, y - 0.5) - 0.22)


def helm(x, y):
    dome = max(math.hypot(x, y + 0.05) - 0.62, -(y + 0.05))
    guard = box(x, y, 0, -0.25, 0.62, 0.22)
    slit = box(x, y, 0, -0.1, 0.4, 0.05)
    return max(min(dome, guard), -slit)


def armour(x, y):
    body = box(x, y, 0, -0.1, 0.42, 0.55)
    shoulders = box(x, y, 0, 0.35, 0.68, 0.15)
    neck = math.hypot(x, y - 0.55) - 0.2
    return max(min(body, shoulders), -neck)


def boots(x, y):
    return min(box(x, y, -0.15, 0.1, 0.22, 0.5), box(x, y, 0.1, -0.5, 0.47, 0.15))


def ring(x, y):
    band = abs(math.hypot(x, y + 0.1) - 0.45) - 0.1
    stone = math.hypot(x, y - 0.45) - 0.17
    return min(band, stone)


SHAPES = {shape.__name__: shape for shape in (sword, axe, bow, staff, helm, armour, boots, ring)}


def icon(kind, material):
    shape, metal, back = SHAPES[kind], MATERIALS[material], rgb(BACKS[kind])
    pixel = 2 / SIZE

    def paint(u, v):
        x, y = u * 2 - 1, 1 - v * 2
        frame = box(x, y, 0, 0, 0.86, 0.86) - 0.1
        inside = max(0.0, min(1.0, 0.5 - frame / pixel))
        colour = mix(back, mix(back, (255, 255, 255), 0.25), (y + 1) / 2 * 0.6)
        colour = mix(colour, metal, max(0.0, min(1.0, 0.5 - shape(x * 1.15, y * 1.15) / pixel)))
        return (*colour, 255 * inside)

    return png(SIZE, SIZE, paint)


def files(folder):
    """(path, bytes) of each icon, each in a bundle of its own under `folder`, as the client loads icons."""
    for kind in SHAPES:
        for material in MATERIALS:
            name = f"{material}_{kind}"
            yield f"{folder}/{name}.bundle/{name}.png", icon(kind, material)
