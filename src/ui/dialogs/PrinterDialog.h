// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>

#include "delivery/DeliveryChoice.h"

class QWidget;

namespace kavrel {

// The system's print dialog, used only to choose a print queue and a number of copies: no
// selection, no page range, no printing to a file.
class PrinterDialog final {
 public:
  explicit PrinterDialog(QWidget* owner);

  // Opens on the system's default printer. Nothing when the user cancels or confirms without
  // a queue to print to.
  std::optional<PrinterChoice> Exec();

 private:
  QWidget* owner_;
};

}  // namespace kavrel
