// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <memory>

#include "pipeline/PipelineParts.h"
#include "ports/NetworkListener.h"
#include "ports/WakeUp.h"

namespace kavrel {

// One source's own adapters, alive as long as this object: its pipeline's parts, with a job
// thread of its own, the wake-up that tries its line again, and for a network source its
// listener and the wake-up that ends quiet connections.
class SourceParts {
 public:
  virtual ~SourceParts() = default;
  virtual PipelineParts Parts() = 0;
  virtual WakeUp& Reopen() = 0;
  virtual NetworkListener& Network() = 0;
  virtual WakeUp& Quiet() = 0;
};

using SourcePartsMaker = std::function<std::unique_ptr<SourceParts>()>;

}  // namespace kavrel
