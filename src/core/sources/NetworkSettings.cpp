// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/NetworkSettings.h"

namespace kavrel {

std::string NetworkSourceName(const NetworkSettings& settings) {
  const bool lpd = settings.Protocol == NetworkProtocol::Lpd;
  const bool ipv6 = settings.Host.find(':') != std::string::npos;
  std::string name = lpd ? "lpd://" : "socket://";
  name += ipv6 ? "[" + settings.Host + "]" : settings.Host;
  name += ":" + std::to_string(settings.Port);
  if (lpd && !settings.Queue.empty()) name += "/" + settings.Queue;
  return name;
}

}  // namespace kavrel
