// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kavrel {

struct PostScriptJob {
  std::span<const std::uint8_t> Program;
  // The page is cut to the program's bounding box.
  bool Encapsulated = false;
  int DotsPerInch = 72;
  // A page with more pixels is refused rather than rendered.
  std::uint64_t MostPixels = 0;
};

// Runs a PostScript program, as untrusted as any program: it reads no file and writes none but
// its page, and is stopped when it takes too long or too much memory.
class PostScriptRenderer {
 public:
  virtual ~PostScriptRenderer() = default;
  // The first page as a raw PBM file where it is black and white, PGM where it is grey, PPM
  // otherwise. Throws KavrelError "Error: Not a valid PostScript image: <reason>" when the
  // program fails, is stopped, or draws no page.
  virtual std::vector<std::uint8_t> RenderFirstPage(const PostScriptJob& job) = 0;
};

}  // namespace kavrel
