#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
"""Writes the hand-made PCX files that start the decoder's fuzzing, next to this script.

Each is small and takes the decoder down a path of its own: the layouts no encoder at hand
writes, runs that cross lines or the end, and headers that lie about the window, the lines and
the palette. The fixtures in tests/data/pcx seed it too. The output is the same bytes on every
run.
"""

import pathlib
import struct
import sys


def pcx(bits, planes, window, bytes_per_line, data, palette=b"", version=5, dpi=(96, 96)):
    x_min, y_min, x_max, y_max = window
    header = struct.pack("<BBBBHHHHHH", 0x0A, version, 1, bits, x_min, y_min, x_max, y_max, *dpi)
    header += palette.ljust(48, b"\0")[:48] + bytes([0, planes])
    header += struct.pack("<HH", bytes_per_line, 1)
    return header.ljust(128, b"\0") + data


def vga(entries):
    return b"\x0c" + b"".join(bytes([i, 255 - i, i // 2]) for i in range(entries)).ljust(768, b"\0")


FOUR = bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255])
EIGHT = FOUR + bytes([255, 255, 0, 0, 255, 255, 255, 0, 255, 255, 255, 255])

SEEDS = {
    "2bit-1plane.pcx": pcx(2, 1, (0, 0, 4, 1), 2, bytes([0x1B, 0x80, 0xC2, 0xE4]), FOUR),
    "1bit-3planes.pcx": pcx(1, 3, (0, 0, 3, 0), 2, bytes([0xA0, 0, 0x60, 0, 0x30, 0]), EIGHT),
    "window-offset-runs.pcx": pcx(1, 1, (3, 10, 18, 12), 2, bytes([0xC5, 0xF0, 0xC1, 0xC1])),
    "8bit-runs-and-palette.pcx": pcx(8, 1, (0, 0, 2, 1), 4, bytes([0xC8, 0x07]) + vga(256)),
    "24bit-planes.pcx": pcx(8, 3, (0, 0, 1, 1), 2, bytes([0xC6, 0x40, 1, 2, 3, 4, 5, 6])),
    "huge-window.pcx": pcx(1, 1, (0, 0, 0xFFFF, 0xFFFF), 8192, bytes([0xFF, 0])),
    "lines-shorter-than-window.pcx": pcx(4, 1, (0, 0, 9, 0), 4, bytes(4)),
    "8bit-palette-mark-missing.pcx": pcx(8, 1, (0, 0, 1, 0), 2, bytes([1, 2]) + bytes(769)),
    "cut-in-a-run.pcx": pcx(1, 1, (0, 0, 15, 3), 2, bytes([0xC3, 0xAA, 0xC9])),
}


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    for name, content in SEEDS.items():
        (folder / name).write_bytes(content)


if __name__ == "__main__":
    main()
