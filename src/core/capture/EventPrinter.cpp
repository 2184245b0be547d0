// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/EventPrinter.h"

#include <array>
#include <cstdio>

namespace kavrel {
namespace {

// The syslog priorities (RFC 5424) that the journal reads at the start of a line.
constexpr int kError = 3;
constexpr int kWarning = 4;
constexpr int kInfo = 6;

int PriorityOf(CaptureEvent::Kind kind) {
  switch (kind) {
    case CaptureEvent::Listening:
    case CaptureEvent::Delivered:
      return kInfo;
    case CaptureEvent::Dropped:
      return kWarning;
    case CaptureEvent::Failed:
    case CaptureEvent::NotDelivered:
      break;
  }
  return kError;
}

std::string EventName(CaptureEvent::Kind kind) {
  switch (kind) {
    case CaptureEvent::Listening:
      return "listening";
    case CaptureEvent::Failed:
      return "failed";
    case CaptureEvent::Delivered:
      return "delivered";
    case CaptureEvent::NotDelivered:
      return "not-delivered";
    case CaptureEvent::Dropped:
      return "dropped";
  }
  return "event " + std::to_string(static_cast<int>(kind));
}

std::string FormatName(HardcopyFormat format) {
  switch (format) {
    case HardcopyFormat::Bmp:
      return "BMP";
  }
  return "format " + std::to_string(static_cast<int>(format));
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned char>(c));
      json += escaped.data();
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string IsoDateTime(const LocalDateTime& t) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d", t.Year, t.Month, t.Day,
                t.Hour, t.Minute, t.Second);
  return text.data();
}

std::string DeliveryFields(const DeliveryReport& report) {
  std::string fields = ",\"path\":" + (report.Where.empty() ? "null" : JsonString(report.Where));
  fields += ",\"bytes\":" + std::to_string(report.Bytes);
  fields += ",\"format\":" + (report.Format ? JsonString(FormatName(*report.Format)) : "null");
  fields += ",\"captured\":" + JsonString(IsoDateTime(report.Captured));
  // Unsigned subtraction keeps the time right across the tick count's wrap.
  fields += ",\"receiving_ms\":" + std::to_string(report.LastByteTick - report.FirstByteTick);
  return fields;
}

}  // namespace

EventPrinter::EventPrinter(OutputStreams& streams, Form form, bool errorsToJournal)
    : streams_(streams), form_(form), errorsToJournal_(errorsToJournal) {}

void EventPrinter::Report(const CaptureEvent& event) {
  if (form_ == Form::Json) {
    PrintJson(event);
  } else {
    PrintLine(event);
  }
}

void EventPrinter::PrintLine(const CaptureEvent& event) {
  const std::string line = (event.Source.empty() ? "" : event.Source + ": ") + event.Text;
  if (event.Is == CaptureEvent::Delivered) {
    streams_.Out(line);
    return;
  }
  const std::string priority =
      errorsToJournal_ ? "<" + std::to_string(PriorityOf(event.Is)) + ">" : "";
  streams_.Err(priority + line);
}

void EventPrinter::PrintJson(const CaptureEvent& event) {
  std::string json = "{\"event\":" + JsonString(EventName(event.Is));
  json += ",\"source\":" + JsonString(event.Source);
  json += ",\"message\":" + JsonString(event.Text);
  if (event.Delivery) json += DeliveryFields(*event.Delivery);
  streams_.Out(json + "}");
}

}  // namespace kavrel
