#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#
# Writes the hand-made seeds beside it: each compression mode, planes and configured inks,
# and hostile streams (cut, lying counts, deltas past the row, huge sizes and offsets).
# delta-beyond-empty-row.pcl is not made here: the fuzzer found it, and it is kept as found.
set -euo pipefail
cd "$(dirname "$0")"
e=$'\e'

seed() {  # name printf-format
  printf "$2" > "$1.pcl"
}

seed modes "${e}E${e}*t75R${e}*r1A${e}*b0M${e}*b2W\xf0\x0f${e}*b1M${e}*b4W\x02\xc3\x00\xff\
${e}*b2M${e}*b6W\x01\xf0\x0f\xfe\xaa\x80${e}*b3M${e}*b3W\x1f\x02\x80${e}*b2Y\
${e}*b9m12w\x7f\x01\x01\xff\xff\xff\xff\xff\xff\xff\xff\xff4w\xff\x00\x02\x0fw${e}*rB${e}E"
seed planes "${e}*r-3U${e}*r1A${e}*b3M${e}*b2V\x00\xff${e}*b2V\x00\xff${e}*b2W\x00\xf0${e}*bW\
${e}*rB${e}*r3U${e}*p+8Y${e}*r1A${e}*b0M${e}*b1V\xf0${e}*b1V\x3c${e}*b1W\x0f${e}*rB\f"
seed configured "${e}%%-12345X@PJL ENTER LANGUAGE=PCL3GUI\n${e}*g26W\x02\x04\x02\x58\x02\x58\
\x00\x02\x01\x2c\x01\x2c\x00\x04\x01\x2c\x01\x2c\x00\x04\x01\x2c\x01\x2c\x00\x04${e}*r1A${e}*b0M\
${e}*b1V\x80${e}*b1V\x40${e}*b1V\x90${e}*b1V\x50${e}*bV${e}*bV${e}*bV${e}*bW${e}*rC${e}E"
seed cut-transfer "${e}E${e}*r1A${e}*b40W\x01\x02\x03"
seed lying-font-count "${e}*b1W\xff${e}(s9999999999W\x01${e}*b1W\xff"
seed delta-past-row "${e}*r8S${e}*r1A${e}*b3M${e}*b3W\x20\xf0\xff${e}*b4W\x1f\xff\xff\x01${e}*b9M\
${e}*b3W\xff\xff\x01${e}*rB"
seed huge-width "${e}*r999999999S${e}*r999999999T${e}*b2M${e}*b2W\xff\xff${e}*b2W\x81\x00"
seed far-rows "${e}*b1W\xff${e}*b999999999Y${e}*b1W\xff${e}*p+999999999x-5Y${e}*r1A${e}*b1W\xff"
seed bad-configuration "${e}*g8W\x02\x01\x00\x00\x00\x4b\x00\x02${e}*g26W\x02\x04\x09\x60\x00\x01\
\x00\x10${e}*b1W\xff"
