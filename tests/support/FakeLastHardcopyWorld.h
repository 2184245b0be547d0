// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ports/FileManager.h"
#include "ports/LastHardcopyView.h"
#include "ports/Notifier.h"

namespace kavrel::testing {

// The picture area and the recent hardcopies as a user would read them.
class FakeLastHardcopyView final : public LastHardcopyView {
 public:
  void SetHardcopyAreaShown(bool on) override { areaShown = on; }
  void ShowHardcopy(const ShownHardcopy& hardcopy) override { shown.push_back(hardcopy); }
  void SetMenuItemChecked(std::uint16_t command, bool on) override { checked[command] = on; }
  void ShowRecentHardcopies(const std::vector<std::string>& items) override { recent = items; }
  bool IsActive() const override { return active; }

  bool areaShown = false;
  std::vector<ShownHardcopy> shown;
  std::map<std::uint16_t, bool> checked;
  std::vector<std::string> recent;
  bool active = false;
};

// Keeps each notification with its open action, for the test to choose.
class RecordingNotifier final : public Notifier {
 public:
  void Notify(const Notification& notification, std::function<void()> open) override {
    notifications.push_back(notification);
    openers.push_back(std::move(open));
  }
  std::vector<Notification> notifications;
  std::vector<std::function<void()>> openers;
};

// Shows a file's folder, or fails to, as the test decides.
class RecordingFileManager final : public FileManager {
 public:
  void ShowInFolder(const std::string& file, std::function<void(bool)> done) override {
    shownFiles.push_back(file);
    done(shows);
  }
  std::vector<std::string> shownFiles;
  bool shows = true;
};

// What the last hardcopy meets outside the core, every part a fake.
struct FakeLastHardcopyWorld {
  FakeLastHardcopyView view;
  RecordingNotifier notifier;
  RecordingFileManager fileManager;
};

}  // namespace kavrel::testing
