// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/service/SystemdNotifier.h"

#include <systemd/sd-daemon.h>

namespace kavrel {

void SystemdNotifier::Ready() {
  sd_notify(0, "READY=1");
}

void SystemdNotifier::Reloading() {
  sd_notify(0, "RELOADING=1");
}

void SystemdNotifier::Stopping() {
  sd_notify(0, "STOPPING=1");
}

}  // namespace kavrel
