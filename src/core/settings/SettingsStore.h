// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ports/SettingsStorage.h"
#include "settings/Settings.h"

namespace kavrel {

// The settings as the per-user storage keeps them: "Destination", "Target Filename",
// "Printer", "Pages", and the records "Setup" and "Message", with the device behind each port
// beside them; "Show Last Hardcopy" and "Notifications" as numbers, 0 for off, and "Recent
// Hardcopies" as one text, the files parted by "|". A value that is missing or cannot be read
// takes its default.
class SettingsStore {
 public:
  explicit SettingsStore(SettingsStorage& storage);

  Settings Load();
  // What the user should hear of a stored value that cannot be used and was replaced by its
  // default; empty when there is nothing to say.
  std::string Unusable();
  // Stores, in one write, every setting that differs from what is stored; a record keeps the
  // stored bytes it does not use. Throws KavrelError "Cannot save settings: <reason>" when
  // nothing could be stored; what was stored stays.
  void Save(const Settings& settings);

 private:
  SettingsStorage& storage_;
};

}  // namespace kavrel
