// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/RasterBytes.h"

namespace kavrel::escp {
namespace {

constexpr std::uint8_t kFirstRepeatCounter = 128;
constexpr std::size_t kRepeatBase = 257;

}  // namespace

// A counter below 128 brings counter + 1 literal bytes (0 brings one, 127 brings 128); from 128
// up, the next byte repeats 257 − counter times (255 gives two). Returns false when the data ends
// before the counter or the byte to repeat.
bool RasterBytes::StartCounter() {
  if (at_ >= data_.size()) return false;
  const std::uint8_t counter = data_[at_++];
  if (counter < kFirstRepeatCounter) {
    literals_ = std::size_t{counter} + 1;
    return true;
  }
  if (at_ >= data_.size()) return false;
  repeated_ = data_[at_++];
  repeats_ = kRepeatBase - counter;
  return true;
}

std::optional<std::uint8_t> RasterBytes::Next() {
  // Uncompressed data never starts a counter and passes through as it came.
  if (compressed_ && repeats_ == 0 && literals_ == 0 && !StartCounter()) return std::nullopt;
  if (repeats_ > 0) {
    --repeats_;
    return repeated_;
  }
  if (at_ >= data_.size()) return std::nullopt;
  if (literals_ > 0) --literals_;
  return data_[at_++];
}

}  // namespace kavrel::escp
