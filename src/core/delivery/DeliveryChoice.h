// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kavrel {

// The longest path Linux opens, in bytes: the longest target kept and stored.
inline constexpr std::size_t kLongestTargetFile = 4095;

enum Destination : std::uint8_t { DestDisk = 0, DestClipboard = 1, DestPrinter = 2 };

struct PrinterChoice {
  std::string PrinterName;
  // 0 means that no printer is chosen.
  std::int32_t Pages = 0;

  friend bool operator==(const PrinterChoice&, const PrinterChoice&) = default;
};

// Where the next hardcopy goes, as the main window shows it and the settings keep it.
struct DeliveryChoice {
  std::uint8_t Destination = DestDisk;
  // A file-name part holding "##" names a numbered series.
  std::string TargetFile = "TekTemp.BMP";
  PrinterChoice Printer;

  friend bool operator==(const DeliveryChoice&, const DeliveryChoice&) = default;
};

// The printer destination needs a chosen printer; without one, hardcopies go to disk.
std::uint8_t DestinationInForce(const DeliveryChoice& choice);

}  // namespace kavrel
