// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

namespace kavrel {

// Where the file dialogs open: the target's folder; empty for a bare file name, so that the
// dialog opens where such a target is written; the home folder when the target's folder is
// gone, so that the user starts somewhere familiar.
std::string InitialFolder(const std::string& target, const std::string& homeFolder);

}  // namespace kavrel
