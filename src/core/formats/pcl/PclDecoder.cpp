// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/PclDecoder.h"

#include <algorithm>
#include <string_view>

#include "base/KavrelError.h"
#include "formats/pcl/EscapeReader.h"
#include "formats/pcl/PclInterpreter.h"

namespace kavrel::pcl {
namespace {

// The universal exit sequence is skipped each time it appears ahead of the job, however often it
// repeats.
constexpr std::string_view kUniversalExit = "\x1B%-12345X";
constexpr std::string_view kPjl = "@PJL";

// A span shorter than the prefix fails at once, so std::equal never reads past its end.
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// What comes after the universal exits, the PJL lines and the blank lines before the job.
std::span<const std::uint8_t> AfterJobControl(std::span<const std::uint8_t> bytes) {
  for (;;) {
    if (StartsWith(bytes, kUniversalExit)) {
      bytes = bytes.subspan(kUniversalExit.size());
    } else if (StartsWith(bytes, kPjl)) {
      // Stops at the newline rather than past it, so the blank-line branch consumes it on the next
      // pass; a PJL line with no newline leaves an empty span.
      const auto end = std::ranges::find(bytes, '\n');
      bytes = bytes.subspan(static_cast<std::size_t>(end - bytes.begin()));
    } else if (!bytes.empty() && (bytes[0] == '\r' || bytes[0] == '\n')) {
      bytes = bytes.subspan(1);
    } else {
      return bytes;
    }
  }
}

// Only ESC E, ESC * or ESC & count as the start of PCL, and a job shorter than two bytes is
// refused.
bool StartsWithEscape(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1B &&
         (bytes[1] == 'E' || bytes[1] == '*' || bytes[1] == '&');
}

// Scans the whole job. A reader error ends the scan with false, unless a raster transfer was found
// before it.
bool HasRasterTransfer(std::span<const std::uint8_t> bytes) {
  EscapeReader reader(bytes);
  try {
    while (const auto command = reader.Next()) {
      if (command->Is('*', 'b', 'W') || command->Is('*', 'b', 'V')) return true;
    }
  } catch (const KavrelError&) {
  }
  return false;
}

}  // namespace

bool IsPcl(std::span<const std::uint8_t> bytes) {
  const auto job = AfterJobControl(bytes);
  return StartsWithEscape(job) && HasRasterTransfer(job);
}

// Unlike IsPcl, reader errors reach the caller here. Reading stops once Take reports that the page
// with raster graphics has ended, and Render throws if no group was ever covered.
bmp::Bitmap DecodePcl(std::span<const std::uint8_t> bytes) {
  EscapeReader reader(bytes);
  PclInterpreter interpreter;
  while (const auto command = reader.Next()) {
    if (!interpreter.Take(*command)) break;
  }
  return interpreter.Page().Render();
}

}  // namespace kavrel::pcl
