// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/files/NotRegularFile.h"

#include <string>

namespace kavrel {
namespace {

class TargetFileCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "target file"; }
  std::string message(int) const override { return "Not a regular file"; }
};

}  // namespace

std::error_code NotRegularFile() {
  // One function-local static gives every returned code the same category object, and
  // std::error_code equality compares category identity, so two results of NotRegularFile() always
  // compare equal.
  static const TargetFileCategory category;
  return {1, category};
}

}  // namespace kavrel
