// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/window/LastHardcopyPanel.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <utility>

#include "platform/images/BitmapImage.h"
#include "window/HardcopyFit.h"

namespace kavrel {
namespace {

// The size is taken exactly, with no aspect ratio kept; Show passes the size worked out by
// FitHardcopy.
QImage QtScaled(const QImage& picture, QSize size, bool smooth) {
  return picture.scaled(size, Qt::IgnoreAspectRatio,
                        smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

QLabel* CaptionLabel(QWidget* parent, const QString& name, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  // Always centred vertically, with the horizontal side as given.
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

}  // namespace

// An empty scaler is replaced by QtScaled, so scaler_ is never empty afterwards.
LastHardcopyPanel::LastHardcopyPanel(int width, HardcopyPicture::Forward forward, Scaler scaler)
    : scaler_(scaler ? std::move(scaler) : Scaler(&QtScaled)),
      picture_(new HardcopyPicture(this, std::move(forward))),
      name_(CaptionLabel(this, QStringLiteral("LastHardcopyName"), Qt::AlignLeft)),
      time_(CaptionLabel(this, QStringLiteral("LastHardcopyTime"), Qt::AlignRight)) {
  // Only the width is fixed here; Show sets the height for each hardcopy.
  picture_->setFixedWidth(width);
  auto* caption = new QHBoxLayout;
  caption->setContentsMargins(0, 0, 0, 0);
  // The name takes all spare width with stretch 1, which pushes the time to the right edge.
  caption->addWidget(name_, 1);
  caption->addWidget(time_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture_);
  layout->addLayout(caption);
  // The watcher reports in the panel's thread, so SetPicture runs there; a cancelled future's
  // result is not read.
  connect(&making_, &QFutureWatcher<Ready>::finished, this, [this] {
    if (making_.isCanceled()) return;
    const Ready ready = making_.result();
    picture_->SetPicture(ready.picture, ready.shown);
  });
}

void LastHardcopyPanel::Show(const ShownHardcopy& hardcopy) {
  // An earlier picture still being made is left to finish unheard.
  making_.cancel();
  // Watching an empty future in place of the old one keeps the old result from reaching
  // SetPicture.
  making_.setFuture(QFuture<Ready>());
  name_->setText(QString::fromStdString(hardcopy.Name));
  time_->setText(QString::fromStdString(hardcopy.Time));
  // decodeName turns the stored bytes back into a path the way QFile encodes file names.
  picture_->SetHardcopy(QString::fromStdString(hardcopy.Name),
                        QFile::decodeName(QByteArray::fromStdString(hardcopy.File)));
  // The frame is drawn inside the label. The fit gets the width minus a frame on each side, and
  // the height gets both frames back: a 300-pixel label with a 2-pixel frame fits the picture into
  // 296.
  const int frame = picture_->frameWidth();
  const std::shared_ptr<const bmp::Bitmap> bitmap = hardcopy.Picture;
  const PreviewRect fit = FitHardcopy(picture_->width() - 2 * frame, bitmap ? bitmap->Width() : 0,
                                      bitmap ? bitmap->Height() : 0);
  picture_->setFixedHeight(fit.Height + 2 * frame);
  // Without a bitmap only the remark is shown; SetHardcopy has already cleared the old picture.
  if (!bitmap) {
    picture_->SetRemark(QString::fromStdString(hardcopy.Remark));
    return;
  }
  const QSize size(fit.Width, fit.Height);
  // The task captures only the shared bitmap, the size, the flag and a copy of the scaler, never
  // the panel. Both the full-size image and its screen copy are made off the panel's thread.
  making_.setFuture(QtConcurrent::run([bitmap, size, smooth = hardcopy.Smooth, scaler = scaler_] {
    QImage picture = ImageOf(*bitmap);
    QImage shown = scaler(picture, size, smooth);
    return Ready{std::move(picture), std::move(shown)};
  }));
}

}  // namespace kavrel
