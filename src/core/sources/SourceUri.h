// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/KavrelError.h"
#include "sources/CommSettings.h"
#include "sources/NetworkSettings.h"

namespace kavrel {

// A source URI that cannot be served; the message names the source and what is wrong with it.
class SourceUriRefused : public KavrelError {
 public:
  SourceUriRefused(std::string_view uri, std::string_view problem);
};

// Any source URI, in the form print administrators know from CUPS backends:
// "scheme:address?name=value+name=value", the options parted by "+" or "&".
struct SourceUri {
  // In lower case.
  std::string Scheme;
  std::string Address;
  // In the order written.
  std::vector<std::pair<std::string, std::string>> Options;
};

// Throws SourceUriRefused when there is no scheme or an option has no value.
SourceUri SplitSourceUri(std::string_view uri);

// A serial line: "serial:/dev/ttyUSB0?baud=19200+parity=even+stop=2+buffer=400+activity=800",
// or "serial:COM2" for the device the settings put behind COM2. An option left out takes the
// Comms Setup default.
struct SerialSourceUri {
  // Empty for a COM port.
  std::string Device;
  // Comm.Port is the COM port's number; for a device it keeps its default.
  CommSettings Comm;

  friend bool operator==(const SerialSourceUri&, const SerialSourceUri&) = default;
};

// A listener for instruments that print over the network, as CUPS names the printer they
// think they print to: "socket://0.0.0.0:9100" (raw) or "lpd://0.0.0.0:515/QUEUE", with the
// options buffer (kB), activity (ms), clients (addresses and CIDR ranges, parted by commas) and
// max (connections at once). The port left out is the protocol's own, 9100 or 515.
using SourceAddress = std::variant<SerialSourceUri, NetworkSettings>;

// True when the text's scheme is that of a network source, socket: or lpd:, whether or not the
// rest is understood: a device field holding it means the network.
bool NamesNetworkSource(std::string_view text);

// The source a URI names. Any other scheme, an unknown option or a value that cannot be used
// throws SourceUriRefused. A baud rate is any whole number: the device decides which it takes.
SourceAddress ParseSourceUri(std::string_view uri);

}  // namespace kavrel
