// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CaptureEngine.h"
#include "CaptureView.h"

namespace kavrel::testing {

// Records what the window would show, and the bytes of each transfer as it completes.
class TranscriptView final : public CaptureView {
 public:
  void Watch(const CaptureEngine& engine) { engine_ = &engine; }

  void ShowStatus(const std::string& text) override { status = text; }
  void SetProgress(int position) override { progress = position; }
  void SetReceiving(bool on) override {
    receiving = on;
    if (on) return;
    const CaptureState& state = engine_->State();
    // An abandoned transfer arrives here with its buffer already released.
    if (state.RxBuffer && state.RxCount > 0) {
      transfers.emplace_back(state.RxBuffer.get(), state.RxBuffer.get() + state.RxCount);
    }
  }

  std::string status;
  int progress = 0;
  bool receiving = false;
  std::vector<std::vector<std::uint8_t>> transfers;

 private:
  const CaptureEngine* engine_ = nullptr;
};

}  // namespace kavrel::testing
