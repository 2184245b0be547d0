// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QMainWindow>
#include <functional>

#include "CaptureView.h"

class QAction;
class QLabel;
class QProgressBar;

namespace kavrel {

class MainWindow final : public QMainWindow, public CaptureView {
 public:
  MainWindow();

  void ShowStatus(const std::string& text) override;
  void SetProgress(int position) override;
  void SetReceiving(bool on) override;

  // Asked on every attempt to close; the window stays open while it answers false.
  void SetCloseGuard(std::function<bool()> mayClose);
  // Restores the window if minimised and brings it to the front.
  void Activate();
  // Runs when the user chooses "&Erase file series".
  void OnEraseFileSeries(std::function<void()> erase);
  void SetEraseFileSeriesEnabled(bool enabled);

  QString StatusText() const;
  int ProgressPosition() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* statusLine_;
  QProgressBar* progressBar_;
  QAction* eraseFileSeries_;
  std::function<bool()> mayClose_;
};

}  // namespace kavrel
