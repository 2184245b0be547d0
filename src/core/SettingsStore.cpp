// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "SettingsStore.h"

#include <utility>

#include "DestinationInForce.h"
#include "StoreValues.h"

namespace kavrel {

// When the settings key cannot be opened the record is left exactly as the caller filled it, which
// is how each loader below keeps its defaults.
void ReadRecordValue(KeyStore& store, std::string_view name, std::span<std::uint8_t> record) {
  if (const auto key = store.OpenKey(kSettingsKey)) key->QueryValue(name, record);
}

void WriteRecordValue(KeyStore& store, std::string_view name,
                      std::span<const std::uint8_t> record) {
  if (const auto key = store.CreateKey(kSettingsKey)) key->SetValue(name, REG_BINARY, record);
}

CommSettings LoadCommSettings(KeyStore& store) {
  // The record starts from the defaults' stored form, so a missing value, or a stored value
  // shorter than the record, leaves the remaining fields at their defaults.
  CommSettingsRecord record = StoredRecord(CommSettings{});
  ReadRecordValue(store, "Setup", record);
  return CommSettingsFromRecord(record);
}

void SaveCommSettings(KeyStore& store, const CommSettings& settings) {
  WriteRecordValue(store, "Setup", StoredRecord(settings));
}

StampSettings LoadStampSettings(KeyStore& store) {
  StampSettingsRecord record = StoredRecord(StampSettings{});
  ReadRecordValue(store, "Message", record);
  return StampSettingsFromRecord(record);
}

void SaveStampSettings(KeyStore& store, const StampSettings& settings) {
  WriteRecordValue(store, "Message", StoredRecord(settings));
}

std::int32_t LoadDestination(KeyStore& store) {
  const auto key = store.OpenKey(kSettingsKey);
  // DestDisk is used both when the key cannot be opened and as the value's own default.
  return key ? ReadDwordValue(*key, "Destination", DestDisk) : DestDisk;
}

void SaveDestination(KeyStore& store, std::uint8_t destination) {
  if (const auto key = store.CreateKey(kSettingsKey)) {
    WriteDwordValue(*key, "Destination", destination);
  }
}

std::string LoadTargetFilename(KeyStore& store) {
  // The default is taken from a default-constructed MainWindowState, so a fresh load and a fresh
  // window agree on the target.
  const std::string defaultTarget = MainWindowState{}.TargetFile;
  const auto key = store.OpenKey(kSettingsKey);
  return key ? ReadStringValue(*key, "Target Filename", defaultTarget) : defaultTarget;
}

void SaveTargetFilename(KeyStore& store, std::string_view path) {
  if (const auto key = store.CreateKey(kSettingsKey)) {
    WriteStringValue(*key, "Target Filename", path);
  }
}

PrinterChoice LoadPrinterChoice(KeyStore& store) {
  const auto key = store.OpenKey(kSettingsKey);
  // Without the key the result is an empty printer name with Pages 0, which means no printer
  // chosen.
  if (!key) return {};
  return {ReadStringValue(*key, "Printer", ""), ReadDwordValue(*key, "Pages", 0)};
}

void SavePrinterChoice(KeyStore& store, const PrinterChoice& choice) {
  if (const auto key = store.CreateKey(kSettingsKey)) {
    WriteStringValue(*key, "Printer", choice.PrinterName);
    WriteDwordValue(*key, "Pages", choice.Pages);
  }
}

void LoadStoredChoices(KeyStore& store, MainWindowState& state) {
  // Only the low byte is kept: a stored 0x102 gives destination 2.
  state.Destination = static_cast<std::uint8_t>(LoadDestination(store) & 0xFF);
  state.TargetFile = LoadTargetFilename(store);
  PrinterChoice printer = LoadPrinterChoice(store);
  state.PrinterName = std::move(printer.PrinterName);
  state.Pages = printer.Pages;
  // The destination in force depends on both the stored destination and the page count, so this
  // call must come after Pages is loaded; its result replaces the raw stored byte.
  state.Destination = DestinationInForce(state.Destination, state.Pages);
}

}  // namespace kavrel
