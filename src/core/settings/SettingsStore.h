// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ports/KeyStore.h"
#include "settings/Settings.h"

namespace kavrel {

// Every setting is a value of one key of the per-user key store. Each operation opens the key
// and closes it again, so nothing is cached; loads never fail and saves never report: a
// setting that cannot be stored stays in force for this run only. A value that is missing or
// cannot be read takes its default from Settings.
class SettingsStore {
 public:
  static constexpr std::string_view kSettingsKey = "Software\\Selvane\\Kavrel32";
  // Its values "COM1", "COM2"... name the device behind each serial port.
  static constexpr std::string_view kPortsKey = "Software\\Selvane\\Kavrel32\\Ports";

  explicit SettingsStore(KeyStore& keys);

  Settings Load();
  void Save(const Settings& settings);

  // The stored number unchecked; the destination is its low byte.
  std::int32_t LoadDestination();
  void SaveDestination(std::uint8_t destination);
  std::string LoadTargetFilename();
  void SaveTargetFilename(std::string_view path);
  PrinterChoice LoadPrinterChoice();
  void SavePrinterChoice(const PrinterChoice& choice);
  CommSettings LoadCommSettings();
  void SaveCommSettings(const CommSettings& settings);
  StampSettings LoadStampSettings();
  void SaveStampSettings(const StampSettings& settings);

  // The device behind "COM<port>:": the text of the value "COM<port>" of the "Ports" key (a USB
  // adapter's /dev/ttyUSB0, say), else the built-in one.
  std::string SerialDevicePath(std::int32_t port);
  // Names the device behind "COM<port>:"; the built-in one, or none, removes the naming.
  void SaveSerialDevicePath(std::int32_t port, std::string_view devicePath);
  // /dev/ttyS<port - 1>.
  static std::string BuiltInDevicePath(std::int32_t port);

 private:
  // The stored bytes overlay the record's leading bytes whatever their type or size; the
  // rest keep what the record held.
  void ReadRecordValue(std::string_view name, std::span<std::uint8_t> record);
  // Creates the key when it is missing, so that a confirmed dialog is never forgotten.
  void WriteRecordValue(std::string_view name, std::span<const std::uint8_t> record);

  KeyStore& keys_;
};

}  // namespace kavrel
