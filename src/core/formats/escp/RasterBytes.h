// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kavrel::escp {

// The bytes of an ESC . raster as they are read: as they came, or expanded from ESC/P 2 runs,
// where a counter below 128 brings that many bytes plus one and a higher one repeats the next
// byte 257 minus the counter times.
class RasterBytes {
 public:
  RasterBytes(std::span<const std::uint8_t> data, bool compressed)
      : data_(data), compressed_(compressed) {}

  // Nothing when the data ends first.
  std::optional<std::uint8_t> Next();
  std::size_t Consumed() const { return at_; }

 private:
  bool StartCounter();

  std::span<const std::uint8_t> data_;
  bool compressed_;
  std::size_t at_ = 0;
  std::size_t repeats_ = 0;
  std::size_t literals_ = 0;
  std::uint8_t repeated_ = 0;
};

}  // namespace kavrel::escp
