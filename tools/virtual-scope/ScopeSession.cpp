// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ScopeSession.h"

#include <unistd.h>

#include <utility>

ScopeSession::ScopeSession(const ScopeOptions& options, std::span<const HardcopyFile> files,
                           ProgressReport& report, const InterruptibleWait& wait,
                           std::stop_token stop)
    : options_(options), files_(files), report_(report), wait_(wait), stop_(std::move(stop)) {}

void ScopeSession::Run(int lineFd, const std::function<void()>& closeLine) {
  // If the initial wait returns false, the run ends before anything is sent and without holding
  // the line.
  if (!wait_.Sleep(options_.delay)) {
    return;
  }
  const BurstPattern bursts{.bytes = options_.burstBytes, .pause = options_.pause};
  // Only firstSender carries cutAfter. It is chosen only while lastTransferEnd is empty, so only
  // the first transfer of the whole run can be cut.
  const PacedSender firstSender(options_.framing, bursts, options_.cutAfter);
  const PacedSender sender(options_.framing, bursts);
  // This stays empty until a transfer completes, so no gap is waited before the first file.
  std::optional<std::chrono::steady_clock::time_point> lastTransferEnd;
  for (unsigned round = 0; round < options_.repeat; ++round) {
    for (const HardcopyFile& file : files_) {
      if (!AwaitTurn(lastTransferEnd) ||
          !Transfer(lineFd, file, lastTransferEnd ? sender : firstSender, closeLine)) {
        return;
      }
      // The time is taken after Send returns, so the gap is measured from the end of the transfer.
      lastTransferEnd = std::chrono::steady_clock::now();
    }
  }
  // This is reached only after every round completes. Any cut, stop or failed wait returns before
  // holding the line.
  HoldLine();
}

bool ScopeSession::AwaitTurn(
    const std::optional<std::chrono::steady_clock::time_point>& lastTransferEnd) {
  // With --wait, any result other than Ready ends the session.
  if (options_.waitForLine && wait_.WaitForLine(STDIN_FILENO) != WaitResult::Ready) {
    return false;
  }
  // The gap is the least silence between transfers, so with --wait an operator who is
  // slower than the gap adds no further delay.
  return !lastTransferEnd || wait_.SleepUntil(*lastTransferEnd + options_.gap);
}

bool ScopeSession::Transfer(int lineFd, const HardcopyFile& file, const PacedSender& sender,
                            const std::function<void()>& closeLine) {
  // The full file size is announced even when the transfer will be cut.
  report_.Sending(file.Path(), file.Bytes().size());
  const SendResult result = sender.Send(lineFd, file.Bytes(), stop_);
  switch (result.outcome) {
    case SendOutcome::Completed:
      report_.Sent(file.Path(), result.bytesWritten, result.lastByteWritten);
      return true;
    case SendOutcome::Cut:
      // Closed before reporting, so whoever reads the report finds the line already gone.
      closeLine();
      report_.Cut(file.Path(), result.bytesWritten);
      return false;
    case SendOutcome::Stopped:
      // A stop prints nothing; the line is left for the destructors to close.
      return false;
  }
  return false;
}

void ScopeSession::HoldLine() const {
  if (options_.hold) {
    wait_.Sleep(*options_.hold);
  } else {
    wait_.WaitForEndOfFile(STDIN_FILENO);
  }
}
