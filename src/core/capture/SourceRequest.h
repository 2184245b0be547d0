// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>

namespace kavrel {

// A source as the command line or the sources file asks for it.
struct SourceRequest {
  std::string Uri;
  std::string Target;
  // The stamp's markup; none, no stamp.
  std::optional<std::string> Stamp;

  friend bool operator==(const SourceRequest&, const SourceRequest&) = default;
};

}  // namespace kavrel
