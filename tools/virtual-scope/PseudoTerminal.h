// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "OpenDescriptor.h"
#include "SymbolicLink.h"

// A pseudo-terminal standing in for a serial cable: the program under test opens
// DevicePath() and the instrument writes to MasterFd().
//
// The slave side is opened once here, put in raw mode and held open, so bytes written
// before the reader arrives are neither echoed nor translated, and the master never sees
// EIO while nobody else has the slave open. The master is non-blocking, so a full line
// buffer never blocks a sender that has to stay cancellable.
class PseudoTerminal {
 public:
  // Throws std::system_error.
  PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal() { CloseLine(); }

  const std::string& DevicePath() const noexcept { return devicePath_; }
  int MasterFd() const noexcept { return master_.Get(); }

  // Also reachable as linkPath until this object is destroyed; throws
  // std::filesystem::filesystem_error.
  void LinkAs(const std::filesystem::path& linkPath);

  // Hangs up: the reader's next read returns 0 or fails with EIO, as when a USB adapter
  // is pulled. Hanging up discards what the reader has not read yet, so while a reader has
  // the device open this first gives it up to two seconds to take the bytes already sent.
  void CloseLine() noexcept;

  // Returns once the reader has taken every byte sent, or after about two seconds.
  void LetReaderCatchUp() noexcept;

 private:
  bool ReaderAttached() noexcept;

  kavrel::UniqueFileDescriptor master_;
  std::string devicePath_;
  kavrel::UniqueFileDescriptor slave_;
  // Opens and closes of the device by anyone but this object, counted from inotify events.
  kavrel::UniqueFileDescriptor openWatch_;
  int readers_ = 0;
  std::optional<SymbolicLink> link_;
};
