# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers
  .text
  .globl start
start:
  ret
