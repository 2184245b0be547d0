// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <utility>

#include "DialogUnits.h"

namespace kavrel {
namespace {

// The title alternates between kTitle and kReceivingTitle as SetReceiving is called.
const QString kTitle = QStringLiteral("Kavrel32");
const QString kReceivingTitle = QStringLiteral("Kavrel32 [Receiving]");
// The progress bar runs from 0 to 30. SetProgress positions are in these steps, and QProgressBar
// ignores values outside that range.
constexpr int kProgressSteps = 30;

}  // namespace

// The close guard starts out always allowing a close, so the window closes normally until
// SetCloseGuard replaces it. The label and bar are created without a parent and are reparented to
// the client widget below.
MainWindow::MainWindow()
    : statusLine_(new QLabel),
      progressBar_(new QProgressBar),
      eraseFileSeries_(new QAction(QStringLiteral("&Erase file series"), this)),
      mayClose_([] { return true; }) {
  // Only the title, system menu, minimise and close hints are set, so the window has no maximise
  // button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setObjectName(QStringLiteral("KAVREL32"));

  // The client area and its children are laid out in dialog units derived from the window font, so
  // the whole layout scales with that font.
  auto* client = new QWidget;
  const DialogUnits units(font());
  client->setFixedSize(units.ToPixels(212, 107));

  statusLine_->setParent(client);
  statusLine_->setObjectName(QStringLiteral("StatusLine"));
  statusLine_->setGeometry(units.ToPixels(8, 8, 196, 20));
  statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  statusLine_->setWordWrap(true);

  progressBar_->setParent(client);
  progressBar_->setObjectName(QStringLiteral("ProgressBar"));
  progressBar_->setGeometry(units.ToPixels(8, 32, 196, 11));
  progressBar_->setRange(0, kProgressSteps);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);

  setCentralWidget(client);
  eraseFileSeries_->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
  menuBar()->addMenu(QStringLiteral("&File"))->addAction(eraseFileSeries_);
  setWindowTitle(kTitle);
  // The fixed size constraint on the main window's layout stops the window from being resized,
  // keeping it just large enough for the menu bar and the fixed client.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::ShowStatus(const std::string& text) {
  statusLine_->setText(QString::fromStdString(text));
}

void MainWindow::SetProgress(int position) {
  progressBar_->setValue(position);
}

void MainWindow::SetReceiving(bool on) {
  setWindowTitle(on ? kReceivingTitle : kTitle);
}

void MainWindow::SetCloseGuard(std::function<bool()> mayClose) {
  mayClose_ = std::move(mayClose);
}

void MainWindow::Activate() {
  // The window is restored first, because raising and activating a minimised window would leave it
  // iconified.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void MainWindow::OnEraseFileSeries(std::function<void()> erase) {
  // Each call adds one more connection, so calling this twice runs both functions on a single menu
  // choice.
  connect(eraseFileSeries_, &QAction::triggered, this, std::move(erase));
}

void MainWindow::SetEraseFileSeriesEnabled(bool enabled) {
  eraseFileSeries_->setEnabled(enabled);
}

QString MainWindow::StatusText() const {
  return statusLine_->text();
}

int MainWindow::ProgressPosition() const {
  return progressBar_->value();
}

// Runs for the title-bar close button and for close() alike; ignoring the event keeps the window
// open.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (mayClose_()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace kavrel
