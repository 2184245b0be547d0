// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "formats/pcl/PclCommand.h"

namespace kavrel::pcl {

// Splits a PCL stream into its commands. Text, PJL lines and HP-GL/2 between the escapes are
// passed over; a form feed is reported, since it ends the page. The binary data of a W or V
// parameter is handed over with its command, and a count the stream does not hold throws.
class EscapeReader {
 public:
  // Values are held to this, so that no count or position overflows.
  static constexpr std::int64_t kLargestValue = 1'000'000'000;

  explicit EscapeReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<PclCommand> Next();

 private:
  std::optional<PclCommand> StartEscape();
  std::optional<PclCommand> NextParameter();
  void ReadValue(PclCommand& command);
  void TakeData(PclCommand& command);

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  // Inside a parameterised sequence, between its parameters.
  bool inSequence_ = false;
  char parameterised_ = 0;
  char group_ = 0;
};

}  // namespace kavrel::pcl
