// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/version/FixedFileInfo.h"

#include <array>

#include "base/LittleEndian.h"

namespace kavrel {
namespace {

// The stored order of the fields.
constexpr std::array kFields = {
    &FixedFileInfo::Signature,        &FixedFileInfo::StrucVersion,
    &FixedFileInfo::FileVersionMS,    &FixedFileInfo::FileVersionLS,
    &FixedFileInfo::ProductVersionMS, &FixedFileInfo::ProductVersionLS,
    &FixedFileInfo::FileFlagsMask,    &FixedFileInfo::FileFlags,
    &FixedFileInfo::FileOS,           &FixedFileInfo::FileType,
    &FixedFileInfo::FileSubtype,      &FixedFileInfo::FileDateMS,
    &FixedFileInfo::FileDateLS,
};
// Ties the thirteen members to kSize: 13 × 4 = 52 bytes.
static_assert(kFields.size() * 4 == FixedFileInfo::kSize);

}  // namespace

std::optional<FixedFileInfo> FixedFileInfo::Read(std::span<const std::uint8_t> value) {
  // With at least kSize bytes, every read at offsets 0 to 48 succeeds, so each dereference below
  // has a value; bytes past 52 are ignored.
  if (value.size() < kSize) return std::nullopt;
  FixedFileInfo info;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    info.*kFields[i] = *ReadLittleEndian32(value, i * 4);
  }
  return info;
}

std::vector<std::uint8_t> FixedFileInfo::Bytes() const {
  std::vector<std::uint8_t> bytes;
  // Writes the 52 bytes in the order Read takes them, so Read(info.Bytes()) gives info back.
  for (const auto field : kFields) AppendLittleEndian32(bytes, this->*field);
  return bytes;
}

}  // namespace kavrel
