// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServiceParts.h"
#include "capture/EventPrinter.h"
#include "capture/JournalStream.h"

namespace kavrel::testing {
namespace {

DeliveryReport Delivery(bool delivered) {
  // A report that fails carries 7 bytes, no format and an empty path. Ticks from 0xFFFFFF00 to
  // 3000 span the wrap: 256 + 3000 = 3256 ms, the receiving_ms the JSON shows.
  DeliveryReport report;
  report.Status =
      delivered ? "38462 bytes written to /home/x/scope/Tek00.bmp" : "Error: Not a valid bitmap";
  report.Delivered = delivered;
  report.Bytes = delivered ? 38462 : 7;
  if (delivered) report.Format = HardcopyFormat::Bmp;
  report.Where = delivered ? "/home/x/scope/Tek00.bmp" : "";
  report.FirstByteTick = 0xFFFFFF00;
  report.LastByteTick = 3000;
  report.Captured = {2026, 3, 7, 6, 14, 5, 9};
  return report;
}

DeliveryReport FromTheNetwork() {
  DeliveryReport report = Delivery(true);
  // A peer turns the delivered line into "... from <peer>" and adds a "peer" field in JSON.
  report.Peer = "socket://192.0.2.7:51234";
  return report;
}

// One event of each kind, including a failure with no source, as reading the source list produces.
const CaptureEvent kEvents[] = {
    {CaptureEvent::Delivered, "serial:COM1", Delivery(true).Status, Delivery(true)},
    {CaptureEvent::NotDelivered, "serial:COM1", "Error: Not a valid bitmap", Delivery(false)},
    {CaptureEvent::Listening, "serial:/dev/ttyUSB0", "Listening on /dev/ttyUSB0 at 9600 baud", {}},
    {CaptureEvent::Failed, "serial:/dev/ttyUSB0", "Buffer overflow. Setup larger buffer", {}},
    {CaptureEvent::Dropped, "serial:COM1", "Stopped while receiving: 512 bytes dropped", {}},
    {CaptureEvent::Failed, "", "sources:2: the source serial:COM2 has no target", {}},
    {CaptureEvent::Delivered, "socket://0.0.0.0:9100", FromTheNetwork().Status, FromTheNetwork()},
    {CaptureEvent::Refused,
     "socket://0.0.0.0:9100",
     "socket://198.51.100.1:4000 refused: not among the clients allowed",
     {}},
};

TEST(EventPrinterTest, DeliveriesGoToStandardOutputAndTheRestToStandardErrorAfterTheirSource) {
  // With each line on standard error, its syslog priority.
  const std::pair<int, std::string> errors[] = {
      {3, "serial:COM1: Error: Not a valid bitmap"},
      {6, "serial:/dev/ttyUSB0: Listening on /dev/ttyUSB0 at 9600 baud"},
      {3, "serial:/dev/ttyUSB0: Buffer overflow. Setup larger buffer"},
      {4, "serial:COM1: Stopped while receiving: 512 bytes dropped"},
      {3, "sources:2: the source serial:COM2 has no target"},
      {4,
       "socket://0.0.0.0:9100: socket://198.51.100.1:4000 refused: not among the clients "
       "allowed"},
  };
  // The same lines come out whether or not standard error is the journal; only the priority prefix
  // differs.
  for (const bool journal : {false, true}) {
    SCOPED_TRACE(journal ? "journal" : "terminal");
    RecordingStreams streams;
    EventPrinter printer(streams, EventPrinter::Form::Lines, journal);
    for (const CaptureEvent& event : kEvents) printer.Report(event);
    // Delivered events go to standard output as "source: message".
    EXPECT_EQ(streams.out, (std::vector<std::string>{
                               "serial:COM1: 38462 bytes written to /home/x/scope/Tek00.bmp",
                               "socket://0.0.0.0:9100: 38462 bytes written to "
                               "/home/x/scope/Tek00.bmp from socket://192.0.2.7:51234"}));
    std::vector<std::string> expected;
    for (const auto& [priority, line] : errors) {
      // For the journal, each line starts with "<priority>", for example "<3>serial:COM1: ...". A
      // line with an empty source has no source prefix at all.
      expected.push_back(journal ? std::string(1, '<').append(std::to_string(priority)) + ">" + line
                                 : line);
    }
    EXPECT_EQ(streams.err, expected);
  }
}

TEST(EventPrinterTest, AsJsonEveryEventIsOneObjectOnStandardOutput) {
  RecordingStreams streams;
  // JSON replaces the line form entirely: even with the journal set, nothing goes to standard
  // error.
  EventPrinter printer(streams, EventPrinter::Form::Json, true);
  for (const CaptureEvent& event : kEvents) printer.Report(event);
  printer.Report({CaptureEvent::Failed, "serial:/dev/\"odd\"\\name", "tab\there\n", {}});
  EXPECT_TRUE(streams.err.empty());
  // Delivery events carry path, bytes, format, captured time and receiving_ms, with path and
  // format null when nothing was delivered. "peer" appears only when a peer is known. The other
  // events have just event, source and message.
  EXPECT_EQ(
      streams.out,
      (std::vector<std::string>{
          R"({"event":"delivered","source":"serial:COM1","message":"38462 bytes written to /home/x/scope/Tek00.bmp","path":"/home/x/scope/Tek00.bmp","bytes":38462,"format":"BMP","captured":"2026-03-07T14:05:09","receiving_ms":3256})",
          R"({"event":"not-delivered","source":"serial:COM1","message":"Error: Not a valid bitmap","path":null,"bytes":7,"format":null,"captured":"2026-03-07T14:05:09","receiving_ms":3256})",
          R"({"event":"listening","source":"serial:/dev/ttyUSB0","message":"Listening on /dev/ttyUSB0 at 9600 baud"})",
          R"({"event":"failed","source":"serial:/dev/ttyUSB0","message":"Buffer overflow. Setup larger buffer"})",
          R"({"event":"dropped","source":"serial:COM1","message":"Stopped while receiving: 512 bytes dropped"})",
          R"({"event":"failed","source":"","message":"sources:2: the source serial:COM2 has no target"})",
          R"({"event":"delivered","source":"socket://0.0.0.0:9100","message":"38462 bytes written to /home/x/scope/Tek00.bmp","peer":"socket://192.0.2.7:51234","path":"/home/x/scope/Tek00.bmp","bytes":38462,"format":"BMP","captured":"2026-03-07T14:05:09","receiving_ms":3256})",
          R"({"event":"refused","source":"socket://0.0.0.0:9100","message":"socket://198.51.100.1:4000 refused: not among the clients allowed"})",
          R"({"event":"failed","source":"serial:/dev/\"odd\"\\name","message":"tab\u0009here\u000a"})",
      }));
}

TEST(EventPrinterTest, OnlyTheStreamSystemdNamesIsTheJournal) {
  struct Case {
    std::string variable;
    bool journal;
  };
  // Only "device:inode" written exactly, in decimal, matching both numbers given, counts as the
  // journal. Any missing part, extra character, sign or space means it is not.
  const Case cases[] = {
      {"8:1234567", true},   {"8:1234568", false},  {"9:1234567", false}, {"", false},
      {"8", false},          {"8:", false},         {":1234567", false},  {"8:1234567x", false},
      {" 8:1234567", false}, {"8:-1234567", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsJournalStream(c.variable, 8, 1234567), c.journal) << c.variable;
  }
}

}  // namespace
}  // namespace kavrel::testing
