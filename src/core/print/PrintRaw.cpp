// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "print/PrintRaw.h"

#include <algorithm>

#include "base/KavrelError.h"
#include "base/SystemError.h"

namespace kavrel {
namespace {

// The name every job carries on the spooler's queue, whatever printer or data it is sent with.
constexpr const char* kJobName = "Kavrel Hardcopy";

// Turns the print system's own code and words into a SystemError. It is called right after the
// call that failed, so LastError still describes that stage.
[[noreturn]] void ThrowLastError(const Spooler& spooler) {
  const SpoolerError error = spooler.LastError();
  throw SystemError(error.Code, error.Text);
}

// The stages below end what they started when the scope is left, innermost first, so a failure
// further in leaves nothing open behind it.
class OpenedPrinter {
 public:
  // A constructor that throws never runs its destructor, so a printer that failed to open is not
  // closed. A missing printer gets the program's own message; an unreachable spooler gets the
  // print system's words.
  OpenedPrinter(Spooler& spooler, const std::string& name) : spooler_(spooler) {
    switch (spooler_.OpenPrinter(name)) {
      case PrinterOpening::Opened:
        return;
      case PrinterOpening::NoSuchPrinter:
        throw KavrelError("Could not open printer " + name);
      case PrinterOpening::SpoolerUnreachable:
        ThrowLastError(spooler_);
    }
  }
  ~OpenedPrinter() { spooler_.ClosePrinter(); }
  OpenedPrinter(const OpenedPrinter&) = delete;
  OpenedPrinter& operator=(const OpenedPrinter&) = delete;

 private:
  Spooler& spooler_;
};

class StartedDocument {
 public:
  StartedDocument(Spooler& spooler, std::int32_t copies) : spooler_(spooler) {
    // A copy count of zero or below is raised to one, so -3 prints once.
    if (!spooler_.StartDocument(kJobName, std::max(copies, 1))) ThrowLastError(spooler_);
  }
  ~StartedDocument() { spooler_.EndDocument(); }
  StartedDocument(const StartedDocument&) = delete;
  StartedDocument& operator=(const StartedDocument&) = delete;

 private:
  Spooler& spooler_;
};

class StartedPage {
 public:
  explicit StartedPage(Spooler& spooler) : spooler_(spooler) {
    if (!spooler_.StartPage()) ThrowLastError(spooler_);
  }
  // Ends the page when the scope is left without End, as after a failed write. End sets ended_
  // before calling EndPage, so a refusal thrown from End does not make this end the page a second
  // time.
  ~StartedPage() {
    if (!ended_) spooler_.EndPage();
  }
  StartedPage(const StartedPage&) = delete;
  StartedPage& operator=(const StartedPage&) = delete;

  // Where the spooler says whether it took the page.
  void End() {
    ended_ = true;
    if (!spooler_.EndPage()) ThrowLastError(spooler_);
  }

 private:
  Spooler& spooler_;
  bool ended_ = false;
};

}  // namespace

std::size_t PrintRaw(Spooler& spooler, const std::string& printerName, std::int32_t copies,
                     std::span<const std::uint8_t> data) {
  std::size_t taken = 0;
  {
    // Declared in stage order, so leaving the scope destroys them page, document, printer:
    // innermost first.
    const OpenedPrinter printer(spooler, printerName);
    const StartedDocument document(spooler, copies);
    StartedPage page(spooler);
    const std::optional<std::size_t> written = spooler.Write(data);
    if (!written) ThrowLastError(spooler);
    taken = *written;
    // Ending the page here, not in the destructor, lets a refusal be thrown; a destructor could
    // not report it.
    page.End();
  }
  // Checked after the braces close, so the page, document and printer are all ended first: 100
  // bytes offered and 60 taken throws only after ClosePrinter.
  if (taken != data.size()) throw KavrelError("Incorrect number of bytes written to printer");
  return taken;
}

}  // namespace kavrel
