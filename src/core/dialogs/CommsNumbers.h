// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrel {

struct CommsNumbers {
  std::int32_t ActivityTime = 0;
  std::int32_t BufferKB = 0;
};

// What OK in Comms Setup makes of the two typed numbers: both values, or the dialog stays
// open, with a complaint to show under "Error" unless a field was simply left empty.
struct CommsNumbersReading {
  std::optional<CommsNumbers> Numbers;
  std::string Complaint;
};

// The activity time is read and checked first; the buffer size only when it passed. Values
// beyond the arrows' range are fine, values the capture could not work with are refused.
CommsNumbersReading ReadCommsNumbers(std::string_view activityTimeText,
                                     std::string_view bufferKBText);

}  // namespace kavrel
