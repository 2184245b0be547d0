// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ProgressReport.h"

void ProgressReport::Device(std::string_view path) {
  // This prints, for example, "device /dev/pts/3", then flushes.
  out_ << "device " << path << '\n' << std::flush;
}

void ProgressReport::Sending(std::string_view file, std::size_t bytes) {
  out_ << "sending " << file << ' ' << bytes << '\n' << std::flush;
}

void ProgressReport::Sent(std::string_view file, std::size_t bytes,
                          std::chrono::nanoseconds lastByteWritten) {
  // The time is the raw nanosecond count of the pacing clock, for example "sent a.bin 4096
  // 123456789".
  out_ << "sent " << file << ' ' << bytes << ' ' << lastByteWritten.count() << '\n' << std::flush;
}

void ProgressReport::Cut(std::string_view file, std::size_t bytesSent) {
  // bytesSent is what was actually written before the cut, not the file size.
  out_ << "cut " << file << ' ' << bytesSent << '\n' << std::flush;
}
