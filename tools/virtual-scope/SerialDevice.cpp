// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "SerialDevice.h"

#include <fcntl.h>
#include <termios.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "CustomBaudRate.h"
#include "SystemError.h"

namespace {

// This pairs a numeric rate with the termios constant cfsetispeed and cfsetospeed accept.
struct NamedSpeed {
  std::uint32_t baud;
  speed_t constant;
};

constexpr std::array kStandardSpeeds{
    NamedSpeed{50, B50},           NamedSpeed{75, B75},           NamedSpeed{110, B110},
    NamedSpeed{134, B134},         NamedSpeed{150, B150},         NamedSpeed{200, B200},
    NamedSpeed{300, B300},         NamedSpeed{600, B600},         NamedSpeed{1200, B1200},
    NamedSpeed{1800, B1800},       NamedSpeed{2400, B2400},       NamedSpeed{4800, B4800},
    NamedSpeed{9600, B9600},       NamedSpeed{19200, B19200},     NamedSpeed{38400, B38400},
    NamedSpeed{57600, B57600},     NamedSpeed{115200, B115200},   NamedSpeed{230400, B230400},
    NamedSpeed{460800, B460800},   NamedSpeed{921600, B921600},   NamedSpeed{1000000, B1000000},
    NamedSpeed{2000000, B2000000}, NamedSpeed{4000000, B4000000},
};

// This is a linear search of the table. For example, 115200 gives B115200, and 250000 gives
// nullopt, so that rate is set as a custom rate.
std::optional<speed_t> StandardSpeed(std::uint32_t baud) {
  const auto* found = std::find_if(kStandardSpeeds.begin(), kStandardSpeeds.end(),
                                   [baud](const NamedSpeed& speed) { return speed.baud == baud; });
  if (found == kStandardSpeeds.end()) {
    return std::nullopt;
  }
  return found->constant;
}

// The cast keeps the OR and the ~ complement in tcflag_t instead of int.
constexpr tcflag_t Bits(int flags) {
  return static_cast<tcflag_t>(flags);
}

// Raw mode first, then every size, parity, stop and flow-control bit is cleared. Settings left on
// the device from earlier use therefore never carry over.
void SetFraming(termios& attributes, const LineFraming& framing) {
  ::cfmakeraw(&attributes);
  attributes.c_iflag &= ~Bits(IXON | IXOFF | IXANY);
  attributes.c_cflag &= ~(Bits(CSIZE | PARENB | PARODD | CSTOPB) | tcflag_t{CRTSCTS});
  attributes.c_cflag |= Bits(CS8 | CLOCAL | CREAD);
  // Even parity sets only PARENB, and odd parity sets PARENB and PARODD.
  if (framing.parity != Parity::None) {
    attributes.c_cflag |= Bits(PARENB);
  }
  if (framing.parity == Parity::Odd) {
    attributes.c_cflag |= Bits(PARODD);
  }
  if (framing.stopBits == StopBits::Two) {
    attributes.c_cflag |= Bits(CSTOPB);
  }
  // In termios terms, a read waits for at least one byte, with no inter-byte timer.
  attributes.c_cc[VMIN] = 1;
  attributes.c_cc[VTIME] = 0;
}

void Configure(int fd, const std::string& path, const LineFraming& framing) {
  termios attributes{};
  if (::tcgetattr(fd, &attributes) != 0) {
    ThrowSystemError("cannot configure " + path);
  }
  SetFraming(attributes, framing);
  // A rate missing from the table leaves the speed fields from tcgetattr in place during
  // tcsetattr. It is then applied afterwards through ApplyCustomBaudRate.
  const std::optional<speed_t> speed = StandardSpeed(framing.baud);
  if (speed &&
      (::cfsetispeed(&attributes, *speed) != 0 || ::cfsetospeed(&attributes, *speed) != 0)) {
    ThrowSystemError("cannot set speed of " + path);
  }
  if (::tcsetattr(fd, TCSANOW, &attributes) != 0) {
    ThrowSystemError("cannot configure " + path);
  }
  if (!speed) {
    ApplyCustomBaudRate(fd, framing.baud);
  }
}

}  // namespace

SerialDevice::SerialDevice(std::string path, const LineFraming& framing)
    // O_NONBLOCK also keeps open() from waiting for carrier detect.
    : path_(std::move(path)), fd_(OpenDescriptor(path_, O_RDWR | O_NOCTTY | O_NONBLOCK)) {
  // If Configure throws, the members already built are destroyed, because the constructor did not
  // complete.
  Configure(fd_.Get(), path_, framing);
}
