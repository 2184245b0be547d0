// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "SerialDevicePath.h"

namespace kavrel {

std::string SerialDevicePath(std::int32_t port) {
  return "/dev/ttyS" + std::to_string(std::int64_t{port} - 1);
}

}  // namespace kavrel
