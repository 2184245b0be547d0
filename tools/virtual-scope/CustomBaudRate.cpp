// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "CustomBaudRate.h"

// The kernel's termios2 clashes with <termios.h>, so it is used only in this file.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "SystemError.h"

void ApplyCustomBaudRate(int fd, std::uint32_t baud) {
  termios2 attributes{};
  if (::ioctl(fd, TCGETS2, &attributes) != 0) {
    ThrowSystemError("TCGETS2");
  }
  constexpr tcflag_t kOutputSpeedBits = CBAUD;
  constexpr tcflag_t kInputSpeedBits = tcflag_t{CBAUD} << IBSHIFT;
  attributes.c_cflag &= ~(kOutputSpeedBits | kInputSpeedBits);
  attributes.c_cflag |= BOTHER | (tcflag_t{BOTHER} << IBSHIFT);
  attributes.c_ispeed = baud;
  attributes.c_ospeed = baud;
  if (::ioctl(fd, TCSETS2, &attributes) != 0) {
    ThrowSystemError("TCSETS2");
  }
}
