// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kavrel {

// The longest path Linux opens, in bytes: the longest target kept and stored.
inline constexpr std::size_t kLongestTargetFile = 4095;

enum class Destination : std::uint8_t { Disk = 0, Clipboard = 1, Printer = 2 };

struct PrinterChoice {
  std::string Name;
  std::int32_t Copies = 1;

  friend bool operator==(const PrinterChoice&, const PrinterChoice&) = default;
};

// Where the next hardcopy goes, as the main window shows it and the settings keep it.
struct DeliveryChoice {
  kavrel::Destination Destination = Destination::Disk;
  // A file-name part holding "##" names a numbered series.
  std::string TargetFile = "TekTemp.BMP";
  // Empty while no printer is chosen.
  std::optional<PrinterChoice> Printer;

  friend bool operator==(const DeliveryChoice&, const DeliveryChoice&) = default;
};

// The printer destination needs a chosen printer; without one, hardcopies go to disk.
Destination DestinationInForce(const DeliveryChoice& choice);

// Why a path cannot be a target file; empty when it can.
std::string TargetFileRefusal(const std::string& path);

}  // namespace kavrel
