// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "LineParameters.h"

#include "CommSettings.h"

namespace kavrel {

LineParameters LineParametersOf(const CommSettings& settings) {
  return {settings.BaudRate, static_cast<std::uint8_t>(settings.Parity & 0xFF),
          static_cast<std::uint8_t>(settings.StopBits & 0xFF)};
}

}  // namespace kavrel
