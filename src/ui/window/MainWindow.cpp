// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "ports/CaptureView.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/PlainRadioButton.h"
#include "ui/window/LastHardcopyPanel.h"
#include "window/CommandId.h"

namespace kavrel {
namespace {

// The icon is drawn at this pixel size whatever the dialog units give.
constexpr int kIconPixels = 32;

// Object names of the three destination buttons; addButton's at() throws std::out_of_range for any
// other command.
const std::map<std::uint16_t, QString> kDestinationNames{
    {CmdPrinter, QStringLiteral("Printer")},
    {CmdDisk, QStringLiteral("Disk")},
    {CmdClipboard, QStringLiteral("Clipboard")}};

struct Accelerator {
  QKeyCombination key;
  std::uint16_t command;
};

// Plain letters act without a modifier; a capital is the letter with Shift.
const Accelerator kAccelerators[] = {
    {QKeyCombination(Qt::Key_F1), CmdHelpTopics},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_B), CmdTargetFile},
    {QKeyCombination(Qt::Key_B), CmdTargetFile},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_B), CmdTargetFile},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_S), CmdCommsSetup},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_M), CmdMessage},
    {QKeyCombination(Qt::Key_M), CmdMessage},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_M), CmdMessage},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_P), CmdSelectPrinter},
    {QKeyCombination(Qt::AltModifier, Qt::Key_C), CmdClipboard},
    {QKeyCombination(Qt::Key_C), CmdClipboard},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_C), CmdClipboard},
    {QKeyCombination(Qt::AltModifier, Qt::Key_D), CmdDisk},
    {QKeyCombination(Qt::Key_D), CmdDisk},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_D), CmdDisk},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_E), CmdEraseFileSeries},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_O), CmdOpenFile},
    {QKeyCombination(Qt::Key_O), CmdOpenFile},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_O), CmdOpenFile},
    {QKeyCombination(Qt::Key_Escape), CmdExit},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_L), CmdLastHardcopy},
};

}  // namespace

// Only title, system menu, minimize and close hints, with no maximize, to suit the fixed size set
// at the end.
MainWindow::MainWindow() {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setObjectName(QStringLiteral("KAVREL32"));
  QPalette menuColoured = palette();
  // The window background takes the colour the application palette gives menus.
  menuColoured.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
  setPalette(menuColoured);
  setWindowIcon(QIcon(QStringLiteral(":/kavrel32.png")));
  // Controls come before the menu and title. SetButtonText inside BuildControls relies on buttons_
  // being filled by addButton just before it.
  BuildControls();
  BuildMenu();
  BuildAccelerators();
  SetTitle("Kavrel32");
  // A fixed-size constraint makes the window exactly its layout's size hint, so it follows the
  // hardcopy panel as that is shown or hidden, and it cannot be resized by hand.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::BuildControls() {
  auto* client = new QWidget;
  const DialogUnits units(font());
  // 212 by 107 dialog units: with an average width of 7 and a height of 16, that is 371 by 214
  // pixels.
  client->setFixedSize(units.ToPixels(212, 107));

  const auto addButton = [&](std::uint16_t id, QRect geometry) {
    auto* button = new PlainRadioButton(client);
    button->setObjectName(kDestinationNames.at(id));
    button->setGeometry(geometry);
    // A click only forwards the command; PlainRadioButton does not check itself, so the mark
    // follows SetButtonChecked.
    connect(button, &QAbstractButton::clicked, this, [this, id] { Forward(id); });
    buttons_[id] = button;
  };
  addButton(CmdPrinter, units.ToPixels(8, 48, 196, 13));
  addButton(CmdDisk, units.ToPixels(8, 68, 196, 13));
  // The clipboard button is only 48 units wide, leaving room for the icon at 56 units and the
  // version line at 80.
  addButton(CmdClipboard, units.ToPixels(8, 88, 48, 13));
  // Only the clipboard button gets its text here; the printer and disk buttons start empty until
  // SetButtonText names them.
  SetButtonText(CmdClipboard, "&Clipboard");

  auto* icon = new QLabel(client);
  icon->setPixmap(windowIcon().pixmap(kIconPixels, kIconPixels));
  // Only the icon's top-left corner comes from dialog units; its size stays kIconPixels square.
  icon->setGeometry(QRect(units.ToPixels(56, 85, 0, 0).topLeft(), QSize(kIconPixels, kIconPixels)));

  versionLine_ = new QLabel(client);
  versionLine_->setObjectName(QStringLiteral("VersionLine"));
  versionLine_->setTextFormat(Qt::PlainText);
  versionLine_->setGeometry(units.ToPixels(80, 84, 124, 16));
  versionLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  versionLine_->setWordWrap(true);

  progressBar_ = new QProgressBar(client);
  progressBar_->setObjectName(QStringLiteral("ProgressBar"));
  progressBar_->setGeometry(units.ToPixels(8, 32, 196, 11));
  // Positions given to SetProgress are read against this range of 0 to kProgressSteps.
  progressBar_->setRange(0, kProgressSteps);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);

  statusLine_ = new QLabel(client);
  statusLine_->setObjectName(QStringLiteral("StatusLine"));
  // Paths and the system's messages are shown as the characters they are, never as markup.
  statusLine_->setTextFormat(Qt::PlainText);
  statusLine_->setGeometry(units.ToPixels(8, 8, 196, 20));
  statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  statusLine_->setWordWrap(true);

  // The last hardcopy goes below the controls, across their width; the window grows to hold it.
  auto* window = new QWidget;
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client);
  // The strip starts at 8 units and spans 196, the same column as the controls above; its height
  // of 8 units becomes the panel's bottom margin.
  const QRect across = units.ToPixels(8, 0, 196, 8);
  lastHardcopy_ =
      new LastHardcopyPanel(across.width(), [this](std::uint16_t command) { Forward(command); });
  // The left margin is the column's left edge and the right margin is what remains of the client
  // width. With a client of 371, a left edge of 14 and a width of 343, the right margin is 14.
  lastHardcopy_->setContentsMargins(
      across.left(), 0, client->width() - across.left() - across.width(), across.height());
  // Hidden until SetHardcopyAreaShown shows it.
  lastHardcopy_->hide();
  layout->addWidget(lastHardcopy_);
  setCentralWidget(window);
}

void MainWindow::BuildMenu() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
  AddMenuItem(fileMenu_, QStringLiteral("&Target file\tCtrl-B"), CmdTargetFile);
  AddMenuItem(fileMenu_, QStringLiteral("&Open file\tCtrl-O"), CmdOpenFile);
  AddMenuItem(fileMenu_, QStringLiteral("&Erase file series\tCtrl-E"), CmdEraseFileSeries);
  AddMenuItem(fileMenu_, QStringLiteral("Select &Printer\tCtrl-P"), CmdSelectPrinter);
  // Greyed until ShowRecentHardcopies gets a non-empty list.
  recentMenu_ = fileMenu_->addMenu(QStringLiteral("&Recent hardcopies"));
  recentMenu_->setObjectName(QStringLiteral("RecentHardcopies"));
  recentMenu_->menuAction()->setEnabled(false);
  // Each opening of the File menu forwards CmdRecentHardcopies before the menu appears.
  connect(fileMenu_, &QMenu::aboutToShow, this, [this] { Forward(CmdRecentHardcopies); });
  fileMenu_->addSeparator();
  AddMenuItem(fileMenu_, QStringLiteral("E&xit\tAlt-F4"), CmdExit);
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddMenuItem(edit, QStringLiteral("&Comms Setup\tCtrl-S"), CmdCommsSetup);
  AddMenuItem(edit, QStringLiteral("&Message\tCtrl-M"), CmdMessage);
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  // A click toggles the check on its own; SetMenuItemChecked can set it to what the sink holds.
  AddMenuItem(view, QStringLiteral("&Last hardcopy\tCtrl-L"), CmdLastHardcopy)->setCheckable(true);
  AddMenuItem(view, QStringLiteral("&Notifications"), CmdNotifications)->setCheckable(true);
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  AddMenuItem(help, QStringLiteral("&Help Topics\tF1"), CmdHelpTopics);
  AddMenuItem(help, QStringLiteral("&HUV Homepage"), CmdHomePage);
}

QAction* MainWindow::AddMenuItem(QMenu* menu, const QString& text, std::uint16_t command) {
  // The text after the tab only shows the key: the accelerators alone act on keys.
  QAction* item = menu->addAction(text);
  connect(item, &QAction::triggered, this, [this, command] { Forward(command); });
  // A command added twice keeps only its last item here.
  menuItems_[command] = item;
  return item;
}

void MainWindow::BuildAccelerators() {
  for (const Accelerator& accelerator : kAccelerators) {
    // Each shortcut has Qt's default window context, so it acts whichever widget of this window
    // has the focus.
    auto* shortcut = new QShortcut(QKeySequence(accelerator.key), this);
    const std::uint16_t command = accelerator.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] { Forward(command); });
  }
}

void MainWindow::Forward(std::uint16_t command) {
  // Commands before ForwardCommandsTo are dropped.
  if (sink_ != nullptr) sink_->Command(command);
}

void MainWindow::ForwardCommandsTo(CommandSink& sink) {
  // Only the address is kept, so the sink must outlive every command this window can still
  // forward.
  sink_ = &sink;
}

void MainWindow::Activate(const QByteArray& activationToken) {
  // Qt's Wayland plugin raises a window with the token in this variable; elsewhere it means
  // nothing and would only be passed on to the programs that help pages open.
  if (!activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland")) {
    qputenv("XDG_ACTIVATION_TOKEN", activationToken);
  }
  // A minimized window is restored before it is raised and activated.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void MainWindow::SetVersionLine(const std::string& text) {
  versionLine_->setText(QString::fromStdString(text));
}

void MainWindow::ShowStatus(const std::string& text) {
  statusLine_->setText(QString::fromStdString(text));
}

void MainWindow::SetStatusTip(const std::string& text) {
  statusLine_->setToolTip(QString::fromStdString(text));
}

void MainWindow::SetProgress(int position) {
  progressBar_->setValue(position);
}

void MainWindow::SetTitle(const std::string& title) {
  setWindowTitle(QString::fromStdString(title));
}

void MainWindow::SetButtonChecked(std::uint16_t button, bool checked) {
  // at() throws for a command that is not one of the three buttons.
  buttons_.at(button)->setChecked(checked);
}

void MainWindow::SetButtonText(std::uint16_t button, const std::string& text) {
  QAbstractButton* target = buttons_.at(button);
  // setText registers an & mnemonic as the button's shortcut, so clearing it has to come after the
  // text.
  target->setText(QString::fromStdString(text));
  // Alt+C and Alt+D belong to the accelerators; a mnemonic of the button would make them
  // ambiguous and neither would act.
  target->setShortcut(QKeySequence());
}

void MainWindow::SetButtonEnabled(std::uint16_t button, bool enabled) {
  buttons_.at(button)->setEnabled(enabled);
}

void MainWindow::SetMenuItemEnabled(std::uint16_t command, bool enabled) {
  // at() throws for a command that has no menu item.
  menuItems_.at(command)->setEnabled(enabled);
}

void MainWindow::SetFileMenuEnabled(bool enabled) {
  // Greys the File title in the menu bar, so the whole menu cannot open.
  fileMenu_->menuAction()->setEnabled(enabled);
}

void MainWindow::Close() {
  // Goes through closeEvent, so the sink's MayClose still decides.
  close();
}

void MainWindow::SetHardcopyAreaShown(bool shown) {
  // Hiding the panel lets the fixed-size window shrink back to the controls.
  lastHardcopy_->setVisible(shown);
}

void MainWindow::ShowHardcopy(const ShownHardcopy& hardcopy) {
  lastHardcopy_->Show(hardcopy);
}

void MainWindow::SetMenuItemChecked(std::uint16_t command, bool checked) {
  menuItems_.at(command)->setChecked(checked);
}

void MainWindow::ShowRecentHardcopies(const std::vector<std::string>& items) {
  // clear() deletes the old actions, and their connections go with them.
  recentMenu_->clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Entry i forwards CmdRecentHardcopy + i; the third item, i = 2, sends CmdRecentHardcopy + 2.
    const auto command = static_cast<std::uint16_t>(CmdRecentHardcopy + i);
    connect(recentMenu_->addAction(QString::fromStdString(items[i])), &QAction::triggered, this,
            [this, command] { Forward(command); });
  }
  // An empty list leaves the submenu greyed.
  recentMenu_->menuAction()->setEnabled(!items.empty());
}

bool MainWindow::IsActive() const {
  return isActiveWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Without a sink the window closes; otherwise MayClose decides, and an ignored event keeps the
  // window open.
  if (sink_ == nullptr || sink_->MayClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace kavrel
