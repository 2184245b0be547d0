// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrel {

// Who holds a serial device, as its lock file tells.
struct SerialLockHolder {
  std::int64_t Pid = 0;
  // Empty when the lock does not name the program.
  std::string Program;

  friend bool operator==(const SerialLockHolder&, const SerialLockHolder&) = default;
};

// A lock file of the convention the system's serial programs keep, "LCK..ttyUSB0" in the lock
// folder: the holder's process id in decimal, perhaps padded with blanks, on the first line;
// QSerialPort writes the program's name on the second. Nothing for a lock without a process id.
std::optional<SerialLockHolder> ReadSerialLock(std::string_view contents);

// The lock file's name for a device: "LCK..ttyUSB0" for /dev/ttyUSB0, "LCK..pts_3" for
// /dev/pts/3, as QSerialPort names it.
std::string SerialLockName(std::string_view devicePath);

}  // namespace kavrel
