"""Colours, and PNG files painted by formula."""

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
