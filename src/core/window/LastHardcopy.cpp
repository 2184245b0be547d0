// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/LastHardcopy.h"

#include <filesystem>
#include <utility>

#include "dialogs/Dialogs.h"
#include "ports/FileManager.h"
#include "ports/Notifier.h"
#include "settings/Settings.h"
#include "stamp/DateTimeTexts.h"
#include "window/CommandId.h"
#include "window/OpenInDesktop.h"
#include "window/RecentHardcopies.h"
#include "window/StoreChange.h"

namespace kavrel {

LastHardcopy::LastHardcopy(LastHardcopyView& view, CaptureView& status, SettingsStore& store,
                           Dialogs& dialogs, Desktop& desktop, FileManager& fileManager,
                           Notifier& notifier, LocaleFormats formats)
    : view_(view),
      status_(status),
      store_(store),
      dialogs_(dialogs),
      desktop_(desktop),
      fileManager_(fileManager),
      notifier_(notifier),
      formats_(std::move(formats)) {}

// Takes both toggles and the recent list from the stored settings and brings the menu checks, the
// picture area and the recent menu in line with them; nothing is stored here.
void LastHardcopy::ShowStored(const Settings& stored) {
  shown_ = stored.ShowLastHardcopy;
  notifications_ = stored.Notifications;
  recent_ = stored.RecentHardcopies;
  view_.SetMenuItemChecked(CmdLastHardcopy, shown_);
  view_.SetMenuItemChecked(CmdNotifications, notifications_);
  ShowLast();
  ListRecent();
}

void LastHardcopy::DeliveryEnded(const DeliveryReport& report) {
  // An undelivered hardcopy changes nothing; the last one stays shown.
  if (!report.Delivered) return;
  last_ = ShownOf(report);
  // Only a delivery to disk has a file, so only those join the recent list, which is stored and
  // listed again.
  if (!last_->File.empty()) {
    AddRecentHardcopy(recent_, last_->File);
    StoreChange(store_, status_, [this](Settings& s) { s.RecentHardcopies = recent_; });
    ListRecent();
  }
  // Notifies only when notifications are on and the window is not active.
  if (notifications_ && !view_.IsActive()) Notify(report, *last_);
  ShowLast();
}

bool LastHardcopy::WantsPictures() const {
  // Pictures are wanted while either the area or notifications use them.
  return shown_ || notifications_;
}

void LastHardcopy::ToggleShown() {
  shown_ = !shown_;
  view_.SetMenuItemChecked(CmdLastHardcopy, shown_);
  // The area is updated before storing, so a failed store still leaves the toggle in force.
  ShowLast();
  StoreChange(store_, status_, [this](Settings& s) { s.ShowLastHardcopy = shown_; });
}

void LastHardcopy::ToggleNotifications() {
  notifications_ = !notifications_;
  view_.SetMenuItemChecked(CmdNotifications, notifications_);
  StoreChange(store_, status_, [this](Settings& s) { s.Notifications = notifications_; });
}

void LastHardcopy::Open() {
  // Before any delivery, or after one to the clipboard or a printer, there is no file and nothing
  // opens.
  if (last_ && !last_->File.empty()) OpenFile(last_->File);
}

void LastHardcopy::ShowFolder() {
  if (!last_ || last_->File.empty() || !FileStillThere(dialogs_, last_->File)) return;
  // The callback keeps its own copy of the path, so the message names this file even if a later
  // delivery replaces last_ first.
  fileManager_.ShowInFolder(last_->File, [this, file = last_->File](bool shown) {
    if (shown) return;
    dialogs_.ShowError("No program is set up to show the folder of " + file +
                       ".\nInstall a file manager.");
  });
}

void LastHardcopy::ListRecent() {
  // listed_ keeps the paths behind the menu items, so OpenRecent's index finds the entry the user
  // saw; an index past it is ignored.
  listed_ = PresentHardcopies(recent_);
  std::vector<std::string> items;
  items.reserve(listed_.size());
  for (std::size_t i = 0; i < listed_.size(); ++i) items.push_back(RecentItemText(i, listed_[i]));
  view_.ShowRecentHardcopies(items);
}

void LastHardcopy::OpenRecent(std::size_t index) {
  if (index < listed_.size()) OpenFile(listed_[index]);
}

void LastHardcopy::OpenFile(const std::string& file) {
  if (FileStillThere(dialogs_, file)) OpenInDesktop(desktop_, dialogs_, file);
}

ShownHardcopy LastHardcopy::ShownOf(const DeliveryReport& report) const {
  ShownHardcopy shown;
  shown.Picture = report.Picture;
  // Averaging would grey a black and white screen's thin traces.
  shown.Smooth = !report.Picture || report.Picture->BitCount() > 1;
  if (!report.Picture) shown.Remark = "No picture of this hardcopy";
  switch (report.Destination) {
    case Destination::Disk:
      shown.File = report.Where;
      // The name is just the file's own name: "/shots/a.png" gives "a.png".
      shown.Name = std::filesystem::path(report.Where).filename().string();
      break;
    case Destination::Clipboard:
      shown.Name = "clipboard";
      break;
    case Destination::Printer:
      shown.Name = report.Where;
      break;
  }
  shown.Time =
      ShortDateText(report.Captured, formats_) + " " + LongTimeText(report.Captured, formats_);
  return shown;
}

void LastHardcopy::Notify(const DeliveryReport& report, const ShownHardcopy& shown) {
  std::function<void()> open;
  if (!shown.File.empty()) {
    // Only a file gets an open action; otherwise the function passed stays empty.
    open = [this, file = shown.File] { OpenFile(file); };
  }
  notifier_.Notify({shown.Name + " \u2014 " + std::to_string(report.Bytes) + " bytes",
                    report.Status, report.Picture},
                   std::move(open));
}

void LastHardcopy::ShowLast() {
  // The area shows only when switched on and a hardcopy exists; the hardcopy is handed to the view
  // before the area's visibility is set.
  const bool area = shown_ && last_.has_value();
  if (area) view_.ShowHardcopy(*last_);
  view_.SetHardcopyAreaShown(area);
}

}  // namespace kavrel
