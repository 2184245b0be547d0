// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/DeliveryObserver.h"
#include "ports/LastHardcopyView.h"
#include "ports/LocaleFormats.h"

namespace kavrel {

class CaptureView;
class Desktop;
class Dialogs;
class FileManager;
class Notifier;
class SettingsStore;
struct Settings;

// What the user sees of the hardcopies delivered: the last one's picture under the window's
// controls, the files of the recent ones in the File menu, and a desktop notification of each
// one that lands while the user works in another window. Whether the picture shows and whether
// notifications are sent are the user's stored choices.
class LastHardcopy final : public DeliveryObserver {
 public:
  // status shows a failure to store a choice or the recent files.
  LastHardcopy(LastHardcopyView& view, CaptureView& status, SettingsStore& store, Dialogs& dialogs,
               Desktop& desktop, FileManager& fileManager, Notifier& notifier,
               LocaleFormats formats);

  // The stored choices and recent files as the window comes up.
  void ShowStored(const Settings& stored);
  // Only a hardcopy delivered is shown; one delivered to a file becomes the newest recent one.
  void DeliveryEnded(const DeliveryReport& report) override;
  bool WantsPictures() const override;

  void ToggleShown();
  void ToggleNotifications();
  // The last hardcopy's file in the desktop's viewer.
  void Open();
  void ShowFolder();
  // Lists anew the recent files still there.
  void ListRecent();
  // The index'th file as last listed.
  void OpenRecent(std::size_t index);

 private:
  // A file gone since it was delivered is told in a box.
  void OpenFile(const std::string& file);
  ShownHardcopy ShownOf(const DeliveryReport& report) const;
  void Notify(const DeliveryReport& report, const ShownHardcopy& shown);
  void ShowLast();

  LastHardcopyView& view_;
  CaptureView& status_;
  SettingsStore& store_;
  Dialogs& dialogs_;
  Desktop& desktop_;
  FileManager& fileManager_;
  Notifier& notifier_;
  LocaleFormats formats_;
  bool shown_ = true;
  bool notifications_ = true;
  std::optional<ShownHardcopy> last_;
  std::vector<std::string> recent_;
  std::vector<std::string> listed_;
};

}  // namespace kavrel
