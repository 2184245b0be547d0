// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kavrel::postscript {

// The PostScript program a transfer carries, and whether it is an encapsulated one, whose
// bounding box is its picture.
struct PostScriptFile {
  std::span<const std::uint8_t> Program;
  bool Encapsulated = false;
};

// The program of a PostScript job: "%!" after any universal exit, PJL lines, Ctrl-D and
// blanks a printer driver puts before it, or the PostScript section of a DOS EPS file's binary
// header. Nothing for any other bytes.
std::optional<PostScriptFile> FindPostScript(std::span<const std::uint8_t> bytes);

}  // namespace kavrel::postscript
