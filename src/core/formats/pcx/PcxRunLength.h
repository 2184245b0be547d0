// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kavrel::pcx {

// Expands PCX run-length data one scan line after another. A run may go on into the next line,
// as some writers let it.
class PcxRunLength {
 public:
  explicit PcxRunLength(std::span<const std::uint8_t> data) : data_(data) {}

  // False when the data ends before the line is full.
  bool Fill(std::span<std::uint8_t> line);

 private:
  bool StartRun();

  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
  std::uint8_t value_ = 0;
  std::size_t left_ = 0;
};

}  // namespace kavrel::pcx
