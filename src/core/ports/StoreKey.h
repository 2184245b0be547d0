// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/regedit4/RegistryType.h"

namespace kavrel {

// What a query found. The query succeeded when the value exists and Size is no larger than
// the buffer; the buffer then holds the whole value, and otherwise its leading bytes.
struct ValueQuery {
  bool Exists = false;
  RegistryType Type = REG_NONE;
  std::size_t Size = 0;
};

// A key held open for one operation of the settings store; closed when destroyed.
class StoreKey {
 public:
  virtual ~StoreKey() = default;

  // Never writes beyond the buffer.
  virtual ValueQuery QueryValue(std::string_view name, std::span<std::uint8_t> buffer) = 0;
  // A value that cannot be set leaves the store as it was.
  virtual void SetValue(std::string_view name, RegistryType type,
                        std::span<const std::uint8_t> bytes) = 0;
  // A value that is not there is no fault; one that cannot be deleted stays.
  virtual void DeleteValue(std::string_view name) = 0;
};

}  // namespace kavrel
