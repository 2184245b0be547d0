// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/VersionLine.h"

namespace kavrel {

std::string VersionLine(const VersionResource& version) {
  return "v " + version.GetVersionString("FileVersion") + " " +
         version.GetVersionString("LegalCopyright");
}

}  // namespace kavrel
