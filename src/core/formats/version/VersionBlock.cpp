// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/version/VersionBlock.h"

#include <algorithm>
#include <stdexcept>

#include "base/LittleEndian.h"

namespace kavrel {
namespace {

// wLength, wValueLength and wType, 16 bits each.
constexpr std::size_t kHeaderSize = 6;
// Real trees are four levels deep; the bound keeps a crafted one from exhausting the stack.
constexpr int kMaxDepth = 8;

// Rounds up to a multiple of four: 13 becomes 16, 16 stays 16.
std::size_t Aligned(std::size_t offset) {
  return (offset + 3) & ~std::size_t{3};
}

// Only ASCII a to z fold; all other units compare exactly.
char16_t FoldAscii(char16_t unit) {
  return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

bool SameKey(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

// Reads the block at `offset`, which must end by `end`; returns its wLength.
std::optional<std::size_t> ParseBlock(std::span<const std::uint8_t> bytes, std::size_t offset,
                                      std::size_t end, int depth, VersionBlock& block) {
  // Header fields that lie beyond bytes also refuse the block.
  if (depth > kMaxDepth) return std::nullopt;
  const auto length = ReadLittleEndian16(bytes, offset);
  const auto valueLength = ReadLittleEndian16(bytes, offset + 2);
  const auto type = ReadLittleEndian16(bytes, offset + 4);
  if (!length || !valueLength || !type) return std::nullopt;
  // wLength must cover its own header and fit inside the parent; blockEnd then bounds every read
  // below.
  if (*length < kHeaderSize || end - offset < *length) return std::nullopt;
  const std::size_t blockEnd = offset + *length;
  // Type and Key are filled before validation ends; on failure Parse discards the partly filled
  // block.
  block.Type = *type;

  std::size_t position = offset + kHeaderSize;
  for (;;) {
    if (blockEnd - position < 2) return std::nullopt;
    const auto unit = static_cast<char16_t>(*ReadLittleEndian16(bytes, position));
    position += 2;
    if (unit == 0) break;
    block.Key.push_back(unit);
  }

  // wValueLength counts characters for text and bytes otherwise; writers that counted bytes
  // for text overshoot, so a text value is cut at the block's end instead of refused.
  std::size_t valueSize =
      *type == VersionBlock::kText ? std::size_t{*valueLength} * 2 : std::size_t{*valueLength};
  // Clamped so that a key ending at the block's edge leaves an empty value instead of a position
  // past blockEnd.
  position = std::min(Aligned(position), blockEnd);
  // Example: a text value with wValueLength 5 asks for ten bytes; with six bytes left it keeps
  // six.
  if (*type == VersionBlock::kText) valueSize = std::min(valueSize, blockEnd - position);
  if (blockEnd - position < valueSize) return std::nullopt;
  const auto value = bytes.subspan(position, valueSize);
  block.Value.assign(value.begin(), value.end());
  position = Aligned(position + valueSize);

  // Fewer than six bytes left can only be trailing padding.
  while (position < blockEnd && blockEnd - position >= kHeaderSize) {
    // A zero wLength can only be padding; reading on would never advance.
    if (*ReadLittleEndian16(bytes, position) == 0) break;
    VersionBlock child;
    const auto childLength = ParseBlock(bytes, position, blockEnd, depth + 1, child);
    if (!childLength) return std::nullopt;
    block.Children.push_back(std::move(child));
    position = Aligned(position + *childLength);
  }
  // The caller advances by the declared wLength, aligned, not by the bytes actually parsed.
  return *length;
}

void PadToBoundary(std::vector<std::uint8_t>& bytes) {
  while (bytes.size() % 4 != 0) bytes.push_back(0);
}

// Fills a slot reserved earlier; 16-bit fields cap a block at 0xFFFF bytes.
void PutLittleEndian16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t value) {
  if (value > 0xFFFF) throw std::length_error("version block larger than 64 KiB");
  bytes[offset] = static_cast<std::uint8_t>(value);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The block's start is on a 32-bit boundary of `bytes`, so alignment within the block is
// alignment within the whole.
void AppendBlock(std::vector<std::uint8_t>& bytes, const VersionBlock& block) {
  // wLength and wValueLength start as zero and are filled in at the end. Example: key u"A" with
  // text "x" gives a 6-byte header plus a 4-byte key, 10 bytes padded to 12, plus a 4-byte value,
  // so wLength is 16 and wValueLength 2.
  const std::size_t start = bytes.size();
  AppendLittleEndian16(bytes, 0);
  AppendLittleEndian16(bytes, 0);
  AppendLittleEndian16(bytes, block.Type);
  for (const char16_t unit : block.Key) AppendLittleEndian16(bytes, unit);
  AppendLittleEndian16(bytes, 0);
  // Padding goes before the value and before each child, never after the last part, so wLength
  // leaves out trailing padding.
  PadToBoundary(bytes);
  bytes.insert(bytes.end(), block.Value.begin(), block.Value.end());
  for (const VersionBlock& child : block.Children) {
    PadToBoundary(bytes);
    AppendBlock(bytes, child);
  }
  const std::size_t valueLength =
      block.Type == VersionBlock::kText ? block.Value.size() / 2 : block.Value.size();
  PutLittleEndian16(bytes, start, bytes.size() - start);
  PutLittleEndian16(bytes, start + 2, valueLength);
}

}  // namespace

// The terminating NUL is part of Value, so wValueLength later counts it too.
VersionBlock VersionBlock::MakeText(std::u16string key, std::u16string_view text) {
  VersionBlock block{std::move(key), kText, {}, {}};
  for (const char16_t unit : text) AppendLittleEndian16(block.Value, unit);
  AppendLittleEndian16(block.Value, 0);
  return block;
}

VersionBlock VersionBlock::MakeBinary(std::u16string key, std::vector<std::uint8_t> value) {
  return VersionBlock{std::move(key), kBinary, std::move(value), {}};
}

VersionBlock VersionBlock::MakeParent(std::u16string key, std::uint16_t type,
                                      std::vector<VersionBlock> children) {
  return VersionBlock{std::move(key), type, {}, std::move(children)};
}

std::optional<VersionBlock> VersionBlock::Parse(std::span<const std::uint8_t> bytes) {
  VersionBlock root;
  // The root must start at byte 0; bytes past its wLength are ignored.
  if (!ParseBlock(bytes, 0, bytes.size(), 0, root)) return std::nullopt;
  return root;
}

std::vector<std::uint8_t> VersionBlock::Bytes() const {
  std::vector<std::uint8_t> bytes;
  AppendBlock(bytes, *this);
  return bytes;
}

// Empty segments from leading, doubled or trailing backslashes are skipped, and each step takes
// the first child whose key matches ignoring ASCII case. An empty path gives this block, and any
// missing step gives nullptr.
const VersionBlock* VersionBlock::Find(std::u16string_view path) const {
  const VersionBlock* block = this;
  while (!path.empty()) {
    const std::size_t separator = path.find(u'\\');
    const std::u16string_view key = path.substr(0, separator);
    path =
        separator == std::u16string_view::npos ? std::u16string_view{} : path.substr(separator + 1);
    if (key.empty()) continue;
    const auto child = std::find_if(block->Children.begin(), block->Children.end(),
                                    [key](const VersionBlock& c) { return SameKey(c.Key, key); });
    if (child == block->Children.end()) return nullptr;
    block = &*child;
  }
  return block;
}

std::u16string VersionBlock::Text() const {
  std::u16string text;
  // Reads units up to the first NUL or the end; a final odd byte is ignored.
  for (std::size_t offset = 0; offset + 1 < Value.size(); offset += 2) {
    const auto unit = static_cast<char16_t>(*ReadLittleEndian16(Value, offset));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace kavrel
