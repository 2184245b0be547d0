// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "pipeline/HardcopyPipeline.h"

#include <memory>
#include <utility>

namespace kavrel {

HardcopyPipeline::HardcopyPipeline(DeliveryStages& stages, JobQueue& jobs, WallClock& clock,
                                   const DeliveryChoice& choice, const CompiledStamp& stamp,
                                   CaptureView& view, DeliveryObserver* observer)
    : stages_(stages),
      jobs_(jobs),
      clock_(clock),
      choice_(choice),
      stamp_(stamp),
      view_(view),
      observer_(observer) {}

HardcopyPipeline::~HardcopyPipeline() {
  // Waits until every posted job has ended. Reports not yet run are dropped, so none of them uses
  // this object after it is gone.
  jobs_.Finish();
}

void HardcopyPipeline::Accept(Transfer transfer) {
  // Copies the destination, target, printer, stamp and time now, so later changes to the choice
  // never reach this hardcopy.
  auto job = std::make_shared<const HardcopyJob>(
      HardcopyJob{std::move(transfer), DestinationInForce(choice_), choice_.TargetFile,
                  choice_.Printer, stamp_, clock_.Now()});
  // Asked once per transfer, when it is accepted, not when it is delivered.
  const bool picture = observer_ != nullptr && observer_->WantsPictures();
  jobs_.Post([this, job, picture]() -> JobQueue::Report {
    // Runs on the job queue's thread. The returned lambda runs later on the event loop's thread,
    // updating the view before telling the observer.
    DeliveryReport report = stages_.Run(*job, picture);
    return [this, report = std::move(report)] {
      view_.ShowStatus(report.Status);
      if (observer_ != nullptr) observer_->DeliveryEnded(report);
    };
  });
}

}  // namespace kavrel
