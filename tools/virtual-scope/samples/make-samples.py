#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
"""Draws the sample oscilloscope hardcopies that virtual-scope sends.

Writes tds-mono-640x480.bmp (1 bit per pixel) and tds-colour-640x480.bmp (4 bits per
pixel) next to this script, or into the directory given as the only argument. The output
is the same bytes on every run, so the committed files can be checked against it.
"""

import math
import pathlib
import struct
import sys

WIDTH, HEIGHT = 640, 480

# Graticule: 10 x 8 divisions of 50 pixels, with five minor divisions each.
DIVISION = 50
MINOR = DIVISION // 5
GRID_LEFT, GRID_TOP = 70, 30
GRID_RIGHT = GRID_LEFT + 10 * DIVISION
GRID_BOTTOM = GRID_TOP + 8 * DIVISION
CENTRE_X = (GRID_LEFT + GRID_RIGHT) // 2
CENTRE_Y = (GRID_TOP + GRID_BOTTOM) // 2

# Logical colours; each file maps them onto its own palette.
BACKGROUND, GRATICULE, DOTS, TRACE1, TRACE2, TEXT = range(6)

# 5x7 glyphs, one string per row, '#' for a lit pixel. Only what the labels use.
FONT = {
    " ": ["     "] * 7,
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    ":": ["     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "],
    "'": ["  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "],
    ">": ["#    ", " #   ", "  #  ", "   # ", "  #  ", " #   ", "#    "],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "k": ["#    ", "#    ", "#  # ", "# #  ", "##   ", "# #  ", "#  # "],
    "m": ["     ", "     ", "## # ", "# # #", "# # #", "#   #", "#   #"],
    "s": ["     ", "     ", " ####", "#    ", " ### ", "    #", "#### "],
    "u": ["     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #"],
    "z": ["     ", "     ", "#####", "   # ", "  #  ", " #   ", "#####"],
}
FONT_SCALE = 2
CHAR_ADVANCE = (5 + 1) * FONT_SCALE


class Canvas:
    def __init__(self):
        self.pixels = [bytearray([BACKGROUND]) * WIDTH for _ in range(HEIGHT)]

    def plot(self, x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y][x] = colour

    def hline(self, x0, x1, y, colour):
        for x in range(x0, x1 + 1):
            self.plot(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.plot(x, y, colour)

    def text(self, x, y, string, colour):
        for index, char in enumerate(string):
            for row, bits in enumerate(FONT[char]):
                for column, bit in enumerate(bits):
                    if bit == "#":
                        self.block(x + index * CHAR_ADVANCE + column * FONT_SCALE,
                                   y + row * FONT_SCALE, colour)

    def block(self, x, y, colour):
        for dy in range(FONT_SCALE):
            for dx in range(FONT_SCALE):
                self.plot(x + dx, y + dy, colour)


def draw_graticule(canvas):
    for division in range(1, 10):
        x = GRID_LEFT + division * DIVISION
        for y in range(GRID_TOP + MINOR, GRID_BOTTOM, MINOR):
            canvas.plot(x, y, DOTS)
    for division in range(1, 8):
        y = GRID_TOP + division * DIVISION
        for x in range(GRID_LEFT + MINOR, GRID_RIGHT, MINOR):
            canvas.plot(x, y, DOTS)
    canvas.hline(GRID_LEFT, GRID_RIGHT, GRID_TOP, GRATICULE)
    canvas.hline(GRID_LEFT, GRID_RIGHT, GRID_BOTTOM, GRATICULE)
    canvas.vline(GRID_LEFT, GRID_TOP, GRID_BOTTOM, GRATICULE)
    canvas.vline(GRID_RIGHT, GRID_TOP, GRID_BOTTOM, GRATICULE)
    # Minor ticks along both centre lines and inside the border.
    for x in range(GRID_LEFT + MINOR, GRID_RIGHT, MINOR):
        canvas.vline(x, CENTRE_Y - 3, CENTRE_Y + 3, GRATICULE)
        canvas.vline(x, GRID_TOP, GRID_TOP + 3, GRATICULE)
        canvas.vline(x, GRID_BOTTOM - 3, GRID_BOTTOM, GRATICULE)
    for y in range(GRID_TOP + MINOR, GRID_BOTTOM, MINOR):
        canvas.hline(CENTRE_X - 3, CENTRE_X + 3, y, GRATICULE)
        canvas.hline(GRID_LEFT, GRID_LEFT + 3, y, GRATICULE)
        canvas.hline(GRID_RIGHT - 3, GRID_RIGHT, y, GRATICULE)


def draw_trace(canvas, wave, level_div, amplitude_div, colour):
    """wave maps the phase 0..1 across the screen to -1..1."""
    centre = CENTRE_Y - level_div * DIVISION
    previous = None
    for x in range(GRID_LEFT + 1, GRID_RIGHT):
        phase = (x - GRID_LEFT) / (GRID_RIGHT - GRID_LEFT)
        y = round(centre - wave(phase) * amplitude_div * DIVISION)
        y = max(GRID_TOP + 1, min(GRID_BOTTOM - 2, y))
        # Joining to the previous column keeps steep edges unbroken; two pixels thick.
        top, bottom = (y, y) if previous is None else (min(y, previous), max(y, previous))
        canvas.vline(x, top, bottom + 1, colour)
        previous = y
    canvas.text(GRID_LEFT - 30, round(centre) - 7, "1>" if colour == TRACE1 else "2>", colour)


def sine(phase):
    return math.sin(2 * math.pi * 2.5 * phase)


def square(phase):
    return 1.0 if (phase * 5.0) % 1.0 < 0.5 else -1.0


def draw_screen(traces):
    canvas = Canvas()
    draw_graticule(canvas)
    draw_trace(canvas, sine, 1.5, 1.5, TRACE1)
    if traces == 2:
        draw_trace(canvas, square, -2.0, 1.0, TRACE2)
    canvas.text(GRID_LEFT, 8, "RUN", TEXT)
    canvas.text(GRID_RIGHT - 6 * CHAR_ADVANCE, 8, "TRIG'D", TEXT)
    readouts = ["CH1 1.00V", "CH2 2.00V", "M 250us", "1.00kHz"]
    if traces == 1:
        readouts.remove("CH2 2.00V")
    x = GRID_LEFT
    for readout in readouts:
        canvas.text(x, GRID_BOTTOM + 16, readout, TEXT)
        x += (len(readout) + 2) * CHAR_ADVANCE
    return canvas


def pack_row(row, bits_per_pixel, palette_index):
    pixels_per_byte = 8 // bits_per_pixel
    packed = bytearray()
    for start in range(0, len(row), pixels_per_byte):
        value = 0
        for pixel in row[start:start + pixels_per_byte]:
            value = (value << bits_per_pixel) | palette_index[pixel]
        packed.append(value)
    packed.extend(b"\0" * (-len(packed) % 4))
    return bytes(packed)


def encode_bmp(canvas, bits_per_pixel, palette, palette_index):
    """Uncompressed BMP with a BITMAPINFOHEADER, bottom-up, palette entries as (r, g, b)."""
    rows = b"".join(pack_row(canvas.pixels[y], bits_per_pixel, palette_index)
                    for y in reversed(range(HEIGHT)))
    colour_table = b"".join(struct.pack("<BBBx", b, g, r) for r, g, b in palette)
    offset = 14 + 40 + len(colour_table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    pixels_per_metre = 2835  # 72 dpi
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, bits_per_pixel, 0,
                              len(rows), pixels_per_metre, pixels_per_metre, len(palette), 0)
    return file_header + info_header + colour_table + rows


def mono_bmp():
    # Printed hardcopy style: black ink on white paper.
    palette = [(0, 0, 0), (255, 255, 255)]
    index = {BACKGROUND: 1, GRATICULE: 0, DOTS: 0, TRACE1: 0, TRACE2: 0, TEXT: 0}
    return encode_bmp(draw_screen(traces=1), 1, palette, index)


def colour_bmp():
    # The usual 16-colour set, so the unused entries are still sensible colours.
    palette = [
        (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128),
        (128, 0, 0), (128, 0, 128), (128, 128, 0), (192, 192, 192),
        (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255),
        (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
    ]
    index = {BACKGROUND: 0, GRATICULE: 7, DOTS: 8, TRACE1: 14, TRACE2: 11, TEXT: 15}
    return encode_bmp(draw_screen(traces=2), 4, palette, index)


def main():
    directory = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent
    (directory / "tds-mono-640x480.bmp").write_bytes(mono_bmp())
    (directory / "tds-colour-640x480.bmp").write_bytes(colour_bmp())


if __name__ == "__main__":
    main()
