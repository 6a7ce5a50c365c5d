#!/usr/bin/env python3
"""Writes assets/textures/sand_tiles.png: one square paving slab of the arena floor, a little worn
towards one side, with a darker joint along its edges, to be repeated once per two units of
ground. Flat colours keep the slab, and the screenshots of the floor, small as PNG files."""
import pathlib
import struct
import zlib

SIZE = 128
JOINT = 3  # pixels of joint on each edge
BASE = (196, 170, 122)
JOINT_COLOUR = (160, 136, 96)


def pixel(x, y):
    edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
    if edge < JOINT:
        r, g, b = JOINT_COLOUR
    else:
        shade = 1.0 - 0.05 * (y * 8 // SIZE) / 8  # banded, so that it compresses
        r, g, b = (c * shade for c in BASE)
    return tuple(max(0, min(255, int(c))) for c in (r, g, b))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "textures" / "sand_tiles.png"
out.write_bytes(png(SIZE, SIZE, rows))
print(out)
