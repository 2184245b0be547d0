// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sources/ClientRange.h"

namespace kavrel {

enum class NetworkProtocol { Raw, Lpd };

// An instrument's print job may be a whole screen in colour: far more than a serial line's
// default buffer.
inline constexpr std::int32_t kNetworkBufferKB = 40960;
// A raw job normally ends when the peer closes; the quiet time only ends one that never does,
// so it is long enough for an instrument that renders before it sends.
inline constexpr std::int32_t kNetworkActivityMs = 5000;
inline constexpr std::int32_t kNetworkMaxConnections = 16;
inline constexpr std::int32_t kLargestMaxConnections = 1024;

// Where a network source listens and the limits it keeps.
struct NetworkSettings {
  NetworkProtocol Protocol = NetworkProtocol::Raw;
  // The listening address, as written: "0.0.0.0", "127.0.0.1", "::".
  std::string Host;
  std::uint16_t Port = 0;
  // LPD: the one queue served; empty serves any.
  std::string Queue;
  // The largest job accepted.
  std::int32_t BufferKB = kNetworkBufferKB;
  std::int32_t ActivityTime = kNetworkActivityMs;
  // Empty lets any peer connect.
  std::vector<ClientRange> Clients;
  std::int32_t MaxConnections = kNetworkMaxConnections;

  friend bool operator==(const NetworkSettings&, const NetworkSettings&) = default;
};

// "socket://0.0.0.0:9100", "lpd://0.0.0.0:515/QUEUE": the source as users and messages name it.
std::string NetworkSourceName(const NetworkSettings& settings);

}  // namespace kavrel
