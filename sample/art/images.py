"""PNG files, and the few textures that are painted by formula."""

import math
import struct
import zlib


def rgb(code):
    return tuple(bytes.fromhex(code.lstrip("#")))


def mix(a, b, share):
    share = min(1.0, max(0.0, share))
    return tuple(x + (y - x) * share for x, y in zip(a, b))


def png(width, height, paint):
    """`paint(u, v)` gives three or four channels from 0 to 255; v counts from the top."""

    def pixel(x, y):
        return bytes(min(255, max(0, round(c))) for c in (*paint((x + 0.5) / width, (y + 0.5) / height), 255)[:4])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def radial(size, opacity):
    """White, with `opacity(r)` from the middle (0) to the edge (1)."""
    return png(size, size, lambda u, v: (255, 255, 255, 255 * opacity(2 * math.hypot(u - 0.5, v - 0.5))))


def glow():
    return radial(64, lambda r: max(0.0, 1 - r) ** 2)


def disc():
    return radial(128, lambda r: (1 - r) * 48)


def banner():
    """Hills at dusk: the picture behind the loading bar."""

    def paint(u, v):
        colour = mix(rgb("#27406b"), rgb("#f2b880"), v * 1.5)
        colour = mix(colour, rgb("#fff1cf"), (0.07 - math.hypot((u - 0.68) * 1.78, v - 0.5)) * 200)
        for level, wave, tint in ((0.58, 7, "#5d6f8f"), (0.68, 5, "#3c5a66"), (0.8, 3, "#24403f")):
            ridge = level + 0.05 * math.sin(u * wave + level * 20) + 0.015 * math.sin(u * wave * 3.1)
            colour = mix(colour, rgb(tint), (v - ridge) * 250)
        return colour

    return png(512, 288, paint)
