// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcx/PcxRunLength.h"

namespace kavrel::pcx {
namespace {

constexpr std::uint8_t kCountMark = 0xC0;
constexpr std::uint8_t kRunCount = 0x3F;

}  // namespace

// A byte with both top bits set holds a count in its low 6 bits, and the value byte follows it.
// Any other byte is a run of 1 of itself. A count of 0 yields nothing and the loop reads on, and a
// count byte with no value after it fails.
bool PcxRunLength::StartRun() {
  while (left_ == 0) {
    if (at_ >= data_.size()) return false;
    const std::uint8_t byte = data_[at_++];
    if ((byte & kCountMark) != kCountMark) {
      value_ = byte;
      left_ = 1;
      return true;
    }
    if (at_ >= data_.size()) return false;
    value_ = data_[at_++];
    left_ = byte & kRunCount;
  }
  return true;
}

bool PcxRunLength::Fill(std::span<std::uint8_t> line) {
  // at_ and left_ persist between calls, so a run cut off at the end of one line resumes in the
  // next Fill.
  for (std::uint8_t& byte : line) {
    if (!StartRun()) return false;
    byte = value_;
    --left_;
  }
  return true;
}

}  // namespace kavrel::pcx
