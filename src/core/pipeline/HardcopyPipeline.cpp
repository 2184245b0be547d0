// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "pipeline/HardcopyPipeline.h"

#include <memory>
#include <utility>

namespace kavrel {

HardcopyPipeline::HardcopyPipeline(DeliveryStages& stages, JobQueue& jobs, WallClock& clock,
                                   const DeliveryChoice& choice, const CompiledStamp& stamp,
                                   CaptureView& view)
    : stages_(stages), jobs_(jobs), clock_(clock), choice_(choice), stamp_(stamp), view_(view) {}

HardcopyPipeline::~HardcopyPipeline() {
  jobs_.Finish();
}

void HardcopyPipeline::Accept(Transfer transfer) {
  auto job = std::make_shared<const HardcopyJob>(
      HardcopyJob{std::move(transfer), DestinationInForce(choice_), choice_.TargetFile,
                  choice_.Printer, stamp_, clock_.Now()});
  jobs_.Post([this, job]() -> JobQueue::Report {
    DeliveryReport report = stages_.Run(*job);
    return [this, report = std::move(report)] { view_.ShowStatus(report.Status); };
  });
}

}  // namespace kavrel
