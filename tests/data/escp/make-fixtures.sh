#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#
# Remakes the ESC/P fixtures from the PostScript drawings beside it with Ghostscript's printer
# devices, and their reference pictures with its raster devices, trimmed by ImageMagick to the
# pixels that are not white (see README.md). The tests only read the committed files.
set -euo pipefail
cd "$(dirname "$0")"

# 4 by 2.5 inches: the devices leave out up to an inch on the left and some on the right.
page=(-dDEVICEWIDTHPOINTS=288 -dDEVICEHEIGHTPOINTS=180 -dFIXEDMEDIA)

render() {  # device resolution drawing output
  gs -q -dSAFER -dBATCH -dNOPAUSE "${page[@]}" -sDEVICE="$1" -r"$2" -sOutputFile="$4" "$3"
}

reference() {  # device resolution drawing output
  local format=${1%raw}
  render "$1" "$2" "$3" - | convert "$format:-" -trim +repage "$4"
}

fixture() {  # printer resolution drawing name raster-device
  render "$1" "$2" "$3" "$4.escp"
  reference "$5" "$2" "$3" "$4.${5%raw}"
}

# 9-pin: 8-dot ESC K columns, ESC J feeds in 1/216 inch.
fixture epson 60x72 drawing-rects.ps epson-60x72 pbmraw
# 9-pin, three passes 1/216 inch apart for 216 rows to the inch.
fixture eps9high 60x216 drawing.ps eps9high-60x216 pbmraw
# 9-pin in colour: ESC r before each colour's band, ESC D and HT to skip white.
fixture epsonc 60x72 drawing-colour.ps epsonc-60x72 ppmraw
# 24-pin: ESC * 39, 24-dot columns at 180 dpi, ESC J in 1/180 inch.
fixture lq850 180x180 drawing.ps lq850-180x180 pbmraw
# ESC/P 2: ESC ( commands and ESC . rasters in runs, one row a line.
fixture stcolor 180 drawing.ps stcolor-180 pbmraw
