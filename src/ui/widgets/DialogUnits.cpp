// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/widgets/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace kavrel {
namespace {

int AverageCharWidth(const QFontMetrics& metrics) {
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Half the alphabet's advance over 26 is the mean width of its 52 letters, rounded to nearest.
  // An advance of 520 gives (20 + 1) / 2 = 10, and 546 gives (21 + 1) / 2 = 11.
  return (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  baseWidth_ = AverageCharWidth(metrics);
  baseHeight_ = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
  // Each value is truncated on its own. With an average width of 7, 212 units give 212 * 7 / 4 =
  // 371 pixels.
  return {x * baseWidth_ / 4, y * baseHeight_ / 8, width * baseWidth_ / 4,
          height * baseHeight_ / 8};
}

QSize DialogUnits::ToPixels(int width, int height) const {
  return {width * baseWidth_ / 4, height * baseHeight_ / 8};
}

}  // namespace kavrel
