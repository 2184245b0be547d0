// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>

#include "capture/SourceParts.h"
#include "platform/network/QtNetworkListener.h"
#include "platform/parts/PlatformParts.h"
#include "platform/timing/QtWakeUp.h"

namespace kavrel {

// One source's real adapters: a pipeline's own, with its job thread, its reopening timer, and
// its network listener with the timer that ends quiet connections.
class PlatformSourceParts final : public SourceParts {
 public:
  // Plots are drawn plotWidth pixels wide.
  PlatformSourceParts(std::string software, std::int32_t plotWidth);

  PipelineParts Parts() override;
  WakeUp& Reopen() override;
  NetworkListener& Network() override;
  WakeUp& Quiet() override;

 private:
  PlatformParts parts_;
  std::int32_t plotWidth_;
  QtWakeUp reopen_;
  QtNetworkListener network_;
  QtWakeUp quiet_;
};

}  // namespace kavrel
