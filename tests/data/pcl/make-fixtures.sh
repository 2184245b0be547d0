#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#
# Remakes the PCL jobs and their reference images from the drawings beside it with Ghostscript
# (package ghostscript) and ImageMagick's convert; the tests only read the files it writes.
set -euo pipefail
cd "$(dirname "$0")"

gs_to() {  # device resolution page-size output drawing [options...]
  local device=$1 resolution=$2 size=$3 output=$4 drawing=$5
  shift 5
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE="$device" -r"$resolution" -g"$size" "$@" \
    -sOutputFile="$output" "$drawing"
}

# The references keep only the drawing's own area: the tests find the drawing by its ink.
reference() {  # device resolution page-size output drawing
  gs_to "$@"
  convert "$4" -trim +repage "$4"
}

# LaserJet 4: modes 2 and 3, at 75 dpi.
gs_to ljet4 75 320x240 mono-ljet4.pcl mono.ps
reference pbmraw 75 320x240 mono-75.pbm mono.ps
# DeskJet: mode 2, at 300 dpi, where its device draws the pixels the bitmap devices draw.
gs_to deskjet 300 320x240 mono-deskjet.pcl mono.ps
reference pbmraw 300 320x240 mono-300.pbm mono.ps
# DeskJet 550C: four planes (-4), mode 9 in combined escapes. Three bits a pixel leave the
# pure colours undithered.
gs_to cdj550 300 360x400 colour-cdj550.pcl colour.ps -dBitsPerPixel=3
# DeskJet 500C through the cdj500 device: three planes (-3), CMY.
gs_to cdj500 300 360x400 colour-cdj500.pcl colour.ps -dBitsPerPixel=3
# DeskJet 500C through the djet500c device: three planes (3), RGB, mode 2.
gs_to djet500c 300 360x400 colour-djet500c.pcl colour.ps
reference ppmraw 300 360x400 colour-300.ppm colour.ps
# The pcl3 device on an A4 page, once in each compression mode it offers: 0, 1, 2, 3 and 9.
for mode in 0 1 2 3 9; do
  gs_to pcl3 300 2480x3508 "modes-$mode-pcl3.pcl" modes.ps -sPAPERSIZE=a4 -dFIXEDMEDIA \
    -dCompressionMethod="$mode"
done
reference pbmraw 300 2480x3508 modes-300.pbm modes.ps -sPAPERSIZE=a4 -dFIXEDMEDIA
