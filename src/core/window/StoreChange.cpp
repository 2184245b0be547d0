// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/StoreChange.h"

#include "base/KavrelError.h"
#include "ports/CaptureView.h"
#include "settings/SettingsStore.h"

namespace kavrel {

void StoreChange(SettingsStore& store, CaptureView& status,
                 const std::function<void(Settings&)>& change) {
  // Loaded afresh, so the change lands on what is stored now; a failure to load is not caught
  // here.
  Settings settings = store.Load();
  change(settings);
  try {
    store.Save(settings);
  } catch (const KavrelError& failure) {
    status.ShowStatus(failure.what());
  }
}

}  // namespace kavrel
