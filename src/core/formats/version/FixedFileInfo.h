// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kavrel {

// VS_FIXEDFILEINFO: thirteen 32-bit fields, the value of a version block's root.
struct FixedFileInfo {
  static constexpr std::uint32_t kSignature = 0xFEEF04BD;
  static constexpr std::size_t kSize = 52;

  std::uint32_t Signature = kSignature;
  std::uint32_t StrucVersion = 0x00010000;
  std::uint32_t FileVersionMS = 0;
  std::uint32_t FileVersionLS = 0;
  std::uint32_t ProductVersionMS = 0;
  std::uint32_t ProductVersionLS = 0;
  std::uint32_t FileFlagsMask = 0;
  std::uint32_t FileFlags = 0;
  std::uint32_t FileOS = 0;
  std::uint32_t FileType = 0;
  std::uint32_t FileSubtype = 0;
  std::uint32_t FileDateMS = 0;
  std::uint32_t FileDateLS = 0;

  // Nothing when the value is shorter than the record. The signature is not checked:
  // the system's own reader does not check it either.
  static std::optional<FixedFileInfo> Read(std::span<const std::uint8_t> value);
  std::vector<std::uint8_t> Bytes() const;
};

}  // namespace kavrel
