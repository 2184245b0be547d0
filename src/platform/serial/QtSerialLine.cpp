// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/serial/QtSerialLine.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <vector>

#include "base/SystemError.h"
#include "platform/serial/SerialLockFiles.h"

namespace kavrel {
namespace {

bool SetParity(QSerialPort& port, Parity parity) {
  switch (parity) {
    case Parity::None:
      return port.setParity(QSerialPort::NoParity);
    case Parity::Odd:
      return port.setParity(QSerialPort::OddParity);
    case Parity::Even:
      return port.setParity(QSerialPort::EvenParity);
    case Parity::Mark:
      return port.setParity(QSerialPort::MarkParity);
    case Parity::Space:
      return port.setParity(QSerialPort::SpaceParity);
  }
  return false;
}

bool IsParity(Parity parity) {
  return parity <= Parity::Space;
}

// The devices behind /dev/pts.
bool IsPseudoTerminal(int descriptor) {
  constexpr unsigned kFirstSlaveMajor = 136;
  constexpr unsigned kLastSlaveMajor = 143;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISCHR(status.st_mode)) return false;
  const unsigned major = ::major(status.st_rdev);
  return major >= kFirstSlaveMajor && major <= kLastSlaveMajor;
}

// A termios line has no one and a half stop bits: that code is refused, not rounded.
bool SetStopBits(QSerialPort& port, StopBits stopBits) {
  switch (stopBits) {
    case StopBits::One:
      return port.setStopBits(QSerialPort::OneStop);
    case StopBits::Two:
      return port.setStopBits(QSerialPort::TwoStop);
    case StopBits::OneAndAHalf:
      return false;
  }
  return false;
}

std::string OwningGroup(const std::string& devicePath) {
  struct stat status {};
  if (::stat(devicePath.c_str(), &status) != 0) return {};
  std::vector<char> scratch(16384);
  group entry{};
  group* found = nullptr;
  if (::getgrgid_r(status.st_gid, &entry, scratch.data(), scratch.size(), &found) != 0 ||
      found == nullptr) {
    return {};
  }
  return found->gr_name;
}

// QSerialPort reports a device that another program holds (its lock file, or the device's
// exclusive mode) as a permission error too; what the user may do with it tells them apart.
OpenRefusal RefusalOf(QSerialPort::SerialPortError error, const QString& errorText,
                      const std::string& devicePath) {
  OpenRefusal refusal{OpenRefusal::Other, {}, errorText.toStdString()};
  if (error == QSerialPort::DeviceNotFoundError) {
    refusal.Why = OpenRefusal::NoSuchDevice;
  } else if (error == QSerialPort::PermissionError) {
    if (::access(devicePath.c_str(), R_OK | W_OK) == 0) {
      refusal.Why = OpenRefusal::DeviceBusy;
      if (const auto holder = LiveLockHolder(devicePath)) {
        refusal.Holder = holder->Program;
        refusal.HolderPid = holder->Pid;
      }
    } else if (errno == ENOENT) {
      refusal.Why = OpenRefusal::NoSuchDevice;
    } else if (errno == EACCES) {
      refusal.Why = OpenRefusal::PermissionDenied;
      refusal.Group = OwningGroup(devicePath);
    }
  }
  return refusal;
}

}  // namespace

QtSerialLine::QtSerialLine() {
  QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                   [this](QSerialPort::SerialPortError error) { OnError(error); });
  // Emitted by the port's socket notifier as soon as the device has bytes, idle or not.
  QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
    if (listener_) listener_->BytesArrived();
  });
}

void QtSerialLine::SetListener(Listener* listener) {
  listener_ = listener;
}

bool QtSerialLine::Open(const std::string& devicePath) {
  refusal_ = {};
  port_.setPortName(QString::fromStdString(DeviceNode(devicePath)));
  if (!port_.open(QIODevice::ReadWrite)) {
    refusal_ = RefusalOf(port_.error(), port_.errorString(), devicePath);
    return false;
  }
  // The reader takes whatever has arrived; nothing may be dropped between two reads.
  port_.setReadBufferSize(0);
  return true;
}

void QtSerialLine::Configure(const LineParameters& parameters) {
  if (parameters.BaudRate <= 0 || !port_.setBaudRate(parameters.BaudRate)) {
    throw LineSettingRefused(LineSetting::BaudRate, EINVAL);
  }
  if (!port_.setDataBits(QSerialPort::Data8)) throw SystemError(EINVAL);
  if (!ApplyParity(parameters.Parity)) throw LineSettingRefused(LineSetting::Parity, EINVAL);
  if (!SetStopBits(port_, parameters.StopBits)) {
    throw LineSettingRefused(LineSetting::StopBits, EINVAL);
  }
  if (!port_.setFlowControl(QSerialPort::NoFlowControl)) throw SystemError(EINVAL);
  AssertModemLines();
}

bool QtSerialLine::ApplyParity(Parity parity) {
  if (SetParity(port_, parity)) return true;
  // A pseudo-terminal carries bytes, not bits, and refuses every parity but none; with no
  // wire there is no parity bit to generate, so the line works as asked all the same.
  if (!IsParity(parity) || !IsPseudoTerminal(static_cast<int>(port_.handle()))) return false;
  port_.clearError();
  return true;
}

void QtSerialLine::AssertModemLines() {
  // A pseudo-terminal has no modem lines; refusing them there is no configuration fault.
  port_.setDataTerminalReady(true);
  port_.setRequestToSend(true);
  if (port_.error() == QSerialPort::UnsupportedOperationError) port_.clearError();
}

std::uint32_t QtSerialLine::BytesWaiting() {
  if (!port_.isOpen()) return 0;
  const qint64 available = port_.bytesAvailable();
  constexpr qint64 largest = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(available < largest ? available : largest);
}

bool QtSerialLine::Read(std::span<std::uint8_t> destination) {
  const auto wanted = static_cast<qint64>(destination.size());
  return port_.read(reinterpret_cast<char*>(destination.data()), wanted) == wanted;
}

void QtSerialLine::PurgeInput() {
  if (port_.isOpen()) port_.clear(QSerialPort::Input);
}

bool QtSerialLine::Write(std::span<const std::uint8_t> bytes) {
  if (!port_.isOpen()) return false;
  const auto size = static_cast<qint64>(bytes.size());
  const bool taken = port_.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
  // The instrument waits for the answer: it leaves now rather than at the next turn of the loop.
  port_.flush();
  return taken;
}

void QtSerialLine::Close() {
  if (port_.isOpen()) port_.close();
}

void QtSerialLine::OnError(QSerialPort::SerialPortError error) {
  if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
  if (!port_.isOpen()) return;
  // QSerialPort keeps signalling a vanished device in a busy loop until it is closed.
  port_.close();
  if (listener_) listener_->LineVanished();
}

}  // namespace kavrel
