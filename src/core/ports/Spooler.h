// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kavrel {

enum class PrinterOpening { Opened, NoSuchPrinter, SpoolerUnreachable };

// The code and text of a failure as the print system reports it.
struct SpoolerError {
  int Code = 0;
  std::string Text;
};

// The print spooler, one raw job at a time, in stages: open the printer, start the document,
// start the page, write, end the page, end the document, close the printer. A stage is started
// only when the one before it succeeded, and every started stage is ended, innermost first,
// also when a later one failed.
class Spooler {
 public:
  virtual ~Spooler() = default;
  virtual PrinterOpening OpenPrinter(const std::string& name) = 0;
  // The data goes to the printer uninterpreted, the whole document `copies` times.
  virtual bool StartDocument(const std::string& documentName, std::int32_t copies) = 0;
  virtual bool StartPage() = 0;
  // All the bytes in one call: how many were taken, or nothing when the write failed.
  virtual std::optional<std::size_t> Write(std::span<const std::uint8_t> bytes) = 0;
  // False when the spooler did not accept what was written; nothing of it is printed then.
  virtual bool EndPage() = 0;
  virtual void EndDocument() = 0;
  virtual void ClosePrinter() = 0;
  // Why the stage that failed last failed.
  virtual SpoolerError LastError() const = 0;
};

}  // namespace kavrel
