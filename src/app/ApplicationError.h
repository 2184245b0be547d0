// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QString>
#include <exception>

namespace kavrel {

// The last chance: names the failure's type and carries its message.
QString ApplicationErrorText(const std::exception_ptr& failure);
// A modal box titled "Application Error"; returns when the user has closed it.
void ShowApplicationError(const std::exception_ptr& failure);

}  // namespace kavrel
