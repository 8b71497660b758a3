"""Low-polygon models from a few solids, written as binary glTF.

Everything is given in the game's space (x right, y up, z forward) and mirrored in x on the way out.
"""

import json
import math
import struct

from images import png, rgb

PALETTE_SIZE = 64
KEYS_PER_CLIP = 17


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(v):
    length = math.hypot(*v) or 1
    return tuple(x / length for x in v)


def mirror(v):
    return (-v[0], v[1], v[2])


def quaternion(angles):
    """From degrees, applied z, x, y."""
    (sx, cx), (sy, cy), (sz, cz) = ((math.sin(a), math.cos(a)) for a in (math.radians(d) / 2 for d in angles))
    return (cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz)


def turn(point, angles):
    *axis, w = quaternion(angles)
    twice = tuple(2 * x for x in cross(axis, point))
    return add(add(point, tuple(w * x for x in twice)), cross(axis, twice))


class Mesh:
    """Flat-shaded solids, each of one colour. `joint` is the joint that moves those added next."""

    def __init__(self, model, name):
        self.model, self.name = model, name
        self.vertices = []  # position, normal, uv, joint
        self.indices = []
        self.joint = 0

    def solid(self, rings, colour, at, angles=(0, 0, 0)):
        """A convex solid from rings of corners, bottom to top, around its own origin."""
        rings = [[add(at, turn(corner, angles)) for corner in ring] for ring in rings]
        corners = [corner for ring in rings for corner in ring]
        inside = tuple(sum(axis) / len(corners) for axis in zip(*corners))
        faces = [rings[0], rings[-1]]
        for lower, upper in zip(rings, rings[1:]):
            faces += [[lower[i - 1], lower[i], upper[i], upper[i - 1]] for i in range(len(lower))]
        for face in faces:
            self._face(list(dict.fromkeys(face)), inside, self.model.swatch(colour))

    def box(self, colour, at, size, angles=(0, 0, 0), taper=1.0):
        x, y, z = (side / 2 for side in size)
        ring = lambda height, k: [(sx * x * k, height, sz * z * k) for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        self.solid([ring(-y, 1), ring(y, taper)], colour, at, angles)

    def lathe(self, colour, at, profile, sides=7, angles=(0, 0, 0)):
        """`profile` lists (radius, height)."""
        steps = [2 * math.pi * i / sides for i in range(sides)]
        self.solid([[(r * math.cos(a), y, r * math.sin(a)) for a in steps] for r, y in profile], colour, at, angles)

    def ball(self, colour, at, radius, squash=1.0, sides=7, angles=(0, 0, 0)):
        profile = ((0, -1), (0.72, -0.68), (1, 0), (0.72, 0.68), (0, 1))
        self.lathe(colour, at, [(r * radius, y * radius * squash) for r, y in profile], sides, angles)

    def _face(self, corners, inside, uv):
        if len(corners) < 3:
            return
        normal = unit(cross(sub(corners[1], corners[0]), sub(corners[2], corners[0])))
        if sum(n * d for n, d in zip(normal, sub(corners[0], inside))) < 0:
            corners, normal = corners[::-1], tuple(-n for n in normal)
        first = len(self.vertices)
        self.vertices += [(corner, normal, uv, self.joint) for corner in corners]
        for i in range(1, len(corners) - 1):
            self.indices += [first, first + i + 1, first + i]


class Model:
    def __init__(self):
        self.meshes, self.joints, self.clips, self.colours = [], {}, {}, []
        self.textures = {}  # by mesh name; the other meshes share the palette

    def mesh(self, name):
        self.meshes.append(Mesh(self, name))
        return self.meshes[-1]

    def swatch(self, colour):
        if colour not in self.colours:
            self.colours.append(colour)
        return ((self.colours.index(colour) + 0.5) / PALETTE_SIZE, 0.5)

    def joint(self, name, parent, at):
        """`at` is in the model's space. Gives the joint's number."""
        self.joints[name] = (parent, at)
        return len(self.joints) - 1

    def clip(self, name, seconds, pose):
        """`pose(t)`, for t from 0 to 1, maps joints to angles, and "lift" to the first joint's offset."""
        self.clips[name] = (seconds, pose)

    def glb(self):
        return _Writer(self).write()


class _Writer:
    def __init__(self, model):
        self.model, self.binary = model, b""
        self.file = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": []}]}

    def append(self, table, entry):
        self.file.setdefault(table, []).append(entry)
        return len(self.file[table]) - 1

    def view(self, data):
        index = self.append("bufferViews", {"buffer": 0, "byteOffset": len(self.binary), "byteLength": len(data)})
        self.binary += data + bytes(-len(data) % 4)
        return index

    def accessor(self, rows, code="f"):
        width = len(rows[0])
        data = struct.pack(f"<{len(rows) * width}{code}", *(x for row in rows for x in row))
        return self.append("accessors", {
            "bufferView": self.view(data), "count": len(rows), "componentType": {"f": 5126, "I": 5125, "B": 5121}[code],
            "type": {1: "SCALAR", 16: "MAT4"}.get(width, f"VEC{width}"),
            "min": [min(axis) for axis in zip(*rows)], "max": [max(axis) for axis in zip(*rows)],
        })

    def material(self, name, image):
        source = self.append("images", {"name": name, "mimeType": "image/png", "bufferView": self.view(image)})
        texture = {"index": self.append("textures", {"source": source})}
        return self.append("materials", {"name": name, "pbrMetallicRoughness": {"baseColorTexture": texture, "metallicFactor": 0}})

    def offset(self, joint):
        parent, at = self.model.joints[joint]
        return sub(at, self.model.joints[parent][1]) if parent else at

    def skeleton(self):
        """The joints are the first nodes."""
        names = list(self.model.joints)
        for name, (parent, _) in self.model.joints.items():
            node = self.append("nodes", {"name": name, "translation": mirror(self.offset(name))})
            siblings = self.file["nodes"][names.index(parent)].setdefault("children", []) if parent else self.file["scenes"][0]["nodes"]
            siblings.append(node)
        inverses = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, -y, -z, 1) for _, (x, y, z) in self.model.joints.values()]
        self.append("skins", {"joints": list(range(len(names))), "inverseBindMatrices": self.accessor(inverses)})

    def mesh(self, mesh, material):
        positions, normals, uvs, joints = zip(*mesh.vertices)
        attributes = {
            "POSITION": self.accessor([mirror(p) for p in positions]),
            "NORMAL": self.accessor([mirror(n) for n in normals]),
            "TEXCOORD_0": self.accessor(uvs),
        }
        node = {"name": mesh.name}
        if self.model.joints:
            attributes["JOINTS_0"] = self.accessor([(joint, 0, 0, 0) for joint in joints], "B")
            attributes["WEIGHTS_0"] = self.accessor([(1, 0, 0, 0)] * len(joints))
            node["skin"] = 0
        primitive = {"attributes": attributes, "indices": self.accessor([(i,) for i in mesh.indices], "I"), "material": material}
        node["mesh"] = self.append("meshes", {"name": mesh.name, "primitives": [primitive]})
        self.file["scenes"][0]["nodes"].append(self.append("nodes", node))

    def animation(self, name, seconds, pose):
        shares = [i / (KEYS_PER_CLIP - 1) for i in range(KEYS_PER_CLIP)]
        times, poses = self.accessor([(share * seconds,) for share in shares]), [pose(share) for share in shares]
        rest = self.offset(next(iter(self.model.joints)))
        tracks = [(0, "translation", [mirror(add(rest, p.get("lift", (0, 0, 0)))) for p in poses])]
        for node, joint in enumerate(self.model.joints):
            turns = (quaternion(p.get(joint, (0, 0, 0))) for p in poses)
            tracks.append((node, "rotation", [(x, -y, -z, w) for x, y, z, w in turns]))
        self.append("animations", {
            "name": name,
            "samplers": [{"input": times, "output": self.accessor(values)} for _, _, values in tracks],
            "channels": [{"sampler": i, "target": {"node": node, "path": path}} for i, (node, path, _) in enumerate(tracks)],
        })

    def write(self):
        model, colours = self.model, self.model.colours
        palette = self.material("palette", png(PALETTE_SIZE, 1, lambda u, v: rgb(colours[int(u * PALETTE_SIZE) % len(colours)])))
        if model.joints:
            self.skeleton()
        for mesh in model.meshes:
            self.mesh(mesh, self.material(mesh.name, model.textures[mesh.name]) if mesh.name in model.textures else palette)
        for name, (seconds, pose) in model.clips.items():
            self.animation(name, seconds, pose)

        self.append("buffers", {"byteLength": len(self.binary)})
        text = json.dumps(self.file, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.binary), b"BIN\0") + self.binary
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks
