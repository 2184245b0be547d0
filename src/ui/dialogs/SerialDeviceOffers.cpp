// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/SerialDeviceOffers.h"

#include <QSerialPortInfo>
#include <QStringList>
#include <system_error>

namespace kavrel {
namespace {

// Zero-padded lowercase hex, four digits: 0x403 gives "0403".
QString Hex4(quint16 value) {
  return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

// "FT232R USB UART (ttyUSB0, USB 0403:6001)"; the kernel's name only where the path hides it.
QString Describe(const QSerialPortInfo& info, const QString& path) {
  // The name falls back from the description to the manufacturer, then to a fixed text.
  QString name = info.description();
  if (name.isEmpty()) name = info.manufacturer();
  if (name.isEmpty()) name = QStringLiteral("serial port");
  QStringList details;
  // The kernel name is added only when the shown path does not already end in it. "/dev/ttyUSB0"
  // hides it, but a by-id link name does not.
  if (!path.endsWith(QLatin1Char('/') + info.portName())) details << info.portName();
  // The USB pair is shown only when both identifiers are known.
  if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
    details << QStringLiteral("USB %1:%2")
                   .arg(Hex4(info.vendorIdentifier()), Hex4(info.productIdentifier()));
  }
  if (details.isEmpty()) return name;
  return name + QStringLiteral(" (") + details.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace

QString StableDevicePath(const QString& devicePath, const std::filesystem::path& byIdFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // canonical follows every link. A device path that cannot be resolved is offered unchanged.
  const fs::path device = fs::canonical(devicePath.toStdString(), error);
  if (error) return devicePath;
  // A missing by-id folder sets error at once, so the loop never runs; an error while stepping
  // ends it too. Either way the device's own path is returned.
  for (fs::directory_iterator it(byIdFolder, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    std::error_code unresolved;
    // The first entry resolving to the same device wins. A dangling link sets unresolved and is
    // passed over.
    if (fs::canonical(it->path(), unresolved) == device && !unresolved) {
      return QString::fromStdString(it->path().string());
    }
  }
  return devicePath;
}

std::vector<SerialDeviceOffer> PresentSerialDevices(const std::filesystem::path& byIdFolder) {
  std::vector<SerialDeviceOffer> offers;
  // One offer for each port Qt reports, in Qt's order.
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const QString path = StableDevicePath(info.systemLocation(), byIdFolder);
    offers.push_back({path, Describe(info, path)});
  }
  return offers;
}

}  // namespace kavrel
