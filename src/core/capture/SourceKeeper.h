// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "capture/CaptureLog.h"
#include "capture/SourceParts.h"
#include "capture/SourceSetup.h"
#include "delivery/DeliveryChoice.h"
#include "pipeline/DeliveryObserver.h"
#include "pipeline/Pipeline.h"
#include "ports/CaptureView.h"
#include "ports/JobQueue.h"
#include "ports/SerialLine.h"
#include "sources/NetworkSource.h"
#include "stamp/CompiledStamp.h"

namespace kavrel {

// How soon a line that cannot be had, or that went away, is tried again: a USB adapter plugged
// back is listening within two seconds, and nothing wakes more often while it is away.
inline constexpr std::chrono::milliseconds kReopenInterval{1000};

// One source of the service on a pipeline of its own, kept listening without a user: a line that
// cannot be opened, overflows or goes away, or a network address that cannot be had, is tried
// again every kReopenInterval. A failure is reported once, not on every attempt; the next
// different one, and listening again, are reported too. Hardcopies go to the target, never to
// the clipboard or a printer.
class SourceKeeper final : private CaptureView,
                           private DeliveryObserver,
                           private WakeUp::Listener,
                           private NetworkSource::Incidents {
 public:
  SourceKeeper(SourceSetup setup, std::unique_ptr<SourceParts> parts, CaptureLog& log);
  ~SourceKeeper() override;
  SourceKeeper(const SourceKeeper&) = delete;
  SourceKeeper& operator=(const SourceKeeper&) = delete;

  // Opens the line, or listens on the network. One whose settings the device refuses waits for
  // Change. False when a network address cannot be had: the service cannot serve the source
  // it was started for.
  bool Start();
  // The next transfer takes the new target and stamp; the line is opened again when its device
  // or settings changed or it is not listening, dropping a transfer in progress.
  void Change(const SourceSetup& setup);
  // Ends capture, dropping a transfer in progress and saying so. drained runs once every
  // delivery under way has ended and been reported.
  void Stop(std::function<void()> drained);

  const SourceSetup& Setup() const { return setup_; }

 private:
  void Open();
  void Fail(const std::string& text);
  void DropTransferInProgress();
  void Said(const std::string& text);
  bool IsNetwork() const { return setup_.Capture.Network.has_value(); }
  bool TransferInProgress();

  void ShowStatus(const std::string& text) override;
  void ShowStatusWithReason(const std::string& text, const std::string& reason) override;
  void SetProgress(int) override {}
  void SetReceiving(bool) override {}
  void DeliveryEnded(const DeliveryReport& report) override;
  void WokenUp() override;
  void Refused(const std::string& text) override;

  SourceSetup setup_;
  std::unique_ptr<SourceParts> parts_;
  CaptureLog& log_;
  WakeUp& reopen_;
  DeliveryChoice choice_;
  CompiledStamp stamp_;
  Pipeline pipeline_;
  NetworkSource network_;
  SerialLine& line_;
  JobQueue& jobs_;
  // What the source said last.
  std::string status_;
  // The failure reported last, until the line listens again.
  std::string reported_;
  bool opening_ = false;
  bool listening_ = false;
  bool stopped_ = false;
};

}  // namespace kavrel
