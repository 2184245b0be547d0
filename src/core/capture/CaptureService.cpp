// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/CaptureService.h"

#include <algorithm>
#include <utility>

#include "base/KavrelError.h"

namespace kavrel {

// Registers this service with cleanUp_, so WokenUp runs whenever the clean-up wake-up fires; the
// destructor unregisters it so that a later wake-up does not reach a destroyed service.
CaptureService::CaptureService(SourcePartsMaker makeParts, CaptureLog& log, ServiceManager& manager,
                               WakeUp& cleanUp)
    : makeParts_(std::move(makeParts)), log_(log), manager_(manager), cleanUp_(cleanUp) {
  cleanUp_.SetListener(this);
}

CaptureService::~CaptureService() {
  cleanUp_.SetListener(nullptr);
}

// Ready is sent only when Serve reports every new source served. On false, the keepers that did
// start are still kept in keepers_.
bool CaptureService::Start(const std::vector<SourceSetup>& setups) {
  if (!Serve(setups)) return false;
  manager_.Ready();
  return true;
}

// When read throws, Serve never runs and keepers_ is untouched, so the old sources go on. Ready is
// still sent in both cases, closing the Reloading sent first.
void CaptureService::Reload(const std::function<std::vector<SourceSetup>()>& read) {
  manager_.Reloading();
  try {
    Serve(read());
  } catch (const KavrelError& refused) {
    log_.Report({CaptureEvent::Failed, "", refused.what(), std::nullopt});
  }
  manager_.Ready();
}

void CaptureService::Stop(std::function<void()> stopped) {
  manager_.Stopping();
  // keepers_ is emptied before retiring and stopped_ is set after. A Drained that runs in between
  // schedules clean-up instead, and the trailing FinishStopIfDrained covers it. With nothing
  // retired, stopped runs at once.
  std::vector<std::unique_ptr<SourceKeeper>> stopping = std::exchange(keepers_, {});
  for (std::unique_ptr<SourceKeeper>& keeper : stopping) Retire(std::move(keeper));
  stopped_ = std::move(stopped);
  FinishStopIfDrained();
}

bool CaptureService::Serve(const std::vector<SourceSetup>& setups) {
  bool served = true;
  std::vector<std::unique_ptr<SourceKeeper>> kept(setups.size());
  for (std::size_t i = 0; i < setups.size(); ++i) {
    // Matching is by the Source string. Example: old [A, B] and new [B, C] give kept = [B, null];
    // A is retired, B gets Change, and C is built. A moved-out keeper leaves null behind, so a URI
    // given twice cannot take the same keeper twice.
    const auto same = std::ranges::find_if(keepers_, [&](const auto& keeper) {
      return keeper && keeper->Setup().Source == setups[i].Source;
    });
    if (same != keepers_.end()) kept[i] = std::move(*same);
  }
  // Lines given up first: a source renamed may want the same device.
  for (std::unique_ptr<SourceKeeper>& gone : keepers_) {
    if (gone) Retire(std::move(gone));
  }
  keepers_.clear();
  for (std::size_t i = 0; i < setups.size(); ++i) {
    if (kept[i]) {
      kept[i]->Change(setups[i]);
    } else {
      kept[i] = std::make_unique<SourceKeeper>(setups[i], makeParts_(), log_);
      // Start comes before &&, so every new keeper is started even after an earlier one failed.
      served = kept[i]->Start() && served;
    }
    keepers_.push_back(std::move(kept[i]));
  }
  return served;
}

void CaptureService::Retire(std::unique_ptr<SourceKeeper> keeper) {
  // The raw pointer is taken before the move. It stays valid while retired_ owns the keeper, until
  // WokenUp erases it.
  SourceKeeper* retiring = keeper.get();
  retired_.push_back({std::move(keeper), false});
  retiring->Stop([this, retiring] { Drained(retiring); });
}

void CaptureService::Drained(const SourceKeeper* keeper) {
  for (Retired& retired : retired_) {
    if (retired.Keeper.get() == keeper) retired.Drained = true;
  }
  if (stopped_) {
    FinishStopIfDrained();
  } else {
    // Not from within the source's own report.
    cleanUp_.Start(std::chrono::milliseconds::zero());
  }
}

void CaptureService::FinishStopIfDrained() {
  // all_of is true on an empty retired_.
  if (!stopped_ || !std::ranges::all_of(retired_, &Retired::Drained)) return;
  // stopped_ is cleared before the call, so the callback runs only once.
  std::exchange(stopped_, nullptr)();
}

void CaptureService::WokenUp() {
  std::erase_if(retired_, [](const Retired& retired) { return retired.Drained; });
}

}  // namespace kavrel
