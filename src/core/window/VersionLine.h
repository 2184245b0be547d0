// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "formats/version/VersionResource.h"

namespace kavrel {

// "v", the file version and the copyright, as the main window shows them.
std::string VersionLine(const VersionResource& version);

}  // namespace kavrel
