#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#
# Writes the 640x480 samples the formats benchmark delivers, each made from the virtual scope's
# samples by an encoder we did not write: ImageMagick for PCX, TIFF and the EPS the printer
# drivers start from, Ghostscript's ljet4, epson and eps2write devices for PCL, ESC/P and EPS.
# The HP-GL plot is written by hand: a graticule and a trace of 640 points.
#   bench/make-format-samples.sh FOLDER
set -euo pipefail
out=$1
samples=$(dirname "$0")/../tools/virtual-scope/samples
colour=$samples/tds-colour-640x480.bmp
mono=$samples/tds-mono-640x480.bmp
gs=(gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop)

cp "$colour" "$out/colour.bmp"
convert "$colour" "$out/colour.pcx"
convert "$colour" -compress LZW "$out/colour-lzw.tif"
convert "$mono" -type bilevel -depth 1 -compress RLE "$out/mono-packbits.tif"
# One pixel a dot at each printer's resolution.
convert "$mono" -density 75 -units PixelsPerInch "eps2:$out/mono-75.eps"
convert "$mono" -density 60x72 -units PixelsPerInch "eps2:$out/mono-60x72.eps"
convert "$colour" -density 72 -units PixelsPerInch "eps2:$out/colour-72.eps"
"${gs[@]}" -sDEVICE=ljet4 -r75 -sOutputFile="$out/mono.pcl" "$out/mono-75.eps"
"${gs[@]}" -sDEVICE=epson -r60x72 -sOutputFile="$out/mono.escp" "$out/mono-60x72.eps"
"${gs[@]}" -sDEVICE=eps2write -sOutputFile="$out/colour.eps" "$out/colour-72.eps"
rm "$out/mono-75.eps" "$out/mono-60x72.eps" "$out/colour-72.eps"

{
  printf 'IN;SP1;'
  for x in $(seq 0 64 640); do printf 'PU%d,0;PD%d,480;' "$x" "$x"; done
  for y in $(seq 0 60 480); do printf 'PU0,%d;PD640,%d;' "$y" "$y"; done
  printf 'SP2;PU0,240;PD'
  awk 'BEGIN { for (x = 0; x < 640; ++x) printf "%d,%d,", x, 240 + 200 * sin(x / 40) }'
  printf '640,240;SP3;PU10,450;SI0.1,0.15;LBCH1 1V\003'
} >"$out/scope.hpgl"
