// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/RowCompression.h"

#include <algorithm>
#include <cstddef>

namespace kavrel::pcl {
namespace {

// Reads a compressed stream byte by byte; past its end every read gives 0 and Done() holds.
class DataCursor {
 public:
  explicit DataCursor(std::span<const std::uint8_t> data) : data_(data) {}

  bool Done() const { return at_ >= data_.size(); }
  std::uint8_t Byte() { return Done() ? 0 : data_[at_++]; }
  std::span<const std::uint8_t> Bytes(std::size_t count) {
    // Returns fewer than count bytes when the data runs out, and none past its end.
    const std::size_t available = std::min(count, data_.size() - at_);
    const auto bytes = data_.subspan(at_, available);
    at_ += available;
    return bytes;
  }
  // A field at its largest value goes on in the bytes that follow, each added, until one
  // below 255.
  std::size_t Extended(std::size_t field, std::size_t largest) {
    if (field != largest) return field;
    for (std::uint8_t more = 255; more == 255 && !Done();) {
      more = Byte();
      field += more;
    }
    return field;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

// Reads pairs of count minus one and a byte: 0x03 0xAA puts four 0xAA. A lone final count byte is
// ignored.
void RunLength(DataCursor data, SeedRow& row) {
  row.Clear();
  for (std::size_t at = 0; !data.Done();) {
    const std::size_t count = std::size_t{data.Byte()} + 1;
    if (data.Done()) break;
    row.Put(at, data.Byte(), count);
    at += count;
  }
}

// A control from 0 to 127 copies control + 1 literal bytes. From -1 to -127 it repeats the next
// byte 1 - control times, so -2 gives 3 copies. -128 does nothing.
void PackBits(DataCursor data, SeedRow& row) {
  row.Clear();
  for (std::size_t at = 0; !data.Done();) {
    const auto control = static_cast<std::int8_t>(data.Byte());
    if (control >= 0) {
      const auto literal = data.Bytes(static_cast<std::size_t>(control) + 1);
      row.Put(at, literal);
      at += literal.size();
    } else if (control != -128 && !data.Done()) {
      const auto count = static_cast<std::size_t>(1 - control);
      row.Put(at, data.Byte(), count);
      at += count;
    }
  }
}

// Keeps the seed. The top three bits give the byte count minus one (1 to 8); the low five give the
// offset from the end of the last replacement, extended at 31.
void DeltaRow(DataCursor data, SeedRow& row) {
  for (std::size_t at = 0; !data.Done();) {
    const std::uint8_t command = data.Byte();
    at += data.Extended(command & 0x1Fu, 31);
    const auto replacement = data.Bytes(static_cast<std::size_t>(command >> 5) + 1);
    row.Put(at, replacement);
    at += replacement.size();
  }
}

// With the top bit clear, a 4-bit offset and a 3-bit count minus one precede literal bytes. With
// it set, a 2-bit offset and a 5-bit count minus two precede one repeated byte. Offset extension
// bytes come before count extension bytes.
void ReplacementDeltaRow(DataCursor data, SeedRow& row) {
  for (std::size_t at = 0; !data.Done();) {
    const std::uint8_t command = data.Byte();
    if ((command & 0x80) == 0) {
      at += data.Extended((command >> 3) & 0x0Fu, 15);
      const auto replacement = data.Bytes(data.Extended(command & 0x07u, 7) + 1);
      row.Put(at, replacement);
      at += replacement.size();
    } else {
      at += data.Extended((command >> 5) & 0x03u, 3);
      const std::size_t count = data.Extended(command & 0x1Fu, 31) + 2;
      if (data.Done()) break;
      row.Put(at, data.Byte(), count);
      at += count;
    }
  }
}

}  // namespace

bool IsSupportedCompression(std::int64_t mode) {
  return mode == 0 || mode == 1 || mode == 2 || mode == 3 || mode == 9;
}

void DecompressRow(std::int64_t mode, std::span<const std::uint8_t> data, SeedRow& row) {
  switch (mode) {
    case 0:
      row.Clear();
      row.Put(0, data);
      break;
    case 1:
      RunLength(DataCursor(data), row);
      break;
    case 2:
      PackBits(DataCursor(data), row);
      break;
    case 3:
      DeltaRow(DataCursor(data), row);
      break;
    // Transfer rejects other modes first, so this case serves mode 9.
    default:
      ReplacementDeltaRow(DataCursor(data), row);
      break;
  }
}

}  // namespace kavrel::pcl
