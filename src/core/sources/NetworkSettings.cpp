// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/NetworkSettings.h"

namespace kavrel {

std::string NetworkSourceName(const NetworkSettings& settings) {
  const bool lpd = settings.Protocol == NetworkProtocol::Lpd;
  const bool ipv6 = settings.Host.find(':') != std::string::npos;
  // Appended piece by piece: GCC 12 at -O3 mistakes a literal joined to a temporary for an
  // overlapping copy.
  std::string name = lpd ? "lpd://" : "socket://";
  if (ipv6) name.append(1, '[');
  name.append(settings.Host);
  if (ipv6) name.append(1, ']');
  name.append(1, ':').append(std::to_string(settings.Port));
  if (lpd && !settings.Queue.empty()) name.append(1, '/').append(settings.Queue);
  return name;
}

}  // namespace kavrel
