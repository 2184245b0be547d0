// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/RawPrinter.h"

namespace kavrel {

// Raw jobs through the CUPS scheduler the user's session uses (CUPS_SERVER, client.conf): the
// job is created, its one document streamed, and the scheduler takes the job once the
// document is complete. A job whose document did not get through is cancelled, so that no
// partial hardcopy is printed and no empty job waits in the queue.
class CupsPrinter final : public RawPrinter {
 public:
  PrintOutcome Submit(const PrintJob& job) override;
};

}  // namespace kavrel
