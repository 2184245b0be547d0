// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/Dialogs.h"
#include "ports/Desktop.h"

namespace kavrel::testing {

// The dialogs, answering as the test decides and keeping what they were shown.
class RecordingDialogs final : public Dialogs {
 public:
  // Each question is kept in the order asked, so a test can check both how often and with what
  // wording the erase was put; every call gets the same answer, agree, which is true unless the
  // test sets it.
  bool ConfirmSeriesErase(const std::string& question) override {
    questions.push_back(question);
    return agree;
  }
  // Only the number of printer dialogs is kept, as nothing is shown to them; the answer is printer
  // as the test left it, empty by default.
  std::optional<PrinterChoice> ChoosePrinter() override {
    ++printerDialogs;
    return printer;
  }
  // The settings and devices are recorded before whileOpen runs, and the answer is returned only
  // after it, so a test can act while the dialog would be open; shownSettings keeps every call's
  // settings, shownDevices only the latest.
  std::optional<CommsChoice> CommsSetup(const CommSettings& stored,
                                        const PortDevices& devices) override {
    shownSettings.push_back(stored);
    shownDevices = devices;
    if (whileOpen) whileOpen();
    return commsAnswer;
  }
  std::optional<StampSettings> MessageStamp(const StampSettings& stored) override {
    shownStamps.push_back(stored);
    return stampAnswer;
  }

  // Both file dialogs keep the path they were opened on and return the test's fixed answer.
  std::optional<std::string> ChooseTargetFile(const std::string& current) override {
    targetDialogsOn.push_back(current);
    return target;
  }
  std::optional<std::string> ChooseFileToOpen(const std::string& seriesTarget) override {
    openDialogsOn.push_back(seriesTarget);
    return toOpen;
  }
  void ShowError(const std::string& message) override { errors.push_back(message); }
  bool agree = true;
  std::vector<std::string> questions;
  std::optional<PrinterChoice> printer;
  int printerDialogs = 0;
  std::optional<CommsChoice> commsAnswer;
  std::function<void()> whileOpen;
  std::vector<CommSettings> shownSettings;
  PortDevices shownDevices;
  std::optional<std::string> target;
  std::vector<std::string> targetDialogsOn;
  std::optional<std::string> toOpen;
  std::vector<std::string> openDialogsOn;
  std::vector<std::string> errors;
  std::optional<StampSettings> stampAnswer;
  std::vector<StampSettings> shownStamps;
};

// The desktop, opening what it is asked to unless the test says it has no program for it.
class RecordingDesktop final : public Desktop {
 public:
  void ShowHelpTopics() override { opened.emplace_back("help"); }
  void OpenHomePage() override { opened.emplace_back("home page"); }
  // Help, the home page and documents all go into one list in call order; only documents report
  // success, through opens.
  bool OpenDocument(const std::string& path) override {
    opened.push_back(path);
    return opens;
  }
  std::vector<std::string> opened;
  bool opens = true;
};

}  // namespace kavrel::testing
