// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/SerialLock.h"

#include <algorithm>

#include "base/IntegerSyntax.h"

namespace kavrel {
namespace {

// With no newline the whole of rest is the line and rest becomes empty, so a further call gives an
// empty line.
std::string_view LineAt(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

}  // namespace

std::optional<SerialLockHolder> ReadSerialLock(std::string_view contents) {
  const std::string_view pid = LineAt(contents);
  const std::size_t digits = pid.find_first_not_of(' ');
  // After leading blanks only digits may follow, so an all-blank line, a trailing blank or a
  // carriage return means no holder.
  if (digits == std::string_view::npos ||
      !std::ranges::all_of(pid.substr(digits), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> number = ParseInteger64(pid);
  if (!number || *number <= 0) return std::nullopt;
  return SerialLockHolder{*number, std::string(LineAt(contents))};
}

std::string SerialLockName(std::string_view devicePath) {
  constexpr std::string_view kDevices = "/dev/";
  // For /dev/pts/3 the prefix goes and the slash left becomes an underscore, giving LCK..pts_3; a
  // path outside /dev keeps its leading slash, so /tmp/x gives LCK.._tmp_x.
  if (devicePath.starts_with(kDevices)) devicePath.remove_prefix(kDevices.size());
  std::string name(devicePath);
  std::ranges::replace(name, '/', '_');
  return "LCK.." + name;
}

}  // namespace kavrel
