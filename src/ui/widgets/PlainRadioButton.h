// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QRadioButton>

namespace kavrel {

// A radio button whose click only reports: its check mark moves when the program says so. The
// whole control answers a click, not only its mark and text.
class PlainRadioButton final : public QRadioButton {
 public:
  explicit PlainRadioButton(QWidget* parent);

 protected:
  void nextCheckState() override;
  bool hitButton(const QPoint& position) const override;
};

}  // namespace kavrel
