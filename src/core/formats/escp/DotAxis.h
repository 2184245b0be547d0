// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel::escp {

// Where dots fall along one side of the page: from the first to the last, on the coarsest grid
// that holds every one of them, so that passes a fraction of a dot apart keep their own pixels.
class DotAxis {
 public:
  // count dots, the first at first, each pitch after the one before.
  void Take(std::int64_t first, std::int64_t pitch, std::uint32_t count);

  bool Empty() const { return step_ == 0; }
  std::int64_t Step() const { return step_; }
  std::int64_t Pixels() const { return (last_ - origin_) / step_ + 1; }
  std::int64_t PixelOf(std::int64_t position) const { return (position - origin_) / step_; }

 private:
  std::int64_t reference_ = 0;
  std::int64_t origin_ = 0;
  std::int64_t last_ = 0;
  std::int64_t step_ = 0;
};

}  // namespace kavrel::escp
