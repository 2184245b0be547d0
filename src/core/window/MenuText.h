// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

namespace kavrel {

// An ampersand in a button's or menu item's text marks its access key; one that belongs to a
// path is doubled to be shown as itself.
std::string ShownAsItIs(const std::string& text);

}  // namespace kavrel
