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

// Failed and NotDelivered fall through to kError, as does any value outside the enum.
int PriorityOf(CaptureEvent::Kind kind) {
  switch (kind) {
    case CaptureEvent::Listening:
    case CaptureEvent::Delivered:
      return kInfo;
    case CaptureEvent::Dropped:
    case CaptureEvent::Refused:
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
    case CaptureEvent::Refused:
      return "refused";
  }
  // A value outside the enum still gets a name, for example "event 9".
  return "event " + std::to_string(static_cast<int>(kind));
}

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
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
  json += '"';
}

// ,"name":
void AppendName(std::string& json, std::string_view name) {
  // The leading comma means this can only follow a member already written, which is why PrintJson
  // writes "event" by hand.
  json += ',';
  AppendJsonString(json, name);
  json += ':';
}

std::string IsoDateTime(const LocalDateTime& t) {
  // Zero-padded, with no time zone, for example "2001-02-03T04:05:06", which is 19 characters.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d", t.Year, t.Month, t.Day,
                t.Hour, t.Minute, t.Second);
  return text.data();
}

void AppendDelivery(std::string& json, const DeliveryReport& report) {
  // Peer is left out when empty. Path and format are written as null when empty or absent, so a
  // reader always finds those keys.
  if (!report.Peer.empty()) {
    AppendName(json, "peer");
    AppendJsonString(json, report.Peer);
  }
  AppendName(json, "path");
  if (report.Where.empty()) {
    json += "null";
  } else {
    AppendJsonString(json, report.Where);
  }
  AppendName(json, "bytes");
  json += std::to_string(report.Bytes);
  AppendName(json, "format");
  if (report.Format) {
    AppendJsonString(json, HardcopyFormatName(*report.Format));
  } else {
    json += "null";
  }
  AppendName(json, "captured");
  AppendJsonString(json, IsoDateTime(report.Captured));
  AppendName(json, "receiving_ms");
  // Unsigned subtraction keeps the time right across the tick count's wrap.
  json += std::to_string(report.LastByteTick - report.FirstByteTick);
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
  std::string line;
  const bool delivered = event.Is == CaptureEvent::Delivered;
  // The priority prefix is added only for events bound for standard error, and only when that
  // stream is the journal. For example, Failed on "serial:COM2" with text "busy" prints
  // "<3>serial:COM2: busy".
  if (!delivered && errorsToJournal_) {
    line.append(1, '<').append(std::to_string(PriorityOf(event.Is))).append(1, '>');
  }
  if (!event.Source.empty()) line.append(event.Source).append(": ");
  line.append(event.Text);
  if (event.Delivery && !event.Delivery->Peer.empty())
    line.append(" from ").append(event.Delivery->Peer);
  if (delivered) {
    streams_.Out(line);
  } else {
    streams_.Err(line);
  }
}

void EventPrinter::PrintJson(const CaptureEvent& event) {
  // Every kind goes to standard output here, and "source" is written even when empty.
  std::string json = "{";
  AppendJsonString(json, "event");
  json += ':';
  AppendJsonString(json, EventName(event.Is));
  AppendName(json, "source");
  AppendJsonString(json, event.Source);
  AppendName(json, "message");
  AppendJsonString(json, event.Text);
  if (event.Delivery) AppendDelivery(json, *event.Delivery);
  json += '}';
  streams_.Out(json);
}

}  // namespace kavrel
