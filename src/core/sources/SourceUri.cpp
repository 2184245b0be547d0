// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/SourceUri.h"

#include <algorithm>
#include <optional>

#include "base/CaseInsensitiveLess.h"
#include "base/IntegerSyntax.h"

namespace kavrel {
namespace {

constexpr std::string_view kPortPrefix = "COM";

// Adds a double quote at each end and escapes nothing, so a quote inside the text appears as it
// is.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

// Folds only the ASCII letters A to Z, without regard to the locale; every other byte passes
// unchanged.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

// Gives the number after a case-insensitive "COM" when only decimal digits follow: "com3" gives 3,
// while "COM", "COM0", "COM+1" and "COMx" give nothing.
std::optional<std::int32_t> ComPortNumber(std::string_view address) {
  const CaseInsensitiveLess less;
  const std::string_view prefix = address.substr(0, kPortPrefix.size());
  // Equal under the ordering means neither side is less than the other.
  if (less(prefix, kPortPrefix) || less(kPortPrefix, prefix)) return std::nullopt;
  const std::string_view digits = address.substr(kPortPrefix.size());
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::optional<std::int32_t> port = ParseInteger(digits);
  // No port for zero, nor for digits that ParseInteger gives no value for.
  if (!port || *port < 1) return std::nullopt;
  return port;
}

Parity ParityNamed(std::string_view value, std::string_view uri) {
  constexpr std::pair<std::string_view, Parity> kNames[] = {{"none", Parity::None},
                                                            {"odd", Parity::Odd},
                                                            {"even", Parity::Even},
                                                            {"mark", Parity::Mark},
                                                            {"space", Parity::Space}};
  for (const auto& [name, parity] : kNames) {
    // Names match exactly and in lower case only, so "Even" is refused.
    if (value == name) return parity;
  }
  throw SourceUriRefused(uri,
                         "parity " + Quoted(value) + " is none of none, odd, even, mark, space");
}

StopBits StopBitsNamed(std::string_view value, std::string_view uri) {
  if (value == "1") return StopBits::One;
  if (value == "1.5") return StopBits::OneAndAHalf;
  if (value == "2") return StopBits::Two;
  throw SourceUriRefused(uri, "stop " + Quoted(value) + " is none of 1, 1.5, 2");
}

// Turns a value that ParseInteger gives nothing for into a refusal naming the option; each caller
// checks the range itself.
std::int32_t WholeNumber(std::string_view name, std::string_view value, std::string_view uri) {
  const std::optional<std::int32_t> number = ParseInteger(value);
  if (!number) {
    throw SourceUriRefused(uri, std::string(name) + " " + Quoted(value) + " is not a whole number");
  }
  return *number;
}

void ApplySerialOption(CommSettings& comm, const std::string& name, const std::string& value,
                       std::string_view uri) {
  // Each option overwrites only its own field of comm, and the others keep the defaults
  // CommSettings starts with; baud is stored without any range check.
  if (name == "baud") {
    comm.BaudRate = WholeNumber(name, value, uri);
  } else if (name == "parity") {
    comm.Parity = ParityNamed(value, uri);
  } else if (name == "stop") {
    comm.StopBits = StopBitsNamed(value, uri);
  } else if (name == "buffer") {
    comm.BufferKB = WholeNumber(name, value, uri);
    // The refused value is already in comm, but the throw leaves SerialSourceOf and the settings
    // being built are dropped with it.
    if (!IsUsableBufferKB(comm.BufferKB)) {
      throw SourceUriRefused(uri, "buffer " + Quoted(value) + " is not a size in kB from 1 to " +
                                      std::to_string(kLargestBufferKB));
    }
  } else if (name == "activity") {
    comm.ActivityTime = WholeNumber(name, value, uri);
    if (!IsUsableActivityTime(comm.ActivityTime)) {
      throw SourceUriRefused(uri,
                             "activity " + Quoted(value) + " is not a time in ms of 0 or more");
    }
  } else {
    throw SourceUriRefused(uri, "unknown option " + Quoted(name) +
                                    "; serial: takes baud, parity, stop, buffer and activity");
  }
}

// Runs before any option is applied, so "baud=9600+baud=19200" is refused rather than letting the
// later value win. Names compare case-sensitively: "baud" and "BAUD" both pass here, and "BAUD"
// then fails as an unknown option.
void RefuseRepeatedOptions(const SourceUri& parts, std::string_view uri) {
  std::vector<std::string> given;
  for (const auto& option : parts.Options) {
    const std::string& name = option.first;
    if (std::ranges::find(given, name) != given.end()) {
      throw SourceUriRefused(uri, "option " + Quoted(name) + " is given twice");
    }
    given.push_back(name);
  }
}

SerialSourceUri SerialSourceOf(const SourceUri& parts, std::string_view uri) {
  SerialSourceUri source;
  // The COM test comes first, so "COM2" is a port number and "/COM2" a device path; a device path
  // is taken without checking that it exists and leaves Comm.Port at its default.
  if (const std::optional<std::int32_t> port = ComPortNumber(parts.Address)) {
    source.Comm.Port = *port;
  } else if (parts.Address.starts_with('/')) {
    source.Device = parts.Address;
  } else if (parts.Address.empty()) {
    throw SourceUriRefused(uri, "it names no device");
  } else {
    throw SourceUriRefused(uri, Quoted(parts.Address) + " is neither a device path nor a COM port");
  }
  RefuseRepeatedOptions(parts, uri);
  for (const auto& [name, value] : parts.Options) ApplySerialOption(source.Comm, name, value, uri);
  return source;
}

std::vector<ClientRange> ClientRanges(std::string_view value, std::string_view uri) {
  // Splits on commas and parses each piece; the first piece that does not parse throws, and the
  // list being built is dropped.
  std::vector<ClientRange> ranges;
  while (true) {
    const std::size_t comma = value.find(',');
    const std::string_view text = value.substr(0, comma);
    const std::optional<ClientRange> range = ParseClientRange(text);
    if (!range) {
      throw SourceUriRefused(uri, "clients " + Quoted(text) +
                                      " is neither an IPv4 address nor a range such as "
                                      "192.0.2.0/24");
    }
    ranges.push_back(*range);
    // The last piece has no comma after it, which ends the loop and returns every range in the
    // order written.
    if (comma == std::string_view::npos) return ranges;
    value.remove_prefix(comma + 1);
  }
}

void ApplyNetworkOption(NetworkSettings& network, const std::string& name, const std::string& value,
                        std::string_view uri) {
  if (name == "buffer") {
    network.BufferKB = WholeNumber(name, value, uri);
    if (!IsUsableBufferKB(network.BufferKB)) {
      throw SourceUriRefused(uri, "buffer " + Quoted(value) + " is not a size in kB from 1 to " +
                                      std::to_string(kLargestBufferKB));
    }
  } else if (name == "activity") {
    network.ActivityTime = WholeNumber(name, value, uri);
    if (!IsUsableActivityTime(network.ActivityTime)) {
      throw SourceUriRefused(uri,
                             "activity " + Quoted(value) + " is not a time in ms of 0 or more");
    }
  } else if (name == "clients") {
    network.Clients = ClientRanges(value, uri);
  } else if (name == "max") {
    network.MaxConnections = WholeNumber(name, value, uri);
    if (network.MaxConnections < 1 || network.MaxConnections > kLargestMaxConnections) {
      throw SourceUriRefused(uri, "max " + Quoted(value) +
                                      " is not a number of connections from 1 to " +
                                      std::to_string(kLargestMaxConnections));
    }
  } else {
    throw SourceUriRefused(uri, "unknown option " + Quoted(name) +
                                    "; network sources take buffer, activity, clients and max");
  }
}

// "[::1]:9100" or "0.0.0.0:9100" into host and port; the port left out is the protocol's own.
void ApplyHostAndPort(NetworkSettings& network, std::string_view hostPort, std::string_view uri) {
  std::string_view host = hostPort;
  std::string_view port;
  if (hostPort.starts_with('[')) {
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos) throw SourceUriRefused(uri, "its [ has no ]");
    host = hostPort.substr(1, close - 1);
    const std::string_view after = hostPort.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) {
      throw SourceUriRefused(uri, "a port must follow the address after a colon");
    }
    // Nothing after the bracket leaves port empty, and so does a lone colon after it; both take
    // the protocol's default port.
    port = after.empty() ? after : after.substr(1);
  } else if (const std::size_t colon = hostPort.find(':'); colon != std::string_view::npos) {
    host = hostPort.substr(0, colon);
    port = hostPort.substr(colon + 1);
  }
  if (host.empty()) {
    throw SourceUriRefused(uri, "it names no address to listen on, such as 0.0.0.0");
  }
  network.Host = host;
  if (port.empty()) {
    network.Port = network.Protocol == NetworkProtocol::Lpd ? 515 : 9100;
    return;
  }
  // Digits are checked first, so "+80" or " 80" is refused whatever ParseInteger would make of it.
  const bool digits = std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; });
  const std::optional<std::int32_t> number =
      digits ? ParseInteger(port) : std::optional<std::int32_t>();
  if (!number || *number < 1 || *number > 65535) {
    throw SourceUriRefused(uri, "port " + Quoted(port) + " is not a port from 1 to 65535");
  }
  network.Port = static_cast<std::uint16_t>(*number);
}

NetworkSettings NetworkSourceOf(const SourceUri& parts, std::string_view uri) {
  NetworkSettings network;
  // Any scheme other than lpd becomes raw; ParseSourceUri calls this only for socket and lpd.
  network.Protocol = parts.Scheme == "lpd" ? NetworkProtocol::Lpd : NetworkProtocol::Raw;
  std::string_view address = parts.Address;
  if (!address.starts_with("//")) {
    throw SourceUriRefused(uri,
                           "its address must start with //, as in " + parts.Scheme + "://0.0.0.0");
  }
  address.remove_prefix(2);
  const std::size_t slash = address.find('/');
  ApplyHostAndPort(network, address.substr(0, slash), uri);
  if (slash != std::string_view::npos) {
    const std::string_view queue = address.substr(slash + 1);
    // A raw source may end in a slash with nothing after it; an lpd source without a slash keeps
    // Queue as NetworkSettings sets it.
    if (network.Protocol == NetworkProtocol::Raw && !queue.empty()) {
      throw SourceUriRefused(uri, "socket: takes no queue; lpd: does");
    }
    network.Queue = queue;
  }
  RefuseRepeatedOptions(parts, uri);
  for (const auto& [name, value] : parts.Options) ApplyNetworkOption(network, name, value, uri);
  return network;
}

}  // namespace

SourceUriRefused::SourceUriRefused(std::string_view uri, std::string_view problem)
    : KavrelError("Source " + Quoted(uri) + " is not understood: " + std::string(problem)) {}

SourceUri SplitSourceUri(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  const std::size_t firstSlash = uri.find('/');
  // No colon, a colon first, or a slash before the first colon all count as no scheme, so
  // "/dev/ttyUSB0" and ":9100" are both refused here.
  if (colon == 0 || colon == std::string_view::npos || firstSlash < colon) {
    throw SourceUriRefused(uri, "it has no scheme, such as serial:");
  }
  SourceUri parts;
  // Only the scheme is lowered, so "SERIAL:COM1" is served while the address and options keep
  // their case.
  parts.Scheme = LowerCase(uri.substr(0, colon));
  std::string_view rest = uri.substr(colon + 1);
  // Everything up to the first ? is the address; with no ? there are no options.
  const std::size_t question = rest.find('?');
  parts.Address = rest.substr(0, question);
  if (question == std::string_view::npos) return parts;
  rest.remove_prefix(question + 1);
  while (!rest.empty()) {
    // Both "+" and "&" part options, so no value can hold either; empty pieces from "++" or a
    // trailing "&" are skipped.
    const std::size_t end = rest.find_first_of("+&");
    const std::string_view option = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (option.empty()) continue;
    // The name ends at the first =, so "a=b=c" gives the value "b=c", and "=5" gives an empty name
    // that the scheme's parser then refuses as unknown.
    const std::size_t equals = option.find('=');
    if (equals == std::string_view::npos) {
      throw SourceUriRefused(uri, "option " + Quoted(option) + " has no value");
    }
    parts.Options.emplace_back(option.substr(0, equals), option.substr(equals + 1));
  }
  return parts;
}

// Unlike SplitSourceUri it does not look for a slash before the colon and needs nothing after it,
// so "lpd:" alone is true.
bool NamesNetworkSource(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = LowerCase(text.substr(0, colon));
  return scheme == "socket" || scheme == "lpd";
}

SourceAddress ParseSourceUri(std::string_view uri) {
  const SourceUri parts = SplitSourceUri(uri);
  if (parts.Scheme == "serial") return SerialSourceOf(parts, uri);
  if (parts.Scheme == "socket" || parts.Scheme == "lpd") return NetworkSourceOf(parts, uri);
  throw SourceUriRefused(
      uri, "its scheme " + Quoted(parts.Scheme) + " is not served; serial:, socket: and lpd: are");
}

}  // namespace kavrel
