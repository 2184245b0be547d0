// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/CommsDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "dialogs/CommsNumbers.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/widgets/DialogLayout.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/RadioGroupBox.h"
#include "ui/widgets/SetupUpDown.h"
#include "ui/widgets/UpDown.h"

namespace kavrel {
namespace {

// Range of the activity-time arrows in milliseconds, together with the acceleration steps handed
// to SetupUpDown.
constexpr int kArrowsLowest = 100;
constexpr int kArrowsHighest = 2000;
constexpr std::array<UpDown::Acceleration, 2> kArrowsAcceleration{{{0, 20}, {2, 200}}};

// A group's buttons stand for its values, in order.
// A group's buttons stand for its offers, one for one, in their order.
template <typename Value, std::size_t N>
Value CheckedValue(const RadioGroupBox& group, const std::array<Offer<Value>, N>& offers,
                   Value unchanged) {
  // Returns the offer of the first checked button. When no button is checked, the caller's current
  // value is kept; Collect relies on this so an unchecked group leaves its setting unchanged. The
  // group must have at least N buttons.
  for (std::size_t i = 0; i < N; ++i) {
    if (group.Buttons()[i]->isChecked()) return offers[i].Is;
  }
  return unchanged;
}

// Checks each button whose offer equals the value. Radio buttons in a group are exclusive, so this
// unchecks the others. A value with no matching offer leaves the earlier check untouched, which
// Fill uses for the custom buffer button.
template <typename Value, std::size_t N>
void CheckValue(const RadioGroupBox& group, const std::array<Offer<Value>, N>& offers,
                Value value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (offers[i].Is == value) group.Buttons()[i]->setChecked(true);
  }
}

// Converts each offer's UTF-8 label to a QString, in offer order, so button i always stands for
// offers[i].
template <typename Value, std::size_t N>
std::vector<QString> Labels(const std::array<Offer<Value>, N>& offers) {
  std::vector<QString> labels;
  labels.reserve(N);
  for (const Offer<Value>& offer : offers) {
    labels.push_back(
        QString::fromUtf8(offer.Label.data(), static_cast<qsizetype>(offer.Label.size())));
  }
  return labels;
}

}  // namespace

// choice_ starts from the stored settings with an empty device path. devices_ is a per-port copy
// that is edited as the user types. present_ lists the detected serial devices offered for every
// port.
CommsDialog::CommsDialog(QWidget* owner, const CommSettings& stored, PortDevices devices,
                         std::vector<SerialDeviceOffer> present)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      choice_{stored, {}},
      devices_(std::move(devices)),
      present_(std::move(present)) {
  setWindowTitle(QStringLiteral("Communications Parameters"));
  setObjectName(QStringLiteral("CommunicationsParameters"));
  const DialogUnits units(font());
  setFixedSize(units.ToPixels(224, 202));
  // Created in tab order, the device row last: it stands below the others.
  BuildGroups(units);
  BuildBufferField(units);
  BuildActivityRow(units);
  BuildButtons(units);
  BuildDeviceRow(units);
  ChainTabOrder();
  Fill(stored);
  // Initial focus goes to the first port button, regardless of which port is checked.
  ports_->Buttons().front()->setFocus();
}

void CommsDialog::BuildGroups(const DialogUnits& units) {
  // Builds one rectangle per y value, all sharing x, width and height in dialog units and
  // converted to pixels.
  const auto rows = [&](int x, std::initializer_list<int> ys, int width, int height) {
    std::vector<QRect> places;
    for (const int y : ys) places.push_back(units.ToPixels(x, y, width, height));
    return places;
  };
  ports_ = AddGroup(QStringLiteral("&Com Port"), units.ToPixels(8, 7, 56, 65),
                    Labels(kOfferedPorts), rows(16, {20, 32, 44, 56}, 36, 12));
  stopBits_ = AddGroup(QStringLiteral("&Stop Bits"), units.ToPixels(8, 76, 56, 48),
                       Labels(kOfferedStopBits), rows(16, {88, 104}, 32, 12));
  std::vector<QRect> baudPlaces = rows(76, {20, 35, 49, 64, 78, 93, 108}, 40, 7);
  // Only the width is changed; ToPixels(36, 0) is used just to convert a width alone.
  baudPlaces.back().setWidth(units.ToPixels(36, 0).width());
  baudRates_ = AddGroup(QStringLiteral("&Baud Rate"), units.ToPixels(68, 7, 52, 117),
                        Labels(kOfferedBaudRates), baudPlaces);
  parities_ = AddGroup(QStringLiteral("&Parity"), units.ToPixels(124, 7, 92, 49),
                       Labels(kOfferedParities), rows(132, {16, 28, 40}, 36, 12));
  // The buffer group has one button more than there are presets. The last button is Custom, and
  // the other methods reach it as Buttons().back().
  std::vector<QString> bufferTexts = Labels(kBufferPresets);
  bufferTexts.push_back(QString::fromUtf8(kCustomBufferLabel.data(),
                                          static_cast<qsizetype>(kCustomBufferLabel.size())));
  std::vector<QRect> bufferPlaces = rows(132, {68, 80, 92}, 76, 12);
  bufferPlaces.back().setWidth(units.ToPixels(48, 0).width());
  buffer_ = AddGroup(QStringLiteral("Buffer Si&ze"), units.ToPixels(124, 60, 92, 64), bufferTexts,
                     bufferPlaces);
  // Radio buttons enter the tab order group by group in this sequence; the later Build steps
  // append after them.
  for (const RadioGroupBox* group : {ports_, stopBits_, baudRates_, parities_, buffer_}) {
    tabOrder_.insert(tabOrder_.end(), group->Buttons().begin(), group->Buttons().end());
  }
}

// places are given in dialog pixels, and translating them by the box's top-left makes them
// relative to the group, after its top edge has been raised. For example, a top of 20 px raised by
// 7 becomes 13, so a button at y 40 sits at y 27 inside the group. places needs at least as many
// entries as texts.
RadioGroupBox* CommsDialog::AddGroup(const QString& title, QRect box,
                                     std::span<const QString> texts,
                                     std::span<const QRect> places) {
  auto* group = new RadioGroupBox(title, this);
  // A classic group frame runs through the middle of its title; Qt's runs below the title.
  box.setTop(box.top() - group->fontMetrics().height() / 2);
  group->setGeometry(box);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Place(group->AddButton(texts[i]), places[i].translated(-box.topLeft()));
  }
  return group;
}

void CommsDialog::BuildBufferField(const DialogUnits& units) {
  const std::vector<QRadioButton*>& buttons = buffer_->Buttons();
  // Each preset button captures its own kB text, writes it into the field and locks the field.
  for (std::size_t i = 0; i < kBufferPresets.size(); ++i) {
    const QString kb = QString::number(kBufferPresets[i].Is);
    connect(buttons[i], &QRadioButton::clicked, this, [this, kb] { ChooseBufferPreset(kb); });
  }
  // Custom only unlocks the field and keeps the number last shown, so the user edits from that
  // value.
  connect(buttons.back(), &QRadioButton::clicked, this, [this] { ChooseCustomBuffer(); });
  bufferKB_ = new QLineEdit(this);
  bufferKB_->setObjectName(QStringLiteral("BufferKB"));
  bufferKB_->setAccessibleName(QStringLiteral("Buffer size in kB"));
  // The field starts locked; Fill unlocks it when Custom ends up checked.
  bufferKB_->setEnabled(false);
  Place(bufferKB_, units.ToPixels(128, 104, 60, 12));
  Place(new QLabel(QStringLiteral("kB"), this), units.ToPixels(196, 108, 12, 8));
  tabOrder_.push_back(bufferKB_);
}

void CommsDialog::BuildActivityRow(const DialogUnits& units) {
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setGeometry(units.ToPixels(8, 128, 208, 24));
  // The frame is lowered below all of its siblings, so the activity row's widgets drawn inside it
  // stay visible.
  frame->lower();
  // The initial text is overwritten when Fill sets the arrows' position.
  activityTime_ = new QLineEdit(QStringLiteral("500"), this);
  activityTime_->setObjectName(QStringLiteral("ActivityTime"));
  Place(activityTime_, units.ToPixels(128, 132, 52, 12));
  // The buddy makes the label's Alt shortcut move focus to the time field.
  AddLabel(this, QStringLiteral("&Activity check time"), units.ToPixels(64, 135, 60, 8))
      ->setBuddy(activityTime_);
  activityArrows_ = new UpDown(activityTime_, this);
  PlaceArrows(activityArrows_, activityTime_, units.ToPixels(180, 132, 8, 12));
  SetupUpDown(*activityArrows_, kArrowsLowest, kArrowsHighest, kArrowsAcceleration);
  Place(new QLabel(QStringLiteral("ms"), this), units.ToPixels(192, 136, 12, 8));
  tabOrder_.push_back(activityTime_);
}

void CommsDialog::BuildButtons(const DialogUnits& units) {
  auto* defaults = new QPushButton(QStringLiteral("&Defaults"), this);
  defaults->setGeometry(units.ToPixels(28, 160, 50, 14));
  connect(defaults, &QPushButton::clicked, this, [this] { Defaults(); });
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(units.ToPixels(88, 160, 50, 14));
  // As the default button, OK also receives Enter. Connecting to the virtual QDialog::accept
  // reaches the override, which validates first.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setGeometry(units.ToPixels(148, 160, 50, 14));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  tabOrder_.insert(tabOrder_.end(), {defaults, ok, cancel});
}

void CommsDialog::BuildDeviceRow(const DialogUnits& units) {
  device_ = new QComboBox(this);
  device_->setObjectName(QStringLiteral("Device"));
  // The combo box is editable so that a path missing from the list can be typed. NoInsert keeps
  // typed text from being added as an item.
  device_->setEditable(true);
  device_->setInsertPolicy(QComboBox::NoInsert);
  // Completing a typed path from the list would append a description to it.
  device_->setCompleter(nullptr);
  Place(device_, units.ToPixels(40, 181, 176, 14));
  AddLabel(this, QStringLiteral("De&vice"), units.ToPixels(8, 184, 30, 8))->setBuddy(device_);
  // An item reads "path — description"; its path alone goes into the field.
  const auto showChosenPath = [this](int index) {
    // The guard leaves the field alone while ShowDevicesOf rebuilds the list, since that method
    // sets the text itself. Index -1, as after clear(), has no path to show.
    if (index >= 0 && !showingDevices_) device_->setEditText(device_->itemData(index).toString());
  };
  connect(device_, &QComboBox::currentIndexChanged, this, showChosenPath);
  connect(device_, &QComboBox::activated, this, showChosenPath);
  // Every text change reaches KeepTypedDevice, including those made by showChosenPath, so picking
  // an item also saves that item's path for the shown port.
  connect(device_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { KeepTypedDevice(text); });
  for (QRadioButton* port : ports_->Buttons()) {
    // toggled fires both for the button losing its check and for the one gaining it. Only the
    // newly checked button rebuilds the list.
    connect(port, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) ShowDevicesOf(ShownPort());
    });
  }
  tabOrder_.push_back(device_);
}

void CommsDialog::ChainTabOrder() {
  // Links each widget to the next in turn. With fewer than two widgets this does nothing.
  for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
    QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
  }
}

// Loads the settings into the widgets. Port checking fires toggled, which fills the device list.
void CommsDialog::Fill(const CommSettings& settings) {
  CheckValue(*baudRates_, kOfferedBaudRates, settings.BaudRate);
  CheckValue(*parities_, kOfferedParities, settings.Parity);
  CheckValue(*stopBits_, kOfferedStopBits, settings.StopBits);
  CheckValue(*ports_, kOfferedPorts, settings.Port);
  bufferKB_->setText(QString::number(settings.BufferKB));
  // Custom is checked first and the number written, then CheckValue moves the check to a matching
  // preset if one exists. A BufferKB equal to a preset therefore checks that preset and locks the
  // field, while any other number keeps Custom checked with the field unlocked.
  buffer_->Buttons().back()->setChecked(true);
  CheckValue(*buffer_, kBufferPresets, settings.BufferKB);
  bufferKB_->setEnabled(buffer_->Buttons().back()->isChecked());
  activityArrows_->SetPosition(settings.ActivityTime);
  // Runs again in case no port button matched the stored port, in which case ShownPort falls back
  // to choice_.Settings.Port.
  ShowDevicesOf(ShownPort());
  ShowDeviceTips();
}

void CommsDialog::accept() {
  // When Collect refuses, the dialog stays open so the fields can be corrected.
  if (Collect()) QDialog::accept();
}

// Parses both text fields before anything else. A complaint is shown whenever one exists, but the
// settings change only if numbers were read. The radio groups are read next, then the device path
// is taken: the chosen port's typed path, or its built-in path when that is empty.
bool CommsDialog::Collect() {
  const CommsNumbersReading reading =
      ReadCommsNumbers(activityTime_->text().toStdString(), bufferKB_->text().toStdString());
  if (!reading.Complaint.empty()) ShowErrorBox(this, reading.Complaint);
  if (!reading.Numbers) return false;
  CommSettings& settings = choice_.Settings;
  settings.ActivityTime = reading.Numbers->ActivityTime;
  settings.BufferKB = reading.Numbers->BufferKB;
  settings.BaudRate = CheckedValue(*baudRates_, kOfferedBaudRates, settings.BaudRate);
  settings.Parity = CheckedValue(*parities_, kOfferedParities, settings.Parity);
  settings.StopBits = CheckedValue(*stopBits_, kOfferedStopBits, settings.StopBits);
  settings.Port = CheckedValue(*ports_, kOfferedPorts, settings.Port);
  // devices_ needs an entry for every offered port; at() throws std::out_of_range for a missing
  // one.
  const PortDevice& device = devices_.at(settings.Port);
  choice_.DevicePath = device.Path.empty() ? device.BuiltInPath : device.Path;
  return true;
}

// Resets only the baud rate, parity, stop bits and activity time. Port, buffer size and device
// stay as they are, and nothing is stored until OK passes Collect.
void CommsDialog::Defaults() {
  const CommSettings defaults;
  CheckValue(*baudRates_, kOfferedBaudRates, defaults.BaudRate);
  CheckValue(*parities_, kOfferedParities, defaults.Parity);
  CheckValue(*stopBits_, kOfferedStopBits, defaults.StopBits);
  activityArrows_->SetPosition(defaults.ActivityTime);
}

void CommsDialog::ChooseBufferPreset(const QString& kb) {
  bufferKB_->setText(kb);
  bufferKB_->setEnabled(false);
}

void CommsDialog::ChooseCustomBuffer() {
  bufferKB_->setEnabled(true);
}

// Returns the checked port, or the stored port while no port button is checked.
std::int32_t CommsDialog::ShownPort() const {
  return CheckedValue(*ports_, kOfferedPorts, choice_.Settings.Port);
}

// Rebuilds the list with the detected devices first, minus the built-in one, and the built-in
// device last. The guard flag keeps the signals from clear() and setCurrentIndex() from
// overwriting the port's saved path.
void CommsDialog::ShowDevicesOf(std::int32_t port) {
  const PortDevice& device = devices_.at(port);
  showingDevices_ = true;
  device_->clear();
  const QString builtIn = QString::fromStdString(device.BuiltInPath);
  for (const SerialDeviceOffer& offer : present_) {
    if (offer.Path == builtIn) continue;
    device_->addItem(offer.Path + QStringLiteral(" \u2014 ") + offer.Description, offer.Path);
  }
  device_->addItem(builtIn + QStringLiteral(" \u2014 built-in serial port"), builtIn);
  // A stable name is long: the list is as wide as its widest item.
  device_->view()->setMinimumWidth(device_->view()->sizeHintForColumn(0));
  const QString path = QString::fromStdString(device.Path);
  // Selects the item whose path equals the saved one, or none (index -1) when the typed path is
  // not listed or is empty. The field then shows the saved path exactly.
  device_->setCurrentIndex(device_->findData(path));
  device_->setEditText(path);
  showingDevices_ = false;
}

void CommsDialog::KeepTypedDevice(const QString& text) {
  if (showingDevices_) return;
  // Stores the trimmed text as the shown port's path, so switching to another port and back brings
  // it back. An empty path falls back to the built-in path in Collect and in the tooltips.
  devices_.at(ShownPort()).Path = text.trimmed().toStdString();
  ShowDeviceTips();
}

void CommsDialog::ShowDeviceTips() {
  // Each port button's tooltip shows the path that port would use: the typed path, else the
  // built-in one. The buttons and kOfferedPorts must match one to one.
  for (std::size_t i = 0; i < ports_->Buttons().size(); ++i) {
    const PortDevice& device = devices_.at(kOfferedPorts[i].Is);
    ports_->Buttons()[i]->setToolTip(
        QString::fromStdString(device.Path.empty() ? device.BuiltInPath : device.Path));
  }
}

}  // namespace kavrel
