#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#
# Rebuilds scope.hpgl from scope.ps with pstoedit's HP-GL writer (through Ghostscript), a
# plotter driver written apart from ours. Needs pstoedit; the tests only read scope.hpgl.
set -euo pipefail
cd "$(dirname "$0")"
pstoedit -q -f "hpgl:-penplotter -pencolors 8" scope.ps scope.hpgl
