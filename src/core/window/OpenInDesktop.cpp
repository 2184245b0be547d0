// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/OpenInDesktop.h"

#include <filesystem>
#include <system_error>

#include "dialogs/Dialogs.h"
#include "ports/Desktop.h"

namespace kavrel {

bool FileStillThere(Dialogs& dialogs, const std::string& file) {
  std::error_code unreadable;
  // The error_code overload also returns false when the path cannot be checked, so an unreadable
  // path is reported as gone.
  if (std::filesystem::exists(file, unreadable)) return true;
  dialogs.ShowError("The file " + file + " is gone: it was moved or deleted.");
  return false;
}

void OpenInDesktop(Desktop& desktop, Dialogs& dialogs, const std::string& file) {
  // A false return is taken to mean no program for the file; nothing else is reported.
  if (!desktop.OpenDocument(file)) {
    dialogs.ShowError("No program is set up to open " + file +
                      ".\nInstall an image viewer, or choose one for BMP files.");
  }
}

}  // namespace kavrel
