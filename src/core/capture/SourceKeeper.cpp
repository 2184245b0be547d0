// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/SourceKeeper.h"

#include <exception>
#include <utility>

namespace kavrel {
namespace {

DeliveryChoice ToDisk(const std::string& target) {
  // Only the target file is set; every other choice keeps its default, so nothing goes to the
  // clipboard or a printer.
  DeliveryChoice choice;
  choice.TargetFile = target;
  return choice;
}

}  // namespace

// Members are built in declaration order, so parts_, reopen_, choice_ and stamp_ exist before
// pipeline_ and network_, which are given them. In reverse, parts_ outlives both.
SourceKeeper::SourceKeeper(SourceSetup setup, std::unique_ptr<SourceParts> parts, CaptureLog& log)
    : setup_(std::move(setup)),
      parts_(std::move(parts)),
      log_(log),
      reopen_(parts_->Reopen()),
      choice_(ToDisk(setup_.Capture.Target)),
      stamp_(setup_.Capture.Stamp),
      pipeline_(parts_->Parts(), choice_, stamp_, *this, this),
      network_(parts_->Network(), parts_->Parts().Clock, parts_->Quiet(), *this,
               pipeline_.Deliveries(), *this),
      line_(parts_->Parts().Line),
      jobs_(parts_->Parts().Jobs) {
  reopen_.SetListener(this);
}

SourceKeeper::~SourceKeeper() {
  reopen_.SetListener(nullptr);
}

bool SourceKeeper::Start() {
  Open();
  // A line source counts as served even when it failed, since it is tried again. Only a network
  // source that is not listening gives false.
  return listening_ || !IsNetwork();
}

void SourceKeeper::Change(const SourceSetup& setup) {
  const CaptureSetup& before = setup_.Capture;
  // sameLine is computed before setup_ is assigned, because before refers into setup_ and would
  // then read the new values. Target and stamp changes alone never reopen the line.
  const bool sameLine =
      setup.Capture.PortName == before.PortName && setup.Capture.Device == before.Device &&
      setup.Capture.Comm == before.Comm && setup.Capture.Network == before.Network;
  setup_ = setup;
  choice_.TargetFile = setup_.Capture.Target;
  stamp_ = setup_.Capture.Stamp;
  if (sameLine && listening_) return;
  DropTransferInProgress();
  Open();
}

void SourceKeeper::Stop(std::function<void()> drained) {
  // Set first so that a reopen wake-up already pending does nothing.
  stopped_ = true;
  reopen_.Cancel();
  DropTransferInProgress();
  pipeline_.Source().EndCapture(std::nullopt);
  network_.EndCapture();
  listening_ = false;
  // Jobs end in the order posted: this one's report comes after every delivery's before it.
  jobs_.Post([drained = std::move(drained)] { return drained; });
}

void SourceKeeper::Open() {
  reopen_.Cancel();
  const CaptureSetup& capture = setup_.Capture;
  // An exception leaves ConfigurationRefused. That outcome, unlike PortUnavailable, starts no
  // retry and waits for Change.
  PortOutcome outcome = PortOutcome::ConfigurationRefused;
  // While opening_ is set, Said only records the text, so a message sent during the open is not
  // taken as the line closing.
  opening_ = true;
  try {
    if (IsNetwork()) {
      // The other kind of capture is ended first, so a source switched between line and network
      // captures on one only.
      pipeline_.Source().EndCapture(std::nullopt);
      outcome =
          network_.Listen(*capture.Network) ? PortOutcome::Listening : PortOutcome::PortUnavailable;
    } else {
      network_.EndCapture();
      outcome = pipeline_.Source().OpenCommPort(capture.Comm, capture.Device, capture.PortName);
    }
  } catch (const std::exception& failure) {
    status_ = failure.what();  // a buffer larger than the memory there is
  }
  opening_ = false;
  listening_ = outcome == PortOutcome::Listening;
  if (listening_) {
    // Clearing the last failure means the same failure is reported again if it comes back.
    reported_.clear();
    log_.Report({CaptureEvent::Listening, setup_.Source, status_, std::nullopt});
    return;
  }
  Fail(status_);
  if (outcome == PortOutcome::PortUnavailable) reopen_.Start(kReopenInterval);
}

void SourceKeeper::Fail(const std::string& text) {
  // Only a change of text is reported: "busy", "busy" gives one report, and "busy", "gone", "busy"
  // gives three.
  if (text == reported_) return;
  reported_ = text;
  log_.Report({CaptureEvent::Failed, setup_.Source, text, std::nullopt});
}

void SourceKeeper::DropTransferInProgress() {
  if (!TransferInProgress()) return;
  // The bytes come from the network source or from the line's receive count, whichever kind is
  // capturing.
  const std::uint64_t bytes =
      IsNetwork() ? network_.BytesInProgress() : pipeline_.Source().State().RxCount;
  log_.Report({CaptureEvent::Dropped, setup_.Source,
               "Stopped while receiving: " + std::to_string(bytes) + " bytes dropped",
               std::nullopt});
}

bool SourceKeeper::TransferInProgress() {
  return IsNetwork() ? network_.TransferInProgress() : pipeline_.Source().TransferInProgress();
}

void SourceKeeper::Said(const std::string& text) {
  // status_ always takes the text, so Open can report the latest message as its reason.
  status_ = text;
  // A network source never stops listening by itself.
  if (opening_ || !listening_ || IsNetwork() || pipeline_.Source().State().PortHeld) return;
  // The source closed its line by itself: an overflow, or a device that went away. It is
  // opened again from the event loop, not from within the source.
  listening_ = false;
  Fail(text);
  reopen_.Start(kReopenInterval);
}

void SourceKeeper::ShowStatus(const std::string& text) {
  Said(text);
}

void SourceKeeper::ShowStatusWithReason(const std::string& text, const std::string& reason) {
  Said(reason.empty() ? text : text + ": " + reason);
}

void SourceKeeper::DeliveryEnded(const DeliveryReport& report) {
  // The report is attached as it is, for EventPrinter's delivery fields.
  log_.Report({report.Delivered ? CaptureEvent::Delivered : CaptureEvent::NotDelivered,
               setup_.Source, report.Status, report});
}

void SourceKeeper::WokenUp() {
  // After Stop, a wake-up still on its way opens nothing.
  if (stopped_) return;
  Open();
  // What waits from before is the rest of a hardcopy that overflowed or whose line went away.
  if (listening_ && !IsNetwork()) line_.PurgeInput();
}

void SourceKeeper::Refused(const std::string& text) {
  // Reported as it comes, with no repeat suppression as Fail does.
  log_.Report({CaptureEvent::Refused, setup_.Source, text, std::nullopt});
}

}  // namespace kavrel
