// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <memory>

#include "ports/Spooler.h"

struct cups_dest_s;
struct _cups_dinfo_s;  // NOLINT(bugprone-reserved-identifier): libcups' own name for cups_dinfo_t

namespace kavrel {

// Raw jobs through the CUPS scheduler the user's session uses (CUPS_SERVER, client.conf). The
// document is one job, its page the one streamed document of that job: the job is created
// when the document starts, the data streamed while the page is written, and the scheduler
// takes the job when the page ends. A job whose page was not taken is cancelled, so that no
// partial hardcopy is printed and no empty job waits in the queue.
class CupsSpooler final : public Spooler {
 public:
  PrinterOpening OpenPrinter(const std::string& name) override;
  bool StartDocument(const std::string& documentName, std::int32_t copies) override;
  bool StartPage() override;
  std::optional<std::size_t> Write(std::span<const std::uint8_t> bytes) override;
  bool EndPage() override;
  void EndDocument() override;
  void ClosePrinter() override;
  SpoolerError LastError() const override;

 private:
  struct DestFree {
    void operator()(cups_dest_s* dest) const;
  };
  struct InfoFree {
    void operator()(_cups_dinfo_s* info) const;
  };

  // Keeps the print system's own account of the failure; always false.
  bool Failed();

  std::unique_ptr<cups_dest_s, DestFree> dest_;
  std::unique_ptr<_cups_dinfo_s, InfoFree> info_;
  std::string documentName_;
  int job_ = 0;
  bool writeFailed_ = false;
  bool taken_ = false;
  SpoolerError lastError_;
};

}  // namespace kavrel
