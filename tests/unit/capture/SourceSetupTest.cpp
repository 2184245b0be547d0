// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/KavrelError.h"
#include "capture/SourceSetup.h"
#include "stamp/CompileStamp.h"

namespace kavrel {

// Checks how SetupsFor turns per-source requests and the stored window settings into one capture
// setup per source. It covers the single setup made when no source is listed, per-request line
// options, targets and stamp text, and the messages for requests that are refused. Stored() builds
// the one settings value that every test takes its expectations from. PrintTo lets gtest show a
// SourceSetup readably when a comparison fails, and it sits in namespace kavrel so
// argument-dependent lookup finds it.
void PrintTo(const SourceSetup& setup, std::ostream* out) {
  const CaptureSetup& c = setup.Capture;
  *out << "{" << setup.Source << ", " << c.PortName << " on " << c.Device << " at "
       << c.Comm.BaudRate << " port " << c.Comm.Port << ", to " << c.Target << ", stamp of "
       << c.Stamp.Parts.size() << " parts at " << c.Stamp.X << "," << c.Stamp.Y << "}";
}

namespace testing {
namespace {

Settings Stored() {
  Settings stored;
  // Port 3 is what the no-request case turns into serial:COM3, and its PortDevices entry gives
  // that setup's device.
  stored.Comm = {3, 19200, Parity::Even, StopBits::Two, 300, 11};
  stored.PortDevices = {{2, "/dev/ttyUSB1"}, {3, "/dev/serial/by-id/usb-Scope-port0"}};
  stored.Delivery.TargetFile = "/lab/Tek##.png";
  stored.Stamp = {true, 12, 34, 16, "Bench 3 ~d"};
  return stored;
}

TEST(SourceSetupTest, WithoutSourcesTheServiceServesWhatTheWindowWould) {
  const Settings stored = Stored();
  const std::vector<SourceSetup> expected = {
      {"serial:COM3",
       {"COM3", "/dev/serial/by-id/usb-Scope-port0", stored.Comm, "/lab/Tek##.png",
        CompileStamp(stored.Stamp)}}};
  EXPECT_EQ(SetupsFor({}, stored), expected);

  Settings network = stored;
  network.PortDevices[3] = "lpd://0.0.0.0:5515/scope";
  const std::vector<SourceSetup> served = SetupsFor({}, network);
  ASSERT_EQ(served.size(), 1U);
  EXPECT_EQ(served[0].Source, "lpd://0.0.0.0:5515/scope");
  EXPECT_EQ(served[0].Capture.Network->Queue, "scope");
  EXPECT_EQ(served[0].Capture.Target, "/lab/Tek##.png");
  EXPECT_EQ(served[0].Capture.Stamp, CompileStamp(stored.Stamp));
}

TEST(SourceSetupTest, EachSourceHasItsOwnLineTargetAndStampPlacedAsTheWindowPlacesIt) {
  // A request's stamp text replaces only the stored text and keeps position 12,34 and size 16.
  // std::nullopt gives an empty stamp, while an empty string still compiles an enabled one.
  const std::vector<SourceRequest> requests = {
      {"serial:COM2?baud=600", "/a/Tek##.bmp", "~t"},
      {"serial:COM4", "b.bmp", std::nullopt},
      {"serial:/dev/ttyACM0?parity=odd", "/c/c.png", ""},
  };
  // These line settings start from defaults rather than from stored.Comm (19200, even parity).
  // COM4 has no PortDevices entry and gets /dev/ttyS3. A device path serves as both port name and
  // device, with port number 1.
  const std::vector<SourceSetup> expected = {
      {"serial:COM2?baud=600",
       {"COM2",
        "/dev/ttyUSB1",
        {2, 600, Parity::None, StopBits::One, 800, 40},
        "/a/Tek##.bmp",
        CompileStamp({true, 12, 34, 16, "~t"})}},
      {"serial:COM4", {"COM4", "/dev/ttyS3", {4, 9600}, "b.bmp", {}}},
      {"serial:/dev/ttyACM0?parity=odd",
       {"/dev/ttyACM0",
        "/dev/ttyACM0",
        {1, 9600, Parity::Odd},
        "/c/c.png",
        CompileStamp({true, 12, 34, 16, ""})}},
  };
  EXPECT_EQ(SetupsFor(requests, Stored()), expected);
}

TEST(SourceSetupTest, ASourceThatCannotBeServedIsRefused) {
  struct Case {
    std::vector<SourceRequest> requests;
    std::string message;
  };
  // One bad request refuses the whole call even after a valid one. The last case is 4096 bytes
  // long, one more than the limit the message names.
  const Case cases[] = {
      {{{"serial:COM1", "a.bmp", {}}, {"serial:/dev/x?speed=1", "b.bmp", {}}},
       "Source \"serial:/dev/x?speed=1\" is not understood: unknown option \"speed\"; serial: "
       "takes baud, parity, stop, buffer and activity"},
      {{{"serial:COM1", "a.bmp", {}}, {"serial:COM1", "b.bmp", {}}},
       "Source \"serial:COM1\" is given twice."},
      {{{"serial:COM1", "/" + std::string(4095, 'a'), {}}},
       "Source \"serial:COM1\": The path is too long for a target file: it may hold at most "
       "4095 bytes."},
  };
  for (const Case& c : cases) {
    try {
      SetupsFor(c.requests, Stored());
      // Reached only if SetupsFor returned instead of throwing.
      ADD_FAILURE() << "taken: " << c.message;
    } catch (const KavrelError& refused) {
      EXPECT_EQ(std::string(refused.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace testing
}  // namespace kavrel
