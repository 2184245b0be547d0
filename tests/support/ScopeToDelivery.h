// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "EventLoop.h"
#include "FakeCaptureWorld.h"
#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "StampFakes.h"
#include "UnusedClipboard.h"
#include "capture/CaptureEngine.h"
#include "delivery/DeliveryChoice.h"
#include "delivery/PngHardcopy.h"
#include "delivery/TransferDelivery.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/png/LibPngEncoder.h"
#include "platform/print/CupsSpooler.h"
#include "platform/serial/QtSerialLine.h"
#include "platform/timing/QtPollTimer.h"
#include "platform/timing/SteadyClock.h"

namespace kavrel::testing {

// The program's own path from a pseudo-terminal to the disk or a CUPS queue: real serial line,
// timers, files, spooler and PNG writer; only the stamp's clock and font are fakes.
class ScopeToDelivery {
 public:
  ScopeToDelivery() = default;
  ScopeToDelivery(const ScopeToDelivery&) = delete;
  ScopeToDelivery& operator=(const ScopeToDelivery&) = delete;
  ~ScopeToDelivery() { engine.EndCapture(std::nullopt); }

  void Listen() {
    engine.OpenCommPort(CommSettings{1, kBaud, 0, 0, 100, 1100}, scope.DevicePath());
  }

  // Sends the bytes as the scope would and returns the status line once the transfer has been
  // delivered.
  std::string Capture(const std::vector<std::uint8_t>& bytes) {
    const std::size_t before = view.statuses.size();
    std::jthread sender([&] {
      PacedSender({.baud = kBaud}).Send(scope.MasterFd(), std::as_bytes(std::span(bytes)));
    });
    const bool done = ProcessEventsUntil(
        [&] {
          return !engine.TransferInProgress() && view.statuses.size() > before &&
                 !view.Status().starts_with("received ");
        },
        30000);
    return done ? view.Status() : "(no delivery)";
  }

  static constexpr int kBaud = 921600;

  DeliveryChoice state;
  UnusedClipboard clipboard;
  AtomicFileWriter files;
  CupsSpooler spooler;
  StampWorld stamp;
  LibPngEncoder pngEncoder;
  PngHardcopy png{pngEncoder, "Kavrel32"};
  TransferDelivery delivery{state, clipboard, files, spooler, stamp.messageStamp, stamp.clock, png};
  PseudoTerminal scope;
  QtSerialLine line;
  SteadyClock clock;
  RecordingView view;
  QtPollTimer timer;
  CaptureEngine engine{line, clock, view, timer, delivery};
};

}  // namespace kavrel::testing
