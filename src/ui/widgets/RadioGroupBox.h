// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QGroupBox>
#include <vector>

class QRadioButton;

namespace kavrel {

// A group box of radio buttons that check themselves, as a classic dialog has them: each button
// is a tab stop of its own, so that Tab visits them all without checking any; the arrow keys
// move the check within the box; and the box's mnemonic goes to the checked button.
class RadioGroupBox final : public QGroupBox {
 public:
  RadioGroupBox(const QString& title, QWidget* parent);

  QRadioButton* AddButton(const QString& text);
  const std::vector<QRadioButton*>& Buttons() const { return buttons_; }

 protected:
  bool event(QEvent* event) override;

 private:
  std::vector<QRadioButton*> buttons_;
};

}  // namespace kavrel
