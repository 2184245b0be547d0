// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace kavrel {

class UpDown;

// Dialog-unit sizes were made for a smaller font: a control too low for its text grows about
// its middle, so that the rows keep their places.
void Place(QWidget* widget, QRect rect);
// A label that needs more room than its rectangle gives it grows to the left, towards the
// free space before it, and keeps its right edge beside its field.
QLabel* AddLabel(QWidget* parent, const QString& text, QRect rect);
// Up-down arrows stand as tall as their buddy, however it grew.
void PlaceArrows(UpDown* arrows, const QWidget* buddy, QRect rect);

}  // namespace kavrel
