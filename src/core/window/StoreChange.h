// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>

namespace kavrel {

class CaptureView;
class SettingsStore;
struct Settings;

// Stores the settings with the change made; a failure is shown in the status line, and the
// change stays in force for this run.
void StoreChange(SettingsStore& store, CaptureView& status,
                 const std::function<void(Settings&)>& change);

}  // namespace kavrel
