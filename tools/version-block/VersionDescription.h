// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <istream>

#include "formats/version/VersionBlock.h"

namespace kavrel {

// The version block described by a text of "Name = value" lines in a [Fixed] section and in
// [Strings LANGUAGE CODEPAGE] sections; resources/version.txt explains the format. Throws
// std::runtime_error naming the line of the first mistake.
VersionBlock ParseVersionDescription(std::istream& text);

}  // namespace kavrel
