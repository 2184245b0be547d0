// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <map>

#include "ports/LastHardcopyView.h"
#include "ports/MainWindowView.h"
#include "window/CommandSink.h"

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;

namespace kavrel {

class LastHardcopyPanel;

// The one window: it shows what the core tells it and forwards every menu item, accelerator
// and button click by command id to one command sink.
class MainWindow final : public QMainWindow, public MainWindowView, public LastHardcopyView {
 public:
  MainWindow();

  // Commands arriving before this go nowhere; from then on the sink is asked on every
  // attempt to close, and the window stays open while it refuses.
  void ForwardCommandsTo(CommandSink& sink);
  // Restores the window if minimised and brings it to the front; on Wayland with the
  // activation token of the start that asked, without which the window may not take the focus.
  void Activate(const QByteArray& activationToken = {});
  void SetVersionLine(const std::string& text);

  void ShowStatus(const std::string& text) override;
  void SetStatusTip(const std::string& text) override;
  void SetProgress(int position) override;
  void SetTitle(const std::string& title) override;
  void SetButtonChecked(std::uint16_t button, bool checked) override;
  void SetButtonText(std::uint16_t button, const std::string& text) override;
  void SetButtonEnabled(std::uint16_t button, bool enabled) override;
  void SetMenuItemEnabled(std::uint16_t command, bool enabled) override;
  void SetFileMenuEnabled(bool enabled) override;
  void Close() override;

  void SetHardcopyAreaShown(bool shown) override;
  void ShowHardcopy(const ShownHardcopy& hardcopy) override;
  void SetMenuItemChecked(std::uint16_t command, bool checked) override;
  void ShowRecentHardcopies(const std::vector<std::string>& items) override;
  bool IsActive() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void BuildAccelerators();
  QAction* AddMenuItem(QMenu* menu, const QString& text, std::uint16_t command);
  void Forward(std::uint16_t command);

  QLabel* statusLine_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* versionLine_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  LastHardcopyPanel* lastHardcopy_ = nullptr;
  std::map<std::uint16_t, QAbstractButton*> buttons_;
  std::map<std::uint16_t, QAction*> menuItems_;
  CommandSink* sink_ = nullptr;
};

}  // namespace kavrel
