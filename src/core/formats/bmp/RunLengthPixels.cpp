// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/bmp/RunLengthPixels.h"

namespace kavrel::bmp {
namespace {

enum Escape : std::uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

// Where the next pixel goes, counted from the bitmap's bottom-left corner as the data does.
class RunCursor {
 public:
  explicit RunCursor(Bitmap& bitmap) : bitmap_(bitmap) {}

  bool Inside() const { return y_ < static_cast<std::uint64_t>(bitmap_.Height()); }
  void Put(std::uint32_t index) {
    if (x_ < static_cast<std::uint64_t>(bitmap_.Width()) && Inside()) {
      bitmap_.SetPixelValue(static_cast<std::int32_t>(x_),
                            bitmap_.Height() - 1 - static_cast<std::int32_t>(y_), index);
    }
    ++x_;
  }
  void NextLine() {
    x_ = 0;
    ++y_;
  }
  void Move(std::uint8_t right, std::uint8_t up) {
    x_ += right;
    y_ += up;
  }

 private:
  Bitmap& bitmap_;
  std::uint64_t x_ = 0;
  std::uint64_t y_ = 0;
};

// The index'th pixel of packed pixels; four-bit pixels sit high nibble first.
std::uint32_t PackedIndex(std::uint8_t byte, std::size_t position, bool fourBit) {
  if (!fourBit) return byte;
  return position % 2 == 0 ? std::uint32_t{byte} >> 4 : std::uint32_t{byte} & 0x0Fu;
}

}  // namespace

void ExpandRunLengthPixels(std::span<const std::uint8_t> data, Bitmap& bitmap) {
  const bool fourBit = bitmap.BitCount() == 4;
  RunCursor cursor(bitmap);
  std::size_t at = 0;
  while (cursor.Inside() && data.size() - at >= 2) {
    const std::uint8_t count = data[at];
    const std::uint8_t code = data[at + 1];
    at += 2;
    if (count > 0) {
      for (std::size_t i = 0; i < count; ++i) cursor.Put(PackedIndex(code, i, fourBit));
    } else if (code == kEndOfLine) {
      cursor.NextLine();
    } else if (code == kEndOfBitmap) {
      return;
    } else if (code == kDelta) {
      if (data.size() - at < 2) return;
      cursor.Move(data[at], data[at + 1]);
      at += 2;
    } else {
      // An absolute run of `code` pixels, its bytes padded to a 16-bit boundary.
      const std::size_t bytes = fourBit ? (code + 1u) / 2 : code;
      for (std::size_t i = 0; i < code; ++i) {
        const std::size_t byteAt = at + (fourBit ? i / 2 : i);
        if (byteAt >= data.size()) return;
        cursor.Put(PackedIndex(data[byteAt], i, fourBit));
      }
      at += bytes + bytes % 2;
      if (at > data.size()) return;
    }
  }
}

}  // namespace kavrel::bmp
