#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#
# Rebuilds the PE fixtures from the .rc files beside it. Needs binutils-mingw-w64-x86-64,
# binutils-mingw-w64-i686 and cpp; the tests only read the committed .exe files.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# windres calls the MinGW gcc as its preprocessor by default; the host's cpp does as well.
preprocessor=(--preprocessor=cpp --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)

make_exe() {  # arch rc-file exe-file
  local arch=$1 rc=$2 exe=$3
  "$arch-w64-mingw32-as" -o "$work/start.o" start.s
  "$arch-w64-mingw32-windres" "${preprocessor[@]}" -O coff -o "$work/resources.o" "$rc"
  "$arch-w64-mingw32-ld" -s --no-insert-timestamp --subsystem windows -e start \
    -o "$exe" "$work/start.o" "$work/resources.o"
}

make_exe x86_64 en-gb.rc en-gb.exe
make_exe i686 en-us.rc en-us.exe
make_exe x86_64 no-version.rc no-version.exe
