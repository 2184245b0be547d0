// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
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
#include "delivery/DeliveryChoice.h"
#include "pipeline/Pipeline.h"
#include "platform/parts/PlatformParts.h"

namespace kavrel::testing {

// The program's own pipeline from a pseudo-terminal to the disk or a CUPS queue: real serial
// line, timers, jobs, files, printer and PNG writer; only the stamp's clock and font are fakes
// and the clipboard is left alone.
class ScopeToDelivery {
 public:
  ScopeToDelivery() = default;
  ScopeToDelivery(const ScopeToDelivery&) = delete;
  ScopeToDelivery& operator=(const ScopeToDelivery&) = delete;
  ~ScopeToDelivery() { pipeline.Source().EndCapture(std::nullopt); }

  // An instrument that waits for answers needs a longer activity time than one that streams.
  void Listen(std::int32_t activityTime = 100) {
    CommSettings settings;
    settings.BaudRate = kBaud;
    settings.ActivityTime = activityTime;
    settings.BufferKB = 1100;
    pipeline.Source().OpenCommPort(settings, scope.DevicePath());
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
          return !pipeline.Source().TransferInProgress() && view.statuses.size() > before &&
                 !view.Status().starts_with("received ");
        },
        30000);
    return done ? view.Status() : "(no delivery)";
  }

  static constexpr int kBaud = 921600;

  DeliveryChoice state;
  StampWorld stamp;
  PseudoTerminal scope;
  RecordingView view;
  PlatformParts real{"Kavrel32"};
  UnusedClipboard clipboard;
  // A print system silent this long does not answer.
  CupsPrinter printer{std::chrono::seconds(6)};
  Pipeline pipeline{[this] {
                      PipelineParts parts = real.Parts();
                      parts.WallClock = stamp.clock;
                      parts.Painter = stamp.painter;
                      parts.Clipboard = clipboard;
                      parts.Printer = printer;
                      return parts;
                    }(),
                    state, stamp.stamp, view};
};

}  // namespace kavrel::testing
