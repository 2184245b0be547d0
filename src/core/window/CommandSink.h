// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

// Where the main window sends every command, whatever it came from, and asks before it closes.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  virtual void Command(std::uint16_t id) = 0;
  // False while the window must stay open.
  virtual bool MayClose() const = 0;
};

}  // namespace kavrel
