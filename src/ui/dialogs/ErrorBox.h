// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

class QWidget;

namespace kavrel {

// Tells the user what is wrong with an entry: a box under "Error" with an error icon and OK,
// modal over the dialog that holds the entry.
void ShowErrorBox(QWidget* owner, const std::string& text);

}  // namespace kavrel
