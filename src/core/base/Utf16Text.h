// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavrel {

// A lone surrogate, as stored blocks may hold, becomes U+FFFD rather than failing the text.
std::string Utf8FromUtf16(std::u16string_view text);

// Nothing when the text is not well-formed UTF-8.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text);

}  // namespace kavrel
