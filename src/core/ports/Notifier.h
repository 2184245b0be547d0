// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "formats/bmp/Bitmap.h"

namespace kavrel {

struct Notification {
  std::string Summary;
  std::string Body;
  // Its icon; none for the program's own.
  std::shared_ptr<const bmp::Bitmap> Picture;
};

// The desktop's notifications.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // Never waits for the desktop, and without a notification service shows nothing, silently.
  // An open action, when given, is offered as "Open" and called on the event loop's thread
  // when the user chooses it.
  virtual void Notify(const Notification& notification, std::function<void()> open) = 0;
};

}  // namespace kavrel
