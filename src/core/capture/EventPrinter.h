// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "capture/CaptureLog.h"
#include "ports/OutputStreams.h"

namespace kavrel {

// Says each event on the standard streams. As lines: a delivered hardcopy on standard output,
// everything else on standard error, each after the source that it concerns; when standard
// error is the journal, its lines start with their syslog priority, "<3>" for a failure, "<4>"
// for a dropped transfer, "<6>" for a line listening. As JSON: one object per event on standard
// output.
class EventPrinter final : public CaptureLog {
 public:
  enum class Form { Lines, Json };

  EventPrinter(OutputStreams& streams, Form form, bool errorsToJournal);

  void Report(const CaptureEvent& event) override;

 private:
  void PrintLine(const CaptureEvent& event);
  void PrintJson(const CaptureEvent& event);

  OutputStreams& streams_;
  Form form_;
  bool errorsToJournal_;
};

}  // namespace kavrel
