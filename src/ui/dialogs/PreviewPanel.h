// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QFrame>
#include <QImage>
#include <QRect>

namespace kavrel {

// A sunken white area showing a picture as large as fits, in its own proportions and centred.
class PreviewPanel final : public QFrame {
 public:
  explicit PreviewPanel(QWidget* parent);

  // A null picture leaves the area white.
  void ShowPicture(const QImage& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  QImage picture_;
  // The picture scaled once to where it is drawn.
  QImage placed_;
  QRect placement_;
};

}  // namespace kavrel
