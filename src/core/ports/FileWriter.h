// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <system_error>

namespace kavrel {

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Creates or replaces the file with exactly these bytes. On failure nothing of the new
  // file remains and a file that was there is untouched.
  virtual std::error_code WriteWhole(const std::string& path,
                                     std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace kavrel
