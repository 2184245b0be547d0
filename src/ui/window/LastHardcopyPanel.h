// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "ports/LastHardcopyView.h"
#include "ui/window/HardcopyPicture.h"

class QLabel;

namespace kavrel {

// The last hardcopy under the main window's controls: its picture across the given width,
// frame and all, and its name and time under it. A picture is made ready for the screen on another
// thread, so a large one never holds the window.
class LastHardcopyPanel final : public QWidget {
 public:
  using Scaler = std::function<QImage(const QImage& picture, QSize size, bool smooth)>;

  // The scaler defaults to Qt's, averaging or sampling as told.
  LastHardcopyPanel(int width, HardcopyPicture::Forward forward, Scaler scaler = {});

  // A picture still being made for an earlier hardcopy is dropped.
  void Show(const ShownHardcopy& hardcopy);

 private:
  struct Ready {
    QImage picture;
    QImage shown;
  };

  Scaler scaler_;
  HardcopyPicture* picture_;
  QLabel* name_;
  QLabel* time_;
  QFutureWatcher<Ready> making_;
};

}  // namespace kavrel
