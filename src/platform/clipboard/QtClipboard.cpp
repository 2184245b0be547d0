// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/clipboard/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace kavrel {

bool QtClipboard::PostBitmapFile(std::vector<std::uint8_t> file) {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (application == nullptr) return false;
  const QByteArray bmp(reinterpret_cast<const char*>(file.data()),
                       static_cast<qsizetype>(file.size()));
  // The decoded image lets Qt offer image/png and the other forms programs ask for.
  const QImage image = QImage::fromData(bmp, "BMP");
  QMetaObject::invokeMethod(application, [bmp, image] {
    auto* contents = new QMimeData;  // the clipboard owns it
    contents->setData(QStringLiteral("image/bmp"), bmp);
    if (!image.isNull()) contents->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(contents);
  });
  return true;
}

}  // namespace kavrel
