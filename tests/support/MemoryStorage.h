// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cerrno>

#include "base/SystemError.h"
#include "ports/SettingsStorage.h"

namespace kavrel::testing {

// Settings in memory, for rules that store settings; names match in any letter case, as in
// the real store.
class MemoryStorage final : public SettingsStorage {
 public:
  StoredSettings Read() override {
    ++reads;
    return stored;
  }
  void Write(std::span<const ValueChange> changes) override {
    if (readOnly) throw SystemError(EROFS);
    for (const ValueChange& change : changes) {
      StoredValues& values =
          change.Section == SettingsSection::Program ? stored.Program : stored.Ports;
      if (change.Value) {
        values[change.Name] = *change.Value;
      } else {
        values.erase(change.Name);
      }
    }
    ++writes;
  }

  StoredSettings stored;
  int reads = 0;
  int writes = 0;
  // Nothing can be written, as in a settings folder the user may not write.
  bool readOnly = false;
};

}  // namespace kavrel::testing
