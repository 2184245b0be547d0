// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/widgets/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace kavrel {
namespace {

// Delay before a held arrow first repeats; after that, the timer fires every kRepeatMs.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

// Milliseconds since the steady clock's epoch; Increment only uses the difference between two
// readings.
std::chrono::milliseconds SteadyNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // Only the buddy takes the focus, as a spin box's arrows never do.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

UpDown::UpDown(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      up_(ArrowButton(Qt::UpArrow, this)),
      down_(ArrowButton(Qt::DownArrow, this)),
      clock_(SteadyNow) {
  // The filter sees the buddy's key events before the line edit handles them.
  buddy_->installEventFilter(this);
  connect(up_, &QToolButton::pressed, this, [this] { HoldArrow(1); });
  connect(down_, &QToolButton::pressed, this, [this] { HoldArrow(-1); });
  // Either release ends the hold, whichever arrow was pressed.
  connect(up_, &QToolButton::released, this, [this] { EndHold(); });
  connect(down_, &QToolButton::released, this, [this] { EndHold(); });
  // The first timeout comes kFirstRepeatMs after the press. Each timeout then sets the shorter
  // interval, so later steps come every 60 ms until EndHold stops the timer.
  connect(&repeat_, &QTimer::timeout, this, [this] {
    repeat_.setInterval(kRepeatMs);
    Step();
  });
}

void UpDown::SetRange(int lowest, int highest) {
  lowest_ = lowest;
  highest_ = highest;
}

void UpDown::SetAcceleration(std::vector<Acceleration> table) {
  acceleration_ = std::move(table);
}

void UpDown::SetPosition(int position) {
  position_ = position;
  buddy_->setText(QString::number(position));
}

void UpDown::SetClock(Clock clock) {
  clock_ = std::move(clock);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  // While disabled, the up-down leaves every key to the buddy.
  if (watched != buddy_ || !isEnabled()) return false;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const int direction = key->key() == Qt::Key_Up ? 1 : key->key() == Qt::Key_Down ? -1 : 0;
  // Up or Down with any modifier, and every other key, go on to the line edit.
  if (direction == 0 || key->modifiers() != Qt::NoModifier) return false;
  // Auto-repeated presses only step, keeping the start time of the first press for the
  // acceleration. Auto-repeated releases are swallowed and do not end the hold.
  if (key->isAutoRepeat()) {
    if (event->type() == QEvent::KeyPress) Step();
  } else if (event->type() == QEvent::KeyPress) {
    BeginHold(direction);  // the keyboard repeats on its own
  } else {
    EndHold();
  }
  // Every plain Up or Down event reaching this line is consumed and never gets to the line edit.
  return true;
}

void UpDown::resizeEvent(QResizeEvent*) {
  // The upper arrow gets the rounded-down half: a height of 21 gives 10 to up and 11 to down.
  const int upper = height() / 2;
  up_->setGeometry(0, 0, width(), upper);
  down_->setGeometry(0, upper, width(), height() - upper);
}

// A mouse hold steps once at once and then relies on the timer, whereas a key hold gets its
// repeats as auto-repeat presses.
void UpDown::HoldArrow(int direction) {
  BeginHold(direction);
  repeat_.start(kFirstRepeatMs);
}

void UpDown::BeginHold(int direction) {
  heldDirection_ = direction;
  heldSince_ = clock_();
  Step();
}

void UpDown::EndHold() {
  repeat_.stop();
  heldDirection_ = 0;
}

void UpDown::Step() {
  // A timeout or auto-repeat press that arrives after EndHold does nothing.
  if (heldDirection_ == 0) return;
  // Summed in long long, so a position near the int limit plus a large increment clamps to highest
  // instead of overflowing.
  const long long moved =
      static_cast<long long>(BuddyNumber()) + static_cast<long long>(heldDirection_) * Increment();
  SetPosition(static_cast<int>(std::clamp<long long>(moved, lowest_, highest_)));
}

int UpDown::Increment() const {
  const auto held = clock_() - heldSince_;
  int increment = 1;
  for (const Acceleration& step : acceleration_) {
    // The last entry whose seconds have passed wins. With {0,1},{2,5},{5,20} held for 3 s, the
    // loop takes 1, then 5, and stops at the 5-second entry, giving 5. An empty table gives 1.
    if (held < std::chrono::seconds(step.secondsHeld)) break;
    increment = step.increment;
  }
  return increment;
}

int UpDown::BuddyNumber() const {
  bool isNumber = false;
  // Surrounding spaces are allowed. Any other text that is not a number, an empty buddy included,
  // falls back to the position last written by SetPosition.
  const int number = buddy_->text().trimmed().toInt(&isNumber);
  return isNumber ? number : position_;
}

}  // namespace kavrel
