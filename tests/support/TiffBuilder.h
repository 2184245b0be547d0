// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kavrel::testing {

// One directory entry of SHORT (3) or LONG (4) values.
struct TiffEntry {
  std::uint16_t tag;
  std::uint16_t type;
  std::vector<std::uint32_t> values;
};

// A classic TIFF file laid out by hand: the header, the pixels from offset 8, then the one
// directory, then the values too long for their entries. Entries are written in the order
// given, which the format wants sorted.
inline std::vector<std::uint8_t> BuildTiff(bool bigEndian, const std::vector<TiffEntry>& entries,
                                           const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> bytes;
  const auto put = [&](std::size_t at, std::uint32_t value, std::size_t size) {
    if (bytes.size() < at + size) bytes.resize(at + size);
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t shift = 8 * (bigEndian ? size - 1 - i : i);
      bytes[at + i] = static_cast<std::uint8_t>(value >> shift);
    }
  };
  bytes = {bigEndian ? std::uint8_t{'M'} : std::uint8_t{'I'},
           bigEndian ? std::uint8_t{'M'} : std::uint8_t{'I'}};
  put(2, 42, 2);
  const std::size_t directory = 8 + pixels.size() + pixels.size() % 2;
  put(4, static_cast<std::uint32_t>(directory), 4);
  std::copy(pixels.begin(), pixels.end(), std::back_inserter(bytes));
  put(directory, static_cast<std::uint32_t>(entries.size()), 2);
  std::size_t extra = directory + 2 + 12 * entries.size() + 4;
  put(extra - 4, 0, 4);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TiffEntry& entry = entries[i];
    const std::size_t at = directory + 2 + 12 * i;
    const std::size_t size = entry.type == 3 ? 2 : 4;
    put(at, entry.tag, 2);
    put(at + 2, entry.type, 2);
    put(at + 4, static_cast<std::uint32_t>(entry.values.size()), 4);
    std::size_t valueAt = at + 8;
    if (entry.values.size() * size > 4) {
      put(at + 8, static_cast<std::uint32_t>(extra), 4);
      valueAt = extra;
      extra += entry.values.size() * size;
    }
    for (const std::uint32_t value : entry.values) {
      put(valueAt, value, size);
      valueAt += size;
    }
  }
  return bytes;
}

// A 16 x 2 black and white picture, white is zero, one strip: each change to the entries
// makes a hostile variant.
inline std::vector<TiffEntry> BilevelEntries() {
  return {{256, 3, {16}}, {257, 3, {2}}, {258, 3, {1}}, {259, 3, {1}}, {262, 3, {0}},
          {273, 4, {8}},  {277, 3, {1}}, {278, 3, {2}}, {279, 4, {4}}};
}

inline const std::vector<std::uint8_t> kBilevelPixels{0xF0, 0x0F, 0x81, 0x18};

}  // namespace kavrel::testing
