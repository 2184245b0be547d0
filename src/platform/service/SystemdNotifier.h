// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/ServiceManager.h"

namespace kavrel {

// sd_notify to the socket $NOTIFY_SOCKET names; without one, nothing is sent.
class SystemdNotifier final : public ServiceManager {
 public:
  void Ready() override;
  void Reloading() override;
  void Stopping() override;
};

}  // namespace kavrel
