#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
"""Writes the hand-made BMP files that start the decoder's fuzzing, next to this script.

Each is small and takes the decoder down a path of its own: the rarer header forms, every
run-length escape, and headers that lie about sizes, counts and places. The output is the
same bytes on every run.
"""

import pathlib
import struct
import sys


def bmp(info, palette=b"", pixels=b"", off_bits=None, masks_after=b""):
    off = 14 + len(info) + len(masks_after) + len(palette) if off_bits is None else off_bits
    size = 14 + len(info) + len(masks_after) + len(palette) + len(pixels)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, off) + info + masks_after + palette + pixels


def info40(width, height, bits, compression=0, image=0, used=0, size=40):
    return struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, image,
                       2835, 2835, used, 0)


def grey(entries, entry=4):
    step = 255 // (entries - 1)
    pad = b"\0" if entry == 4 else b""
    return b"".join(bytes([i * step] * 3) + pad for i in range(entries))


def v5(width, height, bits, compression, masks, colour_space, profile_at, profile_size):
    head = info40(width, height, bits, compression, size=124)
    tail = struct.pack("<4I", *masks) + struct.pack("<I", colour_space) + bytes(36 + 12)
    tail += struct.pack("<4I", 4, profile_at, profile_size, 0)
    return head + tail


SEEDS = {
    "core-4bit.bmp": bmp(struct.pack("<IHHHH", 12, 3, 2, 1, 4), grey(16, 3),
                         bytes([0x01, 0x20, 0, 0, 0xF0, 0x0F, 0, 0])),
    "rle8-escapes.bmp": bmp(info40(5, 4, 8, 1), grey(256),
                            bytes([0, 3, 1, 2, 3, 0, 0, 2, 1, 1, 7, 6, 0, 0, 2, 9, 0, 1])),
    "rle4-odd-absolute.bmp": bmp(info40(6, 2, 4, 2), grey(16),
                                 bytes([5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1])),
    "bitfields-565-top-down.bmp": bmp(info40(2, -2, 16, 3), pixels=bytes(8),
                                      masks_after=struct.pack("<3I", 0xF800, 0x07E0, 0x001F)),
    "v5-embedded-profile.bmp": bmp(
        v5(1, 1, 32, 3, (0xFF0000, 0xFF00, 0xFF, 0xFF000000), 0x4D424544, 124 + 4, 4),
        pixels=bytes([1, 2, 3, 4]) + b"ICC!"),
    "v5-profile-beyond-the-file.bmp": bmp(
        v5(1, 1, 32, 0, (0, 0, 0, 0), 0x4D424544, 0xFFFFFF00, 0x1000), pixels=bytes(4)),
    "huge-24bit.bmp": bmp(info40(100000, 100000, 24)),
    "colours-used-4g.bmp": bmp(info40(1, 1, 8, used=0xFFFFFFFF), grey(256), bytes(4), off_bits=0),
    "palette-cut.bmp": bmp(info40(2, 2, 8), grey(256)[:40]),
    "pixels-before-header.bmp": bmp(info40(4, 4, 1), grey(2), bytes(16), off_bits=2),
}


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
