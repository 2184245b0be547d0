// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

class CaptureView;

// Shows how far a transfer fills its buffer, in the status line and on the progress bar, once
// more than one step of the bar has arrived since it was last shown. Returns the count shown
// last, which the next call takes as shown.
std::uint64_t ShowReceiveProgress(CaptureView& view, std::uint64_t received, std::uint64_t shown,
                                  std::uint64_t bufferSize);

}  // namespace kavrel
