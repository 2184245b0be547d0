// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "platform/files/UniqueFileDescriptor.h"

// Opens with O_CLOEXEC added, so descriptors never leak into processes a caller spawns; throws
// std::system_error naming the path on failure.
kavrel::UniqueFileDescriptor OpenDescriptor(const std::string& path, int flags);
