// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "base/KavrelError.h"

namespace kavrel {

// A failed system call, carrying its errno value.
class SystemError : public KavrelError {
 public:
  explicit SystemError(int code);
  // A failure reported by a library in its own codes and words rather than errno.
  SystemError(int code, const std::string& systemText);

  int Code() const { return code_; }
  // The system's own words for the failure.
  const std::string& Reason() const { return reason_; }

 private:
  int code_;
  std::string reason_;
};

}  // namespace kavrel
