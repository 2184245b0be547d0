// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/capture/PlatformSourceParts.h"

#include <utility>

namespace kavrel {

PlatformSourceParts::PlatformSourceParts(std::string software) : parts_(std::move(software)) {}

PipelineParts PlatformSourceParts::Parts() {
  return parts_.Parts();
}

WakeUp& PlatformSourceParts::Reopen() {
  return reopen_;
}

}  // namespace kavrel
