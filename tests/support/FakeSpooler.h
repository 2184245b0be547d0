// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports/Spooler.h"

namespace kavrel::testing {

// A spooler that keeps the stages in the order they ran and the bytes written, and fails the
// stage the test names: "open", "start document", "start page", "write" or "end page".
class FakeSpooler final : public Spooler {
 public:
  PrinterOpening OpenPrinter(const std::string& name) override {
    printer = name;
    return Ran("open") ? PrinterOpening::Opened : refusal;
  }
  bool StartDocument(const std::string& name, std::int32_t count) override {
    documentName = name;
    copies = count;
    return Ran("start document");
  }
  bool StartPage() override { return Ran("start page"); }
  std::optional<std::size_t> Write(std::span<const std::uint8_t> bytes) override {
    if (!Ran("write")) return std::nullopt;
    writes.emplace_back(bytes.begin(), bytes.end());
    return taken.value_or(bytes.size());
  }
  bool EndPage() override { return Ran("end page"); }
  void EndDocument() override { Ran("end document"); }
  void ClosePrinter() override { Ran("close"); }
  SpoolerError LastError() const override { return error; }

  std::string failing;
  PrinterOpening refusal = PrinterOpening::NoSuchPrinter;
  // What a write reports taken; all the bytes when not set.
  std::optional<std::size_t> taken;
  SpoolerError error{5, "Input/output error"};

  std::vector<std::string> stages;
  std::string printer;
  std::string documentName;
  std::int32_t copies = 0;
  std::vector<std::vector<std::uint8_t>> writes;

 private:
  bool Ran(const std::string& stage) {
    stages.push_back(stage);
    return stage != failing;
  }
};

}  // namespace kavrel::testing
