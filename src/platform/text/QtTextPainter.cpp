// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/text/QtTextPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace kavrel {
namespace {

// Beyond this FreeType's fixed-point sizes overflow; no hardcopy shows such a glyph whole.
constexpr int kLargestPixelSize = 16384;

QFont SansSerif(int pixelSize) {
  QFont font(QStringLiteral("sans-serif"));
  font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
  font.setFixedPitch(false);
  if (pixelSize > 0) font.setPixelSize(std::min(pixelSize, kLargestPixelSize));
  return font;
}

// The largest font whose cells, internal leading included, are no higher than asked.
QFont FontForCellHeight(std::int32_t cellHeight) {
  const int wanted = std::min(cellHeight, kLargestPixelSize);
  const int cellAtWanted = QFontMetrics(SansSerif(wanted)).height();
  int pixelSize =
      std::max(1, static_cast<int>(std::int64_t{wanted} * wanted / std::max(cellAtWanted, 1)));
  while (pixelSize > 1 && QFontMetrics(SansSerif(pixelSize)).height() > wanted) --pixelSize;
  while (pixelSize < wanted && QFontMetrics(SansSerif(pixelSize + 1)).height() <= wanted) {
    ++pixelSize;
  }
  return SansSerif(pixelSize);
}

QFont StampFont(std::int32_t fontSize) {
  if (fontSize > 0) return FontForCellHeight(fontSize);
  // A negative size asks for the character height without the internal leading.
  if (fontSize < 0) return SansSerif(fontSize == INT32_MIN ? kLargestPixelSize : -fontSize);
  return SansSerif(0);
}

// The window-text colour; a theme's light text would vanish on the white cells.
QColor TextColour() {
  const QColor colour = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
  return qGray(colour.rgb()) > 160 ? QColor(Qt::black) : colour;
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtTextPainter::QtTextPainter() : font_(SansSerif(0)), metrics_(font_), cellHeight_(1) {}

void QtTextPainter::UseFont(std::int32_t fontSize) {
  font_ = StampFont(fontSize);
  metrics_ = QFontMetrics(font_);
  cellHeight_ = fontSize > 0 ? std::min(fontSize, kLargestPixelSize) : metrics_.height();
}

std::int32_t QtTextPainter::TextWidth(std::string_view text) const {
  return metrics_.horizontalAdvance(FromUtf8(text));
}

void QtTextPainter::DrawLine(bmp::Rgb32Image& image, std::int32_t x, std::int32_t y,
                             std::string_view text) {
  QImage surface(reinterpret_cast<uchar*>(image.Pixels.data()), image.Width, image.Height,
                 static_cast<qsizetype>(image.Width) * 4, QImage::Format_RGB32);
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font_);
  const QString line = FromUtf8(text);
  painter.fillRect(QRect(x, y, metrics_.horizontalAdvance(line), cellHeight_), Qt::white);
  painter.setPen(TextColour());
  painter.drawText(QPoint(x, y + metrics_.ascent()), line);
}

}  // namespace kavrel
