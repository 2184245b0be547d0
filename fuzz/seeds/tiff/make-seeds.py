#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
"""Writes the hand-made TIFF files that start the directory check's fuzzing, next to this script.

Each holds a 16 x 2 black and white picture with one thing about its directory changed: the
sizes a decoder would allocate by, tiles of no size, directories cut short or pointing away.
The fixtures in tests/data/tiff seed it too. The output is the same bytes on every run.
"""

import pathlib
import struct
import sys

PIXELS = bytes([0xF0, 0x0F, 0x81, 0x18])
BILEVEL = {256: (3, [16]), 257: (3, [2]), 258: (3, [1]), 259: (3, [1]), 262: (3, [0]),
           273: (4, [8]), 277: (3, [1]), 278: (3, [2]), 279: (4, [4])}


def tiff(changes=None, big_endian=False, directory_at=None):
    entries = dict(BILEVEL)
    entries.update(changes or {})
    order = ">" if big_endian else "<"
    directory = 8 + len(PIXELS)
    extra = directory + 2 + 12 * len(entries) + 4
    head = (b"MM" if big_endian else b"II") + struct.pack(order + "HI", 42, directory_at or directory)
    table = struct.pack(order + "H", len(entries))
    tail = b""
    for tag in sorted(entries):
        kind, values = entries[tag]
        size = 2 if kind == 3 else 4
        packed = b"".join(struct.pack(order + ("H" if size == 2 else "I"), v) for v in values)
        if len(packed) > 4:
            table += struct.pack(order + "HHII", tag, kind, len(values), extra + len(tail))
            tail += packed
        else:
            table += struct.pack(order + "HHI", tag, kind, len(values)) + packed.ljust(4, b"\0")
    return head + PIXELS + table + struct.pack(order + "I", 0) + tail


SEEDS = {
    "bilevel.tif": tiff(),
    "bilevel-big-endian.tif": tiff(big_endian=True),
    "tiles-of-zero.tif": tiff({322: (3, [0]), 323: (3, [0]), 324: (4, [8]), 325: (4, [4])}),
    "tiles-of-a-gigapixel.tif": tiff({322: (4, [65536]), 323: (4, [65536])}),
    "largest-size.tif": tiff({256: (4, [0xFFFFFFFF]), 257: (4, [0xFFFFFFFF])}),
    "rgb-samples-apart.tif": tiff({258: (3, [8, 8, 8]), 262: (3, [2]), 277: (3, [3])}),
    "directory-past-the-end.tif": tiff(directory_at=0x7FFFFFF0),
    "directory-in-the-header.tif": tiff(directory_at=2),
}

if __name__ == "__main__":
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)
