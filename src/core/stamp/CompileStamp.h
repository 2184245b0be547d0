// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "stamp/CompiledStamp.h"
#include "stamp/StampSettings.h"

namespace kavrel {

// The stamp the settings ask for. Markup: "~d" the date, "~t" the time, "~n" a new line, "~~"
// a tilde; a tilde before any other character is dropped, as is a tilde at the end; case
// matters. A carriage return, a line feed or both together in the text start a new line too.
// A stamp that is off, or whose markup leaves nothing, is inactive; the position and font
// size are taken either way.
CompiledStamp CompileStamp(const StampSettings& settings);

}  // namespace kavrel
