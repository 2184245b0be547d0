// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

namespace kavrel {

// Standard output and standard error, a whole line at a time; the line break is added.
class OutputStreams {
 public:
  virtual ~OutputStreams() = default;
  virtual void Out(const std::string& line) = 0;
  virtual void Err(const std::string& line) = 0;
};

}  // namespace kavrel
