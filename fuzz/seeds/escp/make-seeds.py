#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
"""Writes the hand-made ESC/P streams that start the decoder's fuzzing, next to this script.

Each is small and takes the decoder down a path of its own: every command it follows, the
commands it only passes over, rasters in runs, and streams that lie about their lengths or
reach far across or down the page. The fixtures in tests/data/escp seed it too. The output is
the same bytes on every run.
"""

import pathlib
import sys

ESC = b"\x1b"


def esc(code, *parameters):
    return ESC + code + bytes(parameters)


def extended(code, payload):
    return ESC + b"(" + code + len(payload).to_bytes(2, "little") + payload


def columns(code, data, mode=None):
    head = ESC + code + (bytes([mode]) if mode is not None else b"")
    per_column = 1 if mode is None or mode < 32 else 3 if mode < 64 else 6
    return head + (len(data) // per_column).to_bytes(2, "little") + data


SEEDS = {
    "9pin-every-motion.escp": esc(b"@") + esc(b"3", 24) + columns(b"K", b"\x81\x42\x24\x18")
    + b"\n" + esc(b"J", 1) + columns(b"L", b"\xff\x00\xff") + b"\r" + esc(b"j", 12)
    + esc(b"$", 10, 0) + columns(b"Y", b"\x55") + esc(b"\\", 0xF0, 0xFF) + columns(b"Z", b"\xAA")
    + esc(b"D", 3, 9, 0) + b"\t" + columns(b"*", b"\x0f\xf0", 5) + esc(b"A", 7) + b"\v"
    + esc(b"?", ord("K"), 6) + columns(b"K", b"\x3c") + b"\f" + columns(b"K", b"\x01"),
    "24pin-columns.escp": esc(b"@") + esc(b"+", 24) + columns(b"*", bytes(range(9)), 39)
    + b"\r\n" + columns(b"*", bytes(range(3, 12)), 40) + esc(b"J", 2)
    + columns(b"*", bytes(range(12)), 71),
    "colours.escp": b"".join(esc(b"r", n) + columns(b"K", bytes([0x80 >> n, 0xFF])) + b"\r"
                             for n in range(8)),
    "escp2-rasters.escp": esc(b"@") + extended(b"G", b"\x01") + extended(b"U", b"\x0a")
    + extended(b"C", b"\x10\x05") + extended(b"V", b"\x20\x00") + extended(b"r", b"\x00\x01")
    + esc(b".", 1, 10, 10, 2, 20, 0) + b"\x02\xff\x0f\xf0\xfe\xaa" + b"\r"
    + extended(b"v", b"\x08\x00") + esc(b".", 0, 20, 20, 1, 9, 0) + b"\x80\x80"
    + extended(b"U", b"\x05\x0e\x0e\xa0\x05") + extended(b"v", b"\xff\xff")
    + esc(b".", 1, 5, 5, 3, 16, 0) + b"\xfb\x3c",
    "passed-over.escp": esc(b"^", 0, 2, 0) + ESC + b"K" + ESC + b"*" + extended(b"Z", ESC + b"K")
    + esc(b"B", 4, 8, 0) + esc(b"b", 1, 3, 0) + esc(b"C", 0, 3) + esc(b"C", 22) + b"text"
    + esc(b"X", 0, 10, 0) + esc(b":", 0, 0, 0) + columns(b"K", b"\x99"),
    "far-across.escp": extended(b"U", b"\x01") + esc(b".", 0, 1, 1, 1, 1, 0, 0x80)
    + esc(b"\\", 0xFF, 0x7F) * 64 + esc(b".", 0, 1, 1, 1, 1, 0, 0x80),
    "far-down.escp": extended(b"U", b"\x01") + esc(b".", 0, 1, 1, 1, 8, 0, 0xFF) + b"\r"
    + extended(b"v", b"\xff\x7f") * 8 + esc(b".", 0, 1, 1, 1, 8, 0, 0xFF),
    "cut-in-a-raster.escp": esc(b".", 1, 10, 10, 24, 0xFF, 0x7F) + b"\x81\x00",
    "unknown-mode.escp": esc(b"*", 9, 1, 0, 0xFF),
}


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    for name, content in SEEDS.items():
        (folder / name).write_bytes(content)


if __name__ == "__main__":
    main()
