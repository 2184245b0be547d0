// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "ports/PostScriptRenderer.h"

namespace kavrel {

// Runs each job in a Ghostscript process of its own, `gs -dSAFER`, in a private folder that
// holds the job and its page alone, with a clean environment, no descriptor of ours, and
// limits on its address space and on the size of what it writes; a job that outlives its time
// is killed.
class GhostscriptRenderer final : public PostScriptRenderer {
 public:
  struct Limits {
    std::chrono::milliseconds Time{15000};
    std::uint64_t MemoryBytes = std::uint64_t{1} << 30;
  };

  GhostscriptRenderer();
  // program: the interpreter, found on PATH when it names no folder.
  explicit GhostscriptRenderer(Limits limits, std::string program = "gs");

  std::vector<std::uint8_t> RenderFirstPage(const PostScriptJob& job) override;

 private:
  Limits limits_;
  std::string program_;
};

}  // namespace kavrel
