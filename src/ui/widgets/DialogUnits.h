// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QFont>
#include <QRect>

namespace kavrel {

// Lays out windows in dialog units, so that they keep their proportions with any font and
// any screen density: a horizontal unit is a quarter of the font's average character width,
// a vertical one an eighth of its height.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  QRect ToPixels(int x, int y, int width, int height) const;
  QSize ToPixels(int width, int height) const;

 private:
  int baseWidth_;
  int baseHeight_;
};

}  // namespace kavrel
