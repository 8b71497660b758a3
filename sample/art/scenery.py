"""The two landscapes and the things that do not move. Each landscape is 64 metres square, around the origin."""

import math
import random

from images import mix, png, rgb
from model import Model, unit

HALF = 32
CELLS = 64
# The land beyond the edge, which nobody reaches: coarse hills out to where the fog has hidden everything, so that no
# gap shows under the sky from anywhere a player can walk or fly.
FAR_REACH = 168
FAR_CELL = 8
STONES = ("#9a9ca3", "#8a8d96", "#aaa9a6")
# The meadow's lake: its middle, its radius, and the heights of its water, which the scene's water plane shares, and of
# its bed.
LAKE = ((14, -3), 8.5)
LAKE_WATER = -0.3
LAKE_BED = -0.9
SAND = rgb("#a89a72")
# The meadow's mirror by the gate, as its scene places it: the middle of its glass, the glass's side, and the way it
# faces. The glass is the scene's; the frame and the stand round it are the land's.
MIRROR = ((-1.4, 2.4, 9.5), 2.4)


def smooth(low, high, x):
    share = min(1.0, max(0.0, (x - low) / (high - low)))
    return share * share * (3 - 2 * share)


def road_distance(x, z):
    return abs(x - 1.6 * math.sin(z * 0.2))


class Landscape:
    """Level along its road, with hills to the sides and mountains beyond the edge."""

    def __init__(self, seed, grass, road, leaves, lake=None):
        self.random, self.seed, self.lake = random.Random(seed), seed, lake
        self.grass, self.road, self.leaves = [rgb(colour) for colour in grass], rgb(road), leaves
        self.model = Model()
        self.obstacles, self.decor = self.model.mesh("Obstacles"), self.model.mesh("Decor")
        # Meshes of their own, which the scene gives a collider, so that the camera stays in front of them; the trees'
        # crowns are one, apart from the rest of the greenery.
        self.mountains, self.crowns = self.model.mesh("Mountains"), self.model.mesh("Crowns")
        self.add_ground()
        self.add_far_land(grass[0])
        self.add_skirt(grass[0])
        self.add_mountains()

    def height(self, x, z):
        hills = 1.3 + 1.3 * math.sin(x * 0.21 + self.seed) * math.cos(z * 0.17 + self.seed) + 0.3 * math.sin(x * 0.5 + z * 0.4)
        land = hills * smooth(7, 17, abs(x)) + 3.5 * smooth(23, 33, max(abs(x), abs(z)))
        if not self.lake:
            return land
        # The lake's bed: flat in the middle, rising to the land over the outer half of its radius.
        return LAKE_BED + (land - LAKE_BED) * smooth(0.5, 1.05, self.lake_distance(x, z))

    def lake_distance(self, x, z):
        """In lake radii from its middle; far when there is none."""
        if not self.lake:
            return math.inf
        (lake_x, lake_z), radius = self.lake
        return math.hypot(x - lake_x, z - lake_z) / radius

    def on_ground(self, x, z, lift=0.0):
        return (x, self.height(x, z) + lift, z)

    def add_ground(self):
        ground = self.model.mesh("Ground")
        for row in range(CELLS + 1):
            for column in range(CELLS + 1):
                u, v = column / CELLS, row / CELLS
                x, z = (2 * u - 1) * HALF, (2 * v - 1) * HALF
                normal = unit((self.height(x - 0.5, z) - self.height(x + 0.5, z), 1, self.height(x, z - 0.5) - self.height(x, z + 0.5)))
                ground.vertices.append((self.on_ground(x, z), normal, (u, v), 0))
        for corner in (row * (CELLS + 1) + column for row in range(CELLS) for column in range(CELLS)):
            above = corner + CELLS + 1
            ground.indices += [corner, corner + 1, above, corner + 1, above + 1, above]

        def paint(u, v):
            x, z = (2 * u - 1) * HALF, (2 * v - 1) * HALF
            patch = math.sin(x * 0.6 + 2 * math.sin(z * 0.37)) * math.sin(z * 0.55 + 2 * math.sin(x * 0.31))
            edge = road_distance(x, z) + 0.18 * math.sin(z * 2.3 + x) + 6 * smooth(19, 24, abs(z))
            colour = mix(self.road, mix(*self.grass, 0.5 + 0.5 * patch), smooth(1.2, 1.7, edge))
            colour = mix(SAND, colour, smooth(0.8, 0.95, self.lake_distance(x, z)))
            grain = self.random.uniform(-3, 3)
            return tuple(channel + grain for channel in colour)

        self.model.textures["Ground"] = png(384, 384, paint)

    def far_height(self, x, z):
        """The land's own height along the edge, a little under it so that the two never fight, rising further out."""
        reach = max(abs(x), abs(z))
        return self.height(x, z) - 0.25 + 9 * smooth(HALF + 20, FAR_REACH, reach)

    def add_far_land(self, colour):
        """A grid of coarse cells round the ground, of one colour, without a collider."""
        cells, uv, mesh = 2 * FAR_REACH // FAR_CELL, self.model.swatch(colour), self.decor
        first = len(mesh.vertices)
        for row in range(cells + 1):
            for column in range(cells + 1):
                x, z = column * FAR_CELL - FAR_REACH, row * FAR_CELL - FAR_REACH
                h = self.far_height
                normal = unit((h(x - 1, z) - h(x + 1, z), 2, h(x, z - 1) - h(x, z + 1)))
                mesh.vertices.append(((x, h(x, z), z), normal, uv, 0))
        for row in range(cells):
            for column in range(cells):
                x, z = column * FAR_CELL - FAR_REACH, row * FAR_CELL - FAR_REACH
                if -HALF <= x and x + FAR_CELL <= HALF and -HALF <= z and z + FAR_CELL <= HALF:
                    continue  # under the ground
                corner = first + row * (cells + 1) + column
                above = corner + cells + 1
                mesh.indices += [corner, corner + 1, above, corner + 1, above + 1, above]

    def add_skirt(self, colour):
        """A strip down from the ground's edge to the far land, which lies a little lower: seen from beyond the edge, by
        a flyer's camera, the step between the two would show the sky."""
        uv, mesh = self.model.swatch(colour), self.decor
        steps = [(2 * i / CELLS - 1) * HALF for i in range(CELLS + 1)]
        for edge in ([(s, -HALF) for s in steps], [(s, HALF) for s in steps], [(-HALF, s) for s in steps], [(HALF, s) for s in steps]):
            for (x0, z0), (x1, z1) in zip(edge, edge[1:]):
                first = len(mesh.vertices)
                for x, z in ((x0, z0), (x1, z1)):
                    mesh.vertices.append((self.on_ground(x, z), (0, 1, 0), uv, 0))
                    mesh.vertices.append((self.on_ground(x, z, -1), (0, 1, 0), uv, 0))
                # Both faces, since the strip is seen from either side of the edge.
                mesh.indices += [first, first + 1, first + 2, first + 1, first + 3, first + 2]
                mesh.indices += [first, first + 2, first + 1, first + 1, first + 2, first + 3]

    def add_mountains(self):
        for i in range(26):
            angle, height = i * 2 * math.pi / 26, self.random.uniform(13, 26)
            reach = self.random.uniform(47, 56) / max(abs(math.cos(angle)), abs(math.sin(angle))) ** 0.7
            x, z, yaw = reach * math.cos(angle), reach * math.sin(angle), (0, self.random.uniform(0, 60), 0)
            self.mountains.lathe(self.random.choice(("#6f8496", "#7c8fa0")), (x, -2, z), ((21, 0), (4, height * 0.8)), 6, yaw)
            self.mountains.lathe("#f1f5f9", (x, height * 0.8 - 2, z), ((4, 0), (0, height * 0.2)), 6, yaw)

    def scatter(self, count, clearance):
        """Places that keep that far from the road."""
        places = ((self.random.uniform(-30, 30), self.random.uniform(-30, 30)) for _ in range(count))
        return [(x, z) for x, z in places if (road_distance(x, z) > clearance or abs(z) > 23) and self.lake_distance(x, z) > 1.2]

    def add_tree(self, x, z):
        size, leaf, yaw = self.random.uniform(0.85, 1.4), self.random.choice(self.leaves), (0, self.random.uniform(0, 90), 0)
        self.obstacles.lathe("#6d4b32", self.on_ground(x, z, -0.4), ((0.34 * size, 0), (0.2 * size, 2.4 * size)), 6)
        if self.random.random() < 0.55:
            for tier in range(3):
                cone = (((1.7 - 0.42 * tier) * size, 0), (0, 1.9 * size))
                self.crowns.lathe(leaf, self.on_ground(x, z, (1.4 + 1.05 * tier) * size), cone, 7, yaw)
        else:
            self.crowns.ball(leaf, self.on_ground(x, z, 3.1 * size), 1.55 * size, 0.9, angles=yaw)
            self.crowns.ball(leaf, self.on_ground(x + size, z - 0.4, 2.4 * size), 0.95 * size, angles=yaw)

    def add_plants(self, flowers):
        for x, z in self.scatter(120, 10):
            self.add_tree(x, z)
        for x, z in self.scatter(30, 9):
            self.obstacles.ball(self.random.choice(STONES), self.on_ground(x, z, 0.1), self.random.uniform(0.5, 1), 0.7, 5, (12, x * 40, 0))
        for x, z in self.scatter(700, 2):
            for lean in (-22, 0, 22):
                self.decor.lathe(self.leaves[0], self.on_ground(x, z), ((0.04, 0), (0, 0.3)), 3, (0, x * 90, lean))
            if self.random.random() < 0.4:
                self.decor.lathe(self.random.choice(flowers), self.on_ground(x, z, 0.26), ((0, 0), (0.08, 0.07)), 5)

    def add_wall(self, start, end, courses=3):
        (x0, z0), (x1, z1) = start, end
        count, yaw = round(math.dist(start, end)), -math.degrees(math.atan2(z1 - z0, x1 - x0))
        for course in range(courses):
            for i in range(count - course % 2):
                share = (i + 0.5 + 0.5 * (course % 2)) / count
                at = self.on_ground(x0 + (x1 - x0) * share, z0 + (z1 - z0) * share, 0.2 + 0.46 * course)
                self.obstacles.box(self.random.choice(STONES), at, (1.0, 0.48, 0.72), (0, yaw + self.random.uniform(-4, 4), 0), taper=0.94)


def add_lakeside(land):
    """A tower on the lake's far shore and a boat half sunk near the middle."""
    (x, z), radius = land.lake
    tower_x, tower_z = x + 1.5, z + radius * 0.95
    ground = land.height(tower_x, tower_z)
    land.obstacles.lathe(STONES[2], (tower_x, ground - 0.5, tower_z), ((1.5, 0), (1.25, 7.5)), 8)
    land.obstacles.lathe("#c9c2b2", (tower_x, ground + 7, tower_z), ((1.7, 0), (1.7, 1.1)), 8)
    land.decor.lathe("#b5523c", (tower_x, ground + 8.1, tower_z), ((1.9, 0), (0, 2.6)), 8)
    land.decor.box("#3a3430", (tower_x, ground + 4.5, tower_z - 1.3), (0.5, 0.9, 0.3))
    boat = (x - 1.5, LAKE_WATER - 0.1, z - 1)
    land.decor.box("#6d4b32", boat, (1.3, 0.6, 3.6), (0, 35, 18), taper=1.25)
    land.decor.box("#e8dcc0", (boat[0] + 0.3, boat[1] + 1.3, boat[2] + 0.2), (0.08, 2.2, 0.08), (0, 35, 18))


def add_mirror_stand(land):
    """A gilt frame round the mirror's glass, a board behind it, and two posts down to feet on the grass, so that the
    glass reads as a standing mirror rather than a square in the air. Without a collider, like the glass itself."""
    (x, y, z), side = MIRROR
    half, rim, gilt, wood = side / 2, 0.14, "#c9a24a", "#6d4b32"
    back = z + 0.06  # just behind the glass, which faces the road
    land.decor.box(wood, (x, y, back), (side, side, 0.05))
    land.decor.box(gilt, (x, y + half + rim / 2, z + 0.02), (side + 2 * rim, rim, 0.16))
    land.decor.box(gilt, (x, y - half - rim / 2, z + 0.02), (side, rim, 0.16))
    for post_x in (x - half - rim / 2, x + half + rim / 2):
        ground = land.height(post_x, z)
        top = y + half + rim
        land.decor.box(gilt, (post_x, (ground + top) / 2, z + 0.02), (rim, top - ground, 0.16))
        land.decor.box(wood, (post_x, ground + 0.06, z + 0.02), (0.2, 0.12, 1.1))


def meadow():
    land = Landscape(1, ("#5f9645", "#7aa752"), "#bda476", ("#4f9a45", "#3d8550", "#78b04a"), LAKE)
    land.add_plants(("#ffffff", "#ffd84a", "#f08aa8"))
    add_lakeside(land)
    add_mirror_stand(land)
    land.add_wall((-8, 4), (-2, 4))
    land.add_wall((4, 4), (9, 4))
    x, y, z = land.on_ground(-7.5, -1)
    land.obstacles.box("#efe3c8", (x, y + 1.1, z), (3.6, 2.6, 3.6))
    land.decor.lathe("#b5523c", (x, y + 2.4, z), ((3.2, 0), (0, 2)), 4, (0, 45, 0))
    land.decor.box("#6d4b32", (x + 1.8, y + 0.85, z), (0.1, 1.7, 1))
    land.decor.box("#7fb4d6", (x, y + 1.4, z - 1.8), (0.9, 0.8, 0.1))
    return land.model


def ruins():
    land = Landscape(4, ("#b39a4c", "#c7ab5c"), "#a89c90", ("#c9772e", "#b4502e", "#dba33a"))
    land.add_plants(("#fff2d0", "#a473d1"))
    land.add_wall((-9, 8), (-3, 10), 5)
    land.add_wall((4, 10), (9, 6), 4)
    for i in range(8):
        x, z, height = 5.5 * (-1) ** i, -8 + 4 * (i // 2), land.random.uniform(1.5, 4.5)
        land.obstacles.box(STONES[1], land.on_ground(x, z, 0.15), (1.3, 0.4, 1.3))
        land.obstacles.lathe("#d8d2c4", land.on_ground(x, z), ((0.48, 0), (0.4, height)), 8)
    return land.model


def sword():
    """Its grip is at the origin, and it points forward."""
    model = Model()
    mesh = model.mesh("Sword")
    mesh.box("#5b3d2a", (0, 0, 0), (0.05, 0.05, 0.24))
    mesh.box("#e8c35a", (0, 0, 0.13), (0.06, 0.28, 0.05))
    mesh.lathe("#dfe8f2", (0, 0, 0.15), ((0.06, 0), (0.055, 0.66), (0, 0.82)), 4, (90, 0, 0))
    return model


def chest():
    model = Model()
    mesh = model.mesh("Chest")
    mesh.box("#8a5a32", (0, 0.22, 0), (0.8, 0.44, 0.52))
    mesh.box("#9c6a3c", (0, 0.53, 0), (0.82, 0.18, 0.54), taper=0.8)
    for x in (-0.26, 0.26):
        mesh.box("#e8c35a", (x, 0.31, 0), (0.08, 0.64, 0.57), taper=0.9)
    return model


def gate():
    model = Model()
    mesh = model.mesh("Gate")
    for i in range(11):
        degrees = -50 + 28 * i
        at = (1.7 * math.cos(math.radians(degrees)), 1.5 + 1.7 * math.sin(math.radians(degrees)), 0)
        mesh.box("#7fe3ff" if i == 5 else STONES[i % 3], at, (0.55, 0.86, 0.6), (0, 0, degrees))
    return model
