// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string_view>

namespace kavrel {

// Whether a stream is the journal: systemd names the one it connected in $JOURNAL_STREAM as
// "<device>:<inode>", in decimal, and the stream's own device and inode must match.
bool IsJournalStream(std::string_view journalStream, std::uint64_t device, std::uint64_t inode);

}  // namespace kavrel
