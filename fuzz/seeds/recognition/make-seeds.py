#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
"""Writes the hand-made streams that start the recogniser's fuzzing, next to this script.

PostScript as drivers wrap it (a universal exit, PJL lines, Ctrl-D, a DOS EPS header, lying or
not), beside short streams of the other printer languages; the fixtures of every format in
tests/data seed it too. The output is the same bytes on every run.
"""

import pathlib
import struct
import sys

EPS = b"%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 64 48\n0 0 moveto 64 48 lineto stroke\nshowpage\n"


def dos_eps(offset, length):
    return struct.pack("<III", 0xC6D3D0C5, offset, length).ljust(30, b"\0") + EPS


SEEDS = {
    "pjl-postscript.ps": b"\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=POSTSCRIPT\r\n%!\nshowpage\n",
    "ctrl-d.ps": b"\x04\r\n%!PS\nshowpage\n\x04",
    "dos.eps": dos_eps(30, len(EPS)),
    "dos-lying.eps": dos_eps(30, 0xFFFFFFF0),
    "hpgl-queries.plt": b"\x1b.B\x1b.OIN;OI;OS;SP1;PU100,100;PD2000,100,2000,1500;CI400;",
    "hpgl-at-the-limits.plt": b"IN;SP1;PA-1073741824,-1073741824;PD1073741824,1073741824;",
    "pcl-raster.pcl": b"\x1bE\x1b*t75R\x1b*r1A\x1b*b1W\xff\x1b*rB\x1bE",
    "escp-bit-image.escp": b"\x1b@\x1bK\x02\x00\xff\x81\r\n",
}

if __name__ == "__main__":
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)
