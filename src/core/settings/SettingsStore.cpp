// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "settings/SettingsStore.h"

#include "settings/StoreValues.h"

namespace kavrel {
namespace {

std::string PortValueName(std::int32_t port) {
  return "COM" + std::to_string(port);
}

}  // namespace

SettingsStore::SettingsStore(KeyStore& keys) : keys_(keys) {}

Settings SettingsStore::Load() {
  Settings settings;
  settings.Delivery.Destination = static_cast<std::uint8_t>(LoadDestination() & 0xFF);
  settings.Delivery.TargetFile = LoadTargetFilename();
  settings.Delivery.Printer = LoadPrinterChoice();
  settings.Comm = LoadCommSettings();
  settings.Stamp = LoadStampSettings();
  return settings;
}

void SettingsStore::Save(const Settings& settings) {
  SaveDestination(settings.Delivery.Destination);
  SaveTargetFilename(settings.Delivery.TargetFile);
  SavePrinterChoice(settings.Delivery.Printer);
  SaveCommSettings(settings.Comm);
  SaveStampSettings(settings.Stamp);
}

std::int32_t SettingsStore::LoadDestination() {
  const std::int32_t defaultDestination = Settings{}.Delivery.Destination;
  const auto key = keys_.OpenKey(kSettingsKey);
  return key ? ReadDwordValue(*key, "Destination", defaultDestination) : defaultDestination;
}

void SettingsStore::SaveDestination(std::uint8_t destination) {
  if (const auto key = keys_.CreateKey(kSettingsKey)) {
    WriteDwordValue(*key, "Destination", destination);
  }
}

std::string SettingsStore::LoadTargetFilename() {
  const std::string defaultTarget = Settings{}.Delivery.TargetFile;
  const auto key = keys_.OpenKey(kSettingsKey);
  return key ? ReadStringValue(*key, "Target Filename", defaultTarget, kLongestTargetFile)
             : defaultTarget;
}

void SettingsStore::SaveTargetFilename(std::string_view path) {
  if (const auto key = keys_.CreateKey(kSettingsKey)) {
    WriteStringValue(*key, "Target Filename", path);
  }
}

PrinterChoice SettingsStore::LoadPrinterChoice() {
  PrinterChoice defaults = Settings{}.Delivery.Printer;
  const auto key = keys_.OpenKey(kSettingsKey);
  if (!key) return defaults;
  return {ReadStringValue(*key, "Printer", defaults.PrinterName),
          ReadDwordValue(*key, "Pages", defaults.Pages)};
}

void SettingsStore::SavePrinterChoice(const PrinterChoice& choice) {
  if (const auto key = keys_.CreateKey(kSettingsKey)) {
    WriteStringValue(*key, "Printer", choice.PrinterName);
    WriteDwordValue(*key, "Pages", choice.Pages);
  }
}

CommSettings SettingsStore::LoadCommSettings() {
  CommSettingsRecord record = StoredRecord(Settings{}.Comm);
  ReadRecordValue("Setup", record);
  return CommSettingsFromRecord(record);
}

void SettingsStore::SaveCommSettings(const CommSettings& settings) {
  WriteRecordValue("Setup", StoredRecord(settings));
}

StampSettings SettingsStore::LoadStampSettings() {
  StampSettingsRecord record = StoredRecord(Settings{}.Stamp);
  ReadRecordValue("Message", record);
  return StampSettingsFromRecord(record);
}

void SettingsStore::SaveStampSettings(const StampSettings& settings) {
  WriteRecordValue("Message", StoredRecord(settings));
}

std::string SettingsStore::SerialDevicePath(std::int32_t port) {
  std::string builtIn = BuiltInDevicePath(port);
  const auto key = keys_.OpenKey(kPortsKey);
  if (!key) return builtIn;
  const std::string mapped = ReadStringValue(*key, PortValueName(port), "");
  return mapped.empty() ? builtIn : mapped;
}

void SettingsStore::SaveSerialDevicePath(std::int32_t port, std::string_view devicePath) {
  if (devicePath.empty() || devicePath == BuiltInDevicePath(port)) {
    if (const auto key = keys_.OpenKey(kPortsKey)) key->DeleteValue(PortValueName(port));
  } else if (const auto key = keys_.CreateKey(kPortsKey)) {
    WriteStringValue(*key, PortValueName(port), devicePath);
  }
}

std::string SettingsStore::BuiltInDevicePath(std::int32_t port) {
  return "/dev/ttyS" + std::to_string(std::int64_t{port} - 1);
}

void SettingsStore::ReadRecordValue(std::string_view name, std::span<std::uint8_t> record) {
  if (const auto key = keys_.OpenKey(kSettingsKey)) key->QueryValue(name, record);
}

void SettingsStore::WriteRecordValue(std::string_view name, std::span<const std::uint8_t> record) {
  if (const auto key = keys_.CreateKey(kSettingsKey)) key->SetValue(name, REG_BINARY, record);
}

}  // namespace kavrel
