// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrel {

// IPv4 peers allowed to connect: one address, or a CIDR range such as "192.0.2.0/24".
struct ClientRange {
  std::uint32_t Network = 0;
  int PrefixLength = 32;

  friend bool operator==(const ClientRange&, const ClientRange&) = default;
};

// A dotted-quad IPv4 address, each part 0 to 255 in decimal.
std::optional<std::uint32_t> ParseIpv4Address(std::string_view text);
// "a.b.c.d" or "a.b.c.d/n", n from 0 to 32; the host bits are ignored.
std::optional<ClientRange> ParseClientRange(std::string_view text);
// A peer's address as the network names it; one that is not IPv4 is in no range.
bool RangeHolds(const ClientRange& range, std::string_view address);

}  // namespace kavrel
