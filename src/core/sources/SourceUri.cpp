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

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

std::optional<std::int32_t> ComPortNumber(std::string_view address) {
  const CaseInsensitiveLess less;
  const std::string_view prefix = address.substr(0, kPortPrefix.size());
  if (less(prefix, kPortPrefix) || less(kPortPrefix, prefix)) return std::nullopt;
  const std::string_view digits = address.substr(kPortPrefix.size());
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::optional<std::int32_t> port = ParseInteger(digits);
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

std::int32_t WholeNumber(std::string_view name, std::string_view value, std::string_view uri) {
  const std::optional<std::int32_t> number = ParseInteger(value);
  if (!number) {
    throw SourceUriRefused(uri, std::string(name) + " " + Quoted(value) + " is not a whole number");
  }
  return *number;
}

void ApplySerialOption(CommSettings& comm, const std::string& name, const std::string& value,
                       std::string_view uri) {
  if (name == "baud") {
    comm.BaudRate = WholeNumber(name, value, uri);
  } else if (name == "parity") {
    comm.Parity = ParityNamed(value, uri);
  } else if (name == "stop") {
    comm.StopBits = StopBitsNamed(value, uri);
  } else if (name == "buffer") {
    comm.BufferKB = WholeNumber(name, value, uri);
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

SerialSourceUri SerialSourceOf(const SourceUri& parts, std::string_view uri) {
  SerialSourceUri source;
  if (const std::optional<std::int32_t> port = ComPortNumber(parts.Address)) {
    source.Comm.Port = *port;
  } else if (parts.Address.starts_with('/')) {
    source.Device = parts.Address;
  } else if (parts.Address.empty()) {
    throw SourceUriRefused(uri, "it names no device");
  } else {
    throw SourceUriRefused(uri, Quoted(parts.Address) + " is neither a device path nor a COM port");
  }
  std::vector<std::string> given;
  for (const auto& [name, value] : parts.Options) {
    if (std::ranges::find(given, name) != given.end()) {
      throw SourceUriRefused(uri, "option " + Quoted(name) + " is given twice");
    }
    given.push_back(name);
    ApplySerialOption(source.Comm, name, value, uri);
  }
  return source;
}

}  // namespace

SourceUriRefused::SourceUriRefused(std::string_view uri, std::string_view problem)
    : KavrelError("Source " + Quoted(uri) + " is not understood: " + std::string(problem)) {}

SourceUri SplitSourceUri(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  const std::size_t firstSlash = uri.find('/');
  if (colon == 0 || colon == std::string_view::npos || firstSlash < colon) {
    throw SourceUriRefused(uri, "it has no scheme, such as serial:");
  }
  SourceUri parts;
  parts.Scheme = LowerCase(uri.substr(0, colon));
  std::string_view rest = uri.substr(colon + 1);
  const std::size_t question = rest.find('?');
  parts.Address = rest.substr(0, question);
  if (question == std::string_view::npos) return parts;
  rest.remove_prefix(question + 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("+&");
    const std::string_view option = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (option.empty()) continue;
    const std::size_t equals = option.find('=');
    if (equals == std::string_view::npos) {
      throw SourceUriRefused(uri, "option " + Quoted(option) + " has no value");
    }
    parts.Options.emplace_back(option.substr(0, equals), option.substr(equals + 1));
  }
  return parts;
}

SerialSourceUri ParseSourceUri(std::string_view uri) {
  const SourceUri parts = SplitSourceUri(uri);
  if (parts.Scheme == "serial") return SerialSourceOf(parts, uri);
  throw SourceUriRefused(uri,
                         "its scheme " + Quoted(parts.Scheme) + " is not served; only serial: is");
}

}  // namespace kavrel
