// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace kavrel {

// Up and down arrows beside a line edit, their buddy, which keeps accepting any text. A step
// reads the buddy's number (the last position when it holds none), moves it by the increment,
// keeps it within the range and writes it back as plain decimal digits, so that whatever the
// arrows write reads back as a number. The buddy's Up and Down keys step as the arrows do.
// Held down, either steps faster as the acceleration table says.
class UpDown final : public QWidget {
 public:
  // From secondsHeld on, each step moves by increment; the table is in rising order of
  // seconds and its first entry applies from the start.
  struct Acceleration {
    int secondsHeld;
    int increment;
  };
  using Clock = std::function<std::chrono::milliseconds()>;

  UpDown(QLineEdit* buddy, QWidget* parent);

  // lowest must not be above highest.
  void SetRange(int lowest, int highest);
  void SetAcceleration(std::vector<Acceleration> table);
  // Writes the position into the buddy as it is, even outside the range: a stored value is
  // shown unchanged.
  void SetPosition(int position);
  // Measures how long an arrow is held; a steady clock unless a test gives its own.
  void SetClock(Clock clock);

  QToolButton* UpArrow() const { return up_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void HoldArrow(int direction);
  void BeginHold(int direction);
  void EndHold();
  void Step();
  int Increment() const;
  int BuddyNumber() const;

  QLineEdit* buddy_;
  QToolButton* up_;
  QToolButton* down_;
  QTimer repeat_;
  Clock clock_;
  std::vector<Acceleration> acceleration_{{0, 1}};
  int lowest_ = 0;
  int highest_ = 100;
  int position_ = 0;
  int heldDirection_ = 0;
  std::chrono::milliseconds heldSince_{0};
};

}  // namespace kavrel
