// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "delivery/DeliveryChoice.h"
#include "pipeline/DeliveryStages.h"
#include "pipeline/HardcopyPipeline.h"
#include "pipeline/PipelineParts.h"
#include "ports/CaptureView.h"
#include "sources/SerialSource.h"
#include "stamp/CompiledStamp.h"

namespace kavrel {

// The whole way of a hardcopy, from the serial source through recognition, the stamp and the
// deliveries to the view, assembled the same way wherever hardcopies are received. The choice
// and the stamp are those in force, read as each transfer ends.
class Pipeline {
 public:
  Pipeline(const PipelineParts& parts, const DeliveryChoice& choice, const CompiledStamp& stamp,
           CaptureView& view, DeliveryObserver* observer = nullptr);

  SerialSource& Source() { return source_; }
  // Where any source hands over what it received.
  TransferSink& Deliveries() { return deliveries_; }

 private:
  DeliveryStages stages_;
  HardcopyPipeline deliveries_;
  SerialSource source_;
};

}  // namespace kavrel
