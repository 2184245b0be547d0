// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/ReceiveProgress.h"

#include <string>

#include "ports/CaptureView.h"

namespace kavrel {

std::uint64_t ShowReceiveProgress(CaptureView& view, std::uint64_t received, std::uint64_t shown,
                                  std::uint64_t bufferSize) {
  const auto steps = static_cast<std::uint64_t>(kProgressSteps);
  // Nothing is shown until more than bufferSize / steps bytes, rounded down, have arrived since
  // the mark; until then the old mark comes back unchanged.
  if (received - shown <= bufferSize / steps) return shown;
  view.ShowStatus("received " + std::to_string(received) + " bytes...");
  // With 100 steps and a 1000-byte buffer, 250 bytes received set the bar to 250 * 100 / 1000 =
  // 25.
  view.SetProgress(static_cast<int>(received * steps / bufferSize));
  return received;
}

}  // namespace kavrel
