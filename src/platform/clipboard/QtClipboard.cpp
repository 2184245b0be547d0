// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/clipboard/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <memory>

namespace kavrel {

bool QtClipboard::Open() {
  return QGuiApplication::clipboard() != nullptr;
}

void QtClipboard::PostBitmapFile(std::vector<std::uint8_t> file) {
  const QByteArray bmp(reinterpret_cast<const char*>(file.data()),
                       static_cast<qsizetype>(file.size()));
  auto contents = std::make_unique<QMimeData>();
  contents->setData(QStringLiteral("image/bmp"), bmp);
  // The decoded image lets Qt offer image/png and the other forms programs ask for.
  const QImage image = QImage::fromData(bmp, "BMP");
  if (!image.isNull()) contents->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(contents.release());  // the clipboard owns it
}

}  // namespace kavrel
