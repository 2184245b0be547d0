// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QFont>
#include <QFontMetrics>

#include "ports/TextPainter.h"

namespace kavrel {

// The system's sans-serif face (DejaVu Sans on Debian), drawn without antialiasing with
// QPainter. Needs the Qt application object.
class QtTextPainter final : public TextPainter {
 public:
  QtTextPainter();

  void UseFont(std::int32_t fontSize) override;
  std::int32_t CellHeight() const override { return cellHeight_; }
  std::int32_t TextWidth(std::string_view text) const override;
  void DrawLine(bmp::Rgb32Image& image, std::int32_t x, std::int32_t y,
                std::string_view text) override;

 private:
  QFont font_;
  QFontMetrics metrics_;
  std::int32_t cellHeight_;
};

}  // namespace kavrel
