// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

namespace kavrel {

class Desktop;
class Dialogs;

// True when the file is there; a file that is gone is reported in a box.
bool FileStillThere(Dialogs& dialogs, const std::string& file);
// Hands the file to the program the desktop opens it with. A file the desktop has no program
// for is reported in a box rather than left without a sign.
void OpenInDesktop(Desktop& desktop, Dialogs& dialogs, const std::string& file);

}  // namespace kavrel
