// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "CommSettings.h"
#include "KeyStore.h"
#include "MainWindowState.h"
#include "StampSettings.h"

namespace kavrel {

// Every setting that outlives the process is a value of this key. Each operation opens the
// key and closes it again, so the store caches nothing; loads never fail and saves never
// report: a setting that cannot be stored stays in force for this run only.
inline constexpr std::string_view kSettingsKey = "Software\\Selvane\\Kavrel32";
// Its values "COM1", "COM2"... name the device behind each serial port.
inline constexpr std::string_view kPortsKey = "Software\\Selvane\\Kavrel32\\Ports";

struct PrinterChoice {
  std::string PrinterName;
  std::int32_t Pages = 0;  // 0: no printer chosen

  friend bool operator==(const PrinterChoice&, const PrinterChoice&) = default;
};

// The stored bytes overlay the record's leading bytes whatever their type or size; the rest
// keep what the record held.
void ReadRecordValue(KeyStore& store, std::string_view name, std::span<std::uint8_t> record);
// Creates the key when it is missing, so that a confirmed dialog is never forgotten.
void WriteRecordValue(KeyStore& store, std::string_view name, std::span<const std::uint8_t> record);

CommSettings LoadCommSettings(KeyStore& store);
void SaveCommSettings(KeyStore& store, const CommSettings& settings);
StampSettings LoadStampSettings(KeyStore& store);
void SaveStampSettings(KeyStore& store, const StampSettings& settings);

// The stored number unchecked; the destination is its low byte.
std::int32_t LoadDestination(KeyStore& store);
void SaveDestination(KeyStore& store, std::uint8_t destination);
std::string LoadTargetFilename(KeyStore& store);
void SaveTargetFilename(KeyStore& store, std::string_view path);
PrinterChoice LoadPrinterChoice(KeyStore& store);
void SavePrinterChoice(KeyStore& store, const PrinterChoice& choice);

// Brings the stored destination, target file and printer choice into the state, in that order.
void LoadStoredChoices(KeyStore& store, MainWindowState& state);

}  // namespace kavrel
