// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

namespace kavrel {

// The service manager that started the program, told how the service stands; without one,
// nobody listens.
class ServiceManager {
 public:
  virtual ~ServiceManager() = default;
  virtual void Ready() = 0;
  // Ready follows once the settings have been read again.
  virtual void Reloading() = 0;
  virtual void Stopping() = 0;
};

}  // namespace kavrel
