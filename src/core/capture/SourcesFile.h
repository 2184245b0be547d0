// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "capture/SourceRequest.h"

namespace kavrel {

// The sources file in the settings folder, for the service: one source a line, its URI, its
// target and perhaps its stamp's markup, parted by blanks. A field in double quotes may hold
// blanks, with \" for a quote and \\ for a backslash. Blank lines and lines whose first
// character other than a blank is # say nothing.
//
//   serial:/dev/ttyUSB0?baud=19200  /home/lab/scope/tds##.png  "~d ~t"
//   serial:COM2                     "/home/lab/scope/ths ##.bmp"
//
// Throws KavrelError "<name>:<line>: <what is wrong>"; the URIs are checked as they are served.
std::vector<SourceRequest> ParseSourcesFile(std::string_view text, const std::string& name);

}  // namespace kavrel
