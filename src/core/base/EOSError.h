// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "base/KavrelException.h"

namespace kavrel {

// A failed system call, carrying its errno value.
class EOSError : public KavrelException {
 public:
  explicit EOSError(int code);
  // A failure reported by a library in its own codes and words rather than errno.
  EOSError(int code, const std::string& systemText);

  int Code() const { return code_; }

  // The last error of the calling thread (errno).
  static EOSError FromLastError();

 private:
  int code_;
};

}  // namespace kavrel
