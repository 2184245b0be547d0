// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/PreviewPanel.h"

#include <QPainter>

#include "dialogs/PreviewFit.h"

namespace kavrel {

// Sunken panel frame; the white fill and the picture are drawn inside its contentsRect.
PreviewPanel::PreviewPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void PreviewPanel::ShowPicture(const QImage& picture) {
  picture_ = picture;
  // The scaled copy is redone before the repaint is queued, so paintEvent never draws the old
  // picture at the new size. A null picture ends with placed_ null, which leaves only white.
  Place();
  update();
}

void PreviewPanel::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(contentsRect(), Qt::white);
    if (!placed_.isNull()) painter.drawImage(placement_.topLeft(), placed_);
  }
  QFrame::paintEvent(event);
}

void PreviewPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // A new size changes contentsRect, so the fit and the scaled copy follow it.
  Place();
}

void PreviewPanel::Place() {
  // Cleared first, so that when nothing fits, paintEvent skips drawImage and leaves a white area
  // rather than the previous picture. This covers a null picture, no fit, or a zero width or
  // height.
  placed_ = QImage();
  const QRect area = contentsRect();
  const auto fit = FitPreview({area.left(), area.top(), area.width(), area.height()},
                              picture_.width(), picture_.height());
  if (!fit || fit->Width <= 0 || fit->Height <= 0) return;
  placement_ = QRect(fit->Left, fit->Top, fit->Width, fit->Height);
  // Averaged rather than sampled, so that a hardcopy's thin traces survive the reduction.
  placed_ = picture_.scaled(placement_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace kavrel
