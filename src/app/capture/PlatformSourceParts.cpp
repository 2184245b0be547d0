// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/capture/PlatformSourceParts.h"

#include <utility>

namespace kavrel {

PlatformSourceParts::PlatformSourceParts(std::string software, std::int32_t plotWidth)
    : parts_(std::move(software)), plotWidth_(plotWidth) {}

PipelineParts PlatformSourceParts::Parts() {
  // The pipeline parts come from PlatformParts, with only the plot width replaced by the one given
  // at construction.
  PipelineParts parts = parts_.Parts();
  parts.PlotWidth = plotWidth_;
  return parts;
}

// Each accessor returns a member, so every call gets the same object, which lives as long as this
// one.
WakeUp& PlatformSourceParts::Reopen() {
  return reopen_;
}

NetworkListener& PlatformSourceParts::Network() {
  return network_;
}

WakeUp& PlatformSourceParts::Quiet() {
  return quiet_;
}

}  // namespace kavrel
