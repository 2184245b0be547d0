// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "delivery/DeliveryChoice.h"
#include "pipeline/DeliveryObserver.h"
#include "pipeline/DeliveryStages.h"
#include "ports/CaptureView.h"
#include "ports/JobQueue.h"
#include "ports/WallClock.h"
#include "sources/Transfer.h"
#include "stamp/CompiledStamp.h"

namespace kavrel {

// Takes each transfer a source completes, with the choices in force at that moment, through
// the delivery stages on the job queue, and shows how each delivery ended.
class HardcopyPipeline final : public TransferSink {
 public:
  // The observer, when there is one, hears of every delivery after the view.
  HardcopyPipeline(DeliveryStages& stages, JobQueue& jobs, WallClock& clock,
                   const DeliveryChoice& choice, const CompiledStamp& stamp, CaptureView& view,
                   DeliveryObserver* observer);
  // Waits for the deliveries under way: a hardcopy received is never lost.
  ~HardcopyPipeline() override;
  HardcopyPipeline(const HardcopyPipeline&) = delete;
  HardcopyPipeline& operator=(const HardcopyPipeline&) = delete;

  void Accept(Transfer transfer) override;

 private:
  DeliveryStages& stages_;
  JobQueue& jobs_;
  WallClock& clock_;
  const DeliveryChoice& choice_;
  const CompiledStamp& stamp_;
  CaptureView& view_;
  DeliveryObserver* observer_;
};

}  // namespace kavrel
