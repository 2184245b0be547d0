#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#
# Remakes the PCX fixtures and their reference pictures with ImageMagick and Ghostscript (see
# README.md); the tests only read the committed files.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A picture ImageMagick draws itself, 13 pixels wide so that lines end inside a byte. From a
# palette image it writes 8 bits with the 256-colour palette at the end; from a true-colour
# image, three planes of 8 bits.
convert -size 13x7 xc:white +antialias \
  -fill '#c02010' -draw 'rectangle 1,1 5,4' \
  -fill '#1060e0' -draw 'rectangle 7,2 11,5' \
  -fill '#20a040' -draw 'line 0,6 12,0' \
  -fill '#f0d000' -draw 'point 12,6' \
  -fill black -draw 'point 0,0' "$work/picture.png"
convert "$work/picture.png" "$work/picture.gif"
convert "$work/picture.gif" -units PixelsPerInch -density 150x100 palette-8bit.pcx
convert "$work/picture.png" -type TrueColor -units PixelsPerInch -density 150x100 \
  truecolour-24bit.pcx
convert "$work/picture.png" -depth 8 picture.ppm

# Ghostscript writes black and white as 1 bit in 1 plane, and 16 colours as 1 bit in each of
# 4 planes with the palette in the header.
render() {  # device drawing output
  gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -g40x24 -sDEVICE="$1" -sOutputFile="$3" "$2"
}
render pcxmono drawing-mono.ps mono-1bit.pcx
render pbmraw drawing-mono.ps mono-1bit.pbm
render pcx16 drawing-colour.ps planes-4bit.pcx
# What ImageMagick reads from the 4-plane file: Ghostscript's own raster devices dither the
# colours with another palette.
convert planes-4bit.pcx -depth 8 planes-4bit.ppm
