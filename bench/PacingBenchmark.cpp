// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// How closely the virtual scope keeps to a real line's pace, on the real clock: the time it
// took to send against what the line would take, and what the reader saw.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "OpenDescriptor.h"
#include "PacedSender.h"
#include "PacingClock.h"
#include "PseudoTerminal.h"

namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

struct Case {
  const char* name;
  LineFraming framing;
  std::size_t bytes;
  BurstPattern bursts;
  Seconds expected;
};

// Reads until all bytes came; returns the time of the last arrival.
std::chrono::nanoseconds ReadAll(int fd, std::size_t wanted) {
  MonotonicPacingClock clock;
  std::array<char, 4096> buffer{};
  std::size_t received = 0;
  std::chrono::nanoseconds last{0};
  while (received < wanted) {
    pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
    ::poll(&watched, 1, 20);
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    if (count <= 0) continue;
    received += static_cast<std::size_t>(count);
    last = clock.Now();
  }
  return last;
}

}  // namespace

int main() {
  const std::array cases{
      Case{"19200 8N1, 1000 bytes", {.baud = 19200}, 1000, {}, Seconds(1000 / 1920.0)},
      Case{"9600 8E2, 300 bytes",
           {.baud = 9600, .parity = Parity::Even, .stopBits = StopBits::Two},
           300,
           {},
           Seconds(0.375)},
      Case{"921600 8N1, 46080 bytes", {.baud = 921600}, 46080, {}, Seconds(0.5)},
      Case{"19200 8N1, 4 bursts of 250",
           {.baud = 19200},
           1000,
           {250, 100ms},
           Seconds(1000 / 1920.0 + 0.3)},
  };
  std::printf("Virtual scope pacing on the real clock, seconds\n  %-28s %9s %9s %9s\n", "line",
              "expected", "sent", "received");
  for (const Case& c : cases) {
    PseudoTerminal pty;
    const kavrel::UniqueFileDescriptor reader =
        OpenDescriptor(pty.DevicePath(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    std::chrono::nanoseconds lastArrival{0};
    std::thread receiver([&] { lastArrival = ReadAll(reader.Get(), c.bytes); });
    const std::vector<std::byte> payload(c.bytes, std::byte{0x55});
    MonotonicPacingClock clock;
    const auto start = clock.Now();
    const SendResult result = PacedSender(c.framing, c.bursts).Send(pty.MasterFd(), payload);
    receiver.join();
    std::printf("  %-28s %9.3f %9.3f %9.3f\n", c.name, c.expected.count(),
                Seconds(result.lastByteWritten - start).count(),
                Seconds(lastArrival - start).count());
  }
}
