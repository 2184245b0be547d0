#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#
# Remakes the TIFF fixtures and their reference pictures with ImageMagick (see README.md); the
# tests only read the committed files.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Six colours, 13 pixels wide so that rows end inside a byte. From a GIF ImageMagick writes a
# palette TIFF of 4 bits; from a true-colour image, 8-bit RGB.
convert -size 13x7 xc:white +antialias \
  -fill '#c02010' -draw 'rectangle 1,1 5,4' \
  -fill '#1060e0' -draw 'rectangle 7,2 11,5' \
  -fill '#20a040' -draw 'line 0,6 12,0' \
  -fill '#f0d000' -draw 'point 12,6' \
  -fill black -draw 'point 0,0' "$work/picture.png"
convert "$work/picture.png" "$work/picture.gif"
convert "$work/picture.png" -depth 8 picture.ppm
density=(-units PixelsPerInch -density 150x100)
convert "$work/picture.gif" "${density[@]}" -compress None palette-4bit.tif
convert "$work/picture.gif" "${density[@]}" -compress RLE palette-4bit-packbits.tif
convert "$work/picture.gif" "${density[@]}" -compress LZW palette-4bit-lzw.tif
convert "$work/picture.png" -type TrueColor -compress RLE rgb-packbits.tif
convert "$work/picture.png" -type TrueColor -compress LZW -define tiff:endian=msb \
  rgb-lzw-big-endian.tif
convert "$work/picture.png" -type TrueColor -compress None -define tiff:tile-geometry=16x16 \
  rgb-tiled.tif
convert "$work/picture.png" -colorspace Gray -depth 8 -compress LZW grey-8bit-lzw.tif
convert grey-8bit-lzw.tif -depth 8 grey.ppm

# Black and white: 1 bit, min-is-black, when asked for depth 1 (else 8 bits of grey).
convert -size 21x9 xc:white +antialias -fill black -draw 'rectangle 2,2 8,6' \
  -draw 'line 0,8 20,0' "$work/mono.png"
convert "$work/mono.png" mono.pbm
convert "$work/mono.png" -type bilevel -depth 1 -compress RLE mono-1bit-packbits.tif
convert "$work/mono.png" -type bilevel -depth 1 -compress None -define tiff:tile-geometry=16x16 \
  -define tiff:endian=msb mono-1bit-tiled-big-endian.tif
