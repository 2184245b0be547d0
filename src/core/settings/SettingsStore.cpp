// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "settings/SettingsStore.h"

#include <algorithm>
#include <optional>
#include <set>

#include "base/IntegerSyntax.h"
#include "base/LittleEndian.h"
#include "base/SystemError.h"
#include "settings/StoredRecords.h"

namespace kavrel {
namespace {

// A printer name is kept up to this many bytes; a longer one reads as none.
constexpr std::size_t kLongestPrinterName = 260;
// Matched against the start of each Ports value name in any letter case; the rest of the name is
// the port number.
constexpr std::string_view kPortPrefix = "COM";
// Between the files of "Recent Hardcopies"; no Windows path holds it, and few others do.
constexpr char kRecentSeparator = '|';

const StoredValue* Find(const StoredValues& values, std::string_view name) {
  const auto found = values.find(name);
  return found == values.end() ? nullptr : &found->second;
}

// A value stored as text or bytes under this name reads as missing, not as a number.
std::optional<std::int32_t> NumberValue(const StoredValues& values, std::string_view name) {
  const StoredValue* value = Find(values, name);
  if (value == nullptr || !std::holds_alternative<std::int32_t>(*value)) return std::nullopt;
  return std::get<std::int32_t>(*value);
}

// The characters up to the first NUL of a text no longer than `longest`.
std::optional<std::string> TextValue(const StoredValues& values, std::string_view name,
                                     std::size_t longest) {
  const StoredValue* value = Find(values, name);
  if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  const std::string& text = std::get<std::string>(*value);
  // A text longer than the limit reads as missing, so the caller's default applies; it is not cut
  // short.
  if (text.size() > longest) return std::nullopt;
  return text.substr(0, text.find('\0'));
}

// A value of any kind as the bytes a record is read from: a text with its NUL, a number as
// its four little-endian bytes.
std::vector<std::uint8_t> BytesOf(const StoredValue* value) {
  // A missing value gives no bytes, so Overlaid leaves the record's defaults whole.
  if (value == nullptr) return {};
  if (const auto* text = std::get_if<std::string>(value)) {
    std::vector<std::uint8_t> bytes(text->begin(), text->end());
    bytes.push_back(0);
    return bytes;
  }
  if (const auto* number = std::get_if<std::int32_t>(value)) {
    std::vector<std::uint8_t> bytes;
    AppendLittleEndian32(bytes, static_cast<std::uint32_t>(*number));
    return bytes;
  }
  return std::get<std::vector<std::uint8_t>>(*value);
}

// Only the low byte of the stored number counts; for example, 0x0100 reads as code 0, and a code
// above Printer's falls back to Disk.
Destination DestinationFrom(std::int32_t stored) {
  const auto code = static_cast<std::uint8_t>(stored & 0xFF);
  return code <= static_cast<std::uint8_t>(Destination::Printer) ? static_cast<Destination>(code)
                                                                 : Destination::Disk;
}

// Missing or zero "Pages" means no printer; a name that is missing or too long reads as empty,
// while the copies still count.
std::optional<PrinterChoice> PrinterFrom(const StoredValues& values) {
  const std::int32_t copies = NumberValue(values, "Pages").value_or(0);
  if (copies == 0) return std::nullopt;
  return PrinterChoice{TextValue(values, "Printer", kLongestPrinterName).value_or(""), copies};
}

// The default stamp record with the stored bytes laid over it; Save also uses it as the base
// record, so bytes the settings do not use survive.
StampSettingsRecord StoredMessage(const StoredValues& values) {
  return Overlaid(StoredRecord(StampSettings{}, StampSettingsRecord{}),
                  BytesOf(Find(values, "Message")));
}

// "com3" and "COM3" both give port 3, and whichever comes later in the values wins; names shorter
// than the prefix, non-numeric tails, non-text values and empty devices are skipped.
std::map<std::int32_t, std::string> PortDevicesFrom(const StoredValues& values) {
  std::map<std::int32_t, std::string> devices;
  for (const auto& [name, value] : values) {
    const std::string_view prefix = std::string_view(name).substr(0, kPortPrefix.size());
    const CaseInsensitiveLess less;
    if (less(prefix, kPortPrefix) || less(kPortPrefix, prefix)) continue;
    const auto port = ParseInteger(std::string_view(name).substr(kPortPrefix.size()));
    const auto device = TextValue(values, name, std::string::npos);
    if (port && device && !device->empty()) devices[*port] = *device;
  }
  return devices;
}

bool SwitchFrom(const StoredValues& values, std::string_view name, bool fallback) {
  const std::optional<std::int32_t> number = NumberValue(values, name);
  // Any nonzero number is on; a missing or non-number value keeps the fallback.
  return number ? *number != 0 : fallback;
}

std::vector<std::string> RecentFrom(const StoredValues& values) {
  std::vector<std::string> files;
  const std::string text = TextValue(values, "Recent Hardcopies", std::string::npos).value_or("");
  std::size_t start = 0;
  // The loop runs up to and including text.size(), so the piece after the last separator is read;
  // empty pieces are dropped, for example "a||b|" gives "a" and "b".
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(kRecentSeparator, start), text.size());
    if (end > start) files.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return files;
}

// A file whose path holds the separator is not kept.
std::string RecentText(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& file : files) {
    if (file.empty() || file.find(kRecentSeparator) != std::string::npos) continue;
    if (!text.empty()) text += kRecentSeparator;
    text += file;
  }
  return text;
}

// Each setting falls back to its default on its own, so one unreadable value does not reset the
// others.
Settings SettingsFrom(const StoredSettings& stored) {
  const StoredValues& values = stored.Program;
  Settings settings;
  settings.Delivery.Destination = DestinationFrom(NumberValue(values, "Destination").value_or(0));
  // A stored target longer than kLongestTargetFile reads as the default; Unusable reports that
  // case.
  settings.Delivery.TargetFile = TextValue(values, "Target Filename", kLongestTargetFile)
                                     .value_or(settings.Delivery.TargetFile);
  settings.Delivery.Printer = PrinterFrom(values);
  settings.Comm = CommSettingsFromRecord(
      Overlaid(StoredRecord(CommSettings{}), BytesOf(Find(values, "Setup"))));
  settings.Stamp = StampSettingsFromRecord(StoredMessage(values));
  settings.PortDevices = PortDevicesFrom(stored.Ports);
  settings.ShowLastHardcopy = SwitchFrom(values, "Show Last Hardcopy", settings.ShowLastHardcopy);
  settings.Notifications = SwitchFrom(values, "Notifications", settings.Notifications);
  settings.RecentHardcopies = RecentFrom(values);
  const std::int32_t plotWidth = NumberValue(values, "Plot Width").value_or(kDefaultPlotWidth);
  // A stored width outside the narrowest-to-widest range keeps the default.
  if (plotWidth >= kNarrowestPlot && plotWidth <= kWidestPlot) settings.PlotWidth = plotWidth;
  return settings;
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> record) {
  return {record.begin(), record.end()};
}

// Collects every changed value in the order found, so Save can hand them to storage in a single
// write.
class Changes {
 public:
  void Set(std::string name, StoredValue value) {
    list_.push_back({SettingsSection::Program, std::move(name), std::move(value)});
  }
  void SetPort(std::int32_t port, const std::string& device) {
    std::optional<StoredValue> value;
    // A device that is empty or the built-in one goes out with no value, mirroring SetPortDevice.
    if (!device.empty() && device != BuiltInDevicePath(port)) value = device;
    list_.push_back({SettingsSection::Ports, PortName(port), std::move(value)});
  }
  const std::vector<ValueChange>& List() const { return list_; }

 private:
  std::vector<ValueChange> list_;
};

void CompareDelivery(const DeliveryChoice& before, const DeliveryChoice& after, Changes& changes) {
  if (after.Destination != before.Destination) {
    changes.Set("Destination", static_cast<std::int32_t>(after.Destination));
  }
  if (after.TargetFile != before.TargetFile) changes.Set("Target Filename", after.TargetFile);
  // No printer is written as an empty name and 0 pages, which PrinterFrom reads back as no
  // printer.
  if (after.Printer != before.Printer) {
    // Always together, the name first.
    changes.Set("Printer", after.Printer ? after.Printer->Name : std::string());
    changes.Set("Pages", after.Printer ? after.Printer->Copies : 0);
  }
}

// Checks every port named before or after, compared through DevicePathOf, so dropping a naming
// compares against the built-in path and a naming equal to it writes nothing.
void ComparePorts(const Settings& before, const Settings& after, Changes& changes) {
  std::set<std::int32_t> ports;
  for (const auto& [port, device] : before.PortDevices) ports.insert(port);
  for (const auto& [port, device] : after.PortDevices) ports.insert(port);
  for (const std::int32_t port : ports) {
    const std::string device = DevicePathOf(after, port);
    if (device != DevicePathOf(before, port)) changes.SetPort(port, device);
  }
}

}  // namespace

SettingsStore::SettingsStore(SettingsStorage& storage) : storage_(storage) {}

// Storage is read again on each call; nothing is cached.
Settings SettingsStore::Load() {
  return SettingsFrom(storage_.Read());
}

// Repeats the read-time length rule on the raw value, which SettingsFrom only turns into the
// default; a value that is missing, not text or short enough gives an empty message.
std::string SettingsStore::Unusable() {
  const StoredSettings stored = storage_.Read();
  const StoredValue* target = Find(stored.Program, "Target Filename");
  const auto* text = target == nullptr ? nullptr : std::get_if<std::string>(target);
  if (text == nullptr || text->size() <= kLongestTargetFile) return {};
  return "The stored target file is longer than " + std::to_string(kLongestTargetFile) +
         " bytes: hardcopies go to " + Settings{}.Delivery.TargetFile +
         " until you choose another.";
}

void SettingsStore::Save(const Settings& settings) {
  // The comparison is against what storage holds now, not against an earlier Load, so only values
  // that really differ are written.
  const StoredSettings stored = storage_.Read();
  const Settings before = SettingsFrom(stored);
  Changes changes;
  CompareDelivery(before.Delivery, settings.Delivery, changes);
  if (settings.Comm != before.Comm) changes.Set("Setup", Bytes(StoredRecord(settings.Comm)));
  if (settings.Stamp != before.Stamp) {
    // The stamp record is built over the stored one, so its padding and the bytes past the markup
    // stay as they were.
    changes.Set("Message", Bytes(StoredRecord(settings.Stamp, StoredMessage(stored.Program))));
  }
  if (settings.PlotWidth != before.PlotWidth) changes.Set("Plot Width", settings.PlotWidth);
  ComparePorts(before, settings, changes);
  if (settings.ShowLastHardcopy != before.ShowLastHardcopy) {
    // A bool is stored as 0 or 1.
    changes.Set("Show Last Hardcopy", std::int32_t{settings.ShowLastHardcopy});
  }
  if (settings.Notifications != before.Notifications) {
    changes.Set("Notifications", std::int32_t{settings.Notifications});
  }
  // Both lists are compared as they would be stored, so a change only to files that cannot be kept
  // does not count.
  if (const std::string recent = RecentText(settings.RecentHardcopies);
      recent != RecentText(before.RecentHardcopies)) {
    changes.Set("Recent Hardcopies", recent);
  }
  // With nothing changed, storage is not written at all.
  if (changes.List().empty()) return;
  try {
    storage_.Write(changes.List());
  } catch (const SystemError& failure) {
    // The storage failure's reason becomes part of the KavrelError the caller shows.
    throw KavrelError("Cannot save settings: " + failure.Reason());
  }
}

}  // namespace kavrel
