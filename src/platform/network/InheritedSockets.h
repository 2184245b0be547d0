// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

// A copy of the listening TCP socket that systemd handed this process for the port (socket
// activation), or -1. The socket itself stays open, so the source can listen on it again after
// a reload, as it could not bind a port below 1024 of its own.
int InheritedListeningSocket(std::uint16_t port);

}  // namespace kavrel
