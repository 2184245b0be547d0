// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BmpFixture.h"
#include "FakeServiceParts.h"
#include "TemporaryFolder.h"
#include "base/KavrelError.h"
#include "capture/CaptureService.h"

namespace kavrel::testing {
namespace {

using Lines = std::vector<std::string>;

// The service's sources on fake parts, each source's parts found by its device.
class CaptureServiceTest : public ::testing::Test {
 protected:
  SourceSetup SetupOf(const std::string& device, const std::string& options = "") const {
    // The device is used for both device fields. The target is named after the device without its
    // "/dev/" prefix, so "/dev/ttyUSB1" writes ttyUSB1.bmp. Options change only the URI, not the
    // line settings.
    return {"serial:" + device + options,
            {device, device, {}, folder / (device.substr(5) + ".bmp"), {}}};
  }
  // This finds the parts by the path their fake line opened and still holds open. After a reload
  // it therefore returns the live pipeline for a device rather than a closed one, and it throws if
  // there is none.
  FakeSourceParts& PartsOf(const std::string& device) {
    for (const Made& parts : made) {
      if (parts.Parts->fakes.line.openedPath == device && parts.Parts->fakes.line.isOpen) {
        return *parts.Parts;
      }
    }
    throw std::logic_error("no line open on " + device);
  }
  bool Destroyed(const FakeSourceParts& parts) const {
    // This assumes the parts came from this fixture's factory; the lookup is not checked against
    // the end of the list.
    return std::ranges::find(made, &parts, &Made::Parts)->Destroyed;
  }
  void Send(const std::string& device, const std::vector<std::uint8_t>& bytes) {
    FakeSourceParts& parts = PartsOf(device);
    parts.fakes.line.Arrive(bytes);
    // 801 ms of quiet is past the 800 ms activity time, so the transfer ends and goes to delivery.
    parts.fakes.time.Advance(801);
  }
  std::string Written(const std::string& device, const std::string& file) const {
    // The log line a successful delivery of the test hardcopy produces for this device and file.
    return "delivered serial:" + device + ": " + std::to_string(hardcopy.size()) +
           " bytes written to " + (folder / file);
  }

  TemporaryFolder folder;
  RecordingLog log;
  RecordingManager manager{log};
  FakeWakeUp cleanUp;
  // One entry for each set of parts the factory makes, with a flag that the parts set when they
  // are destroyed.
  struct Made {
    FakeSourceParts* Parts = nullptr;
    bool Destroyed = false;
  };
  // A deque keeps each entry at the same address as more are added, so the Destroyed flag handed
  // to the parts stays valid.
  std::deque<Made> made;
  // The service calls this once for each source it starts, so every pipeline it builds is recorded
  // in made.
  CaptureService service{[this] {
                           Made& entry = made.emplace_back();
                           auto parts = std::make_unique<FakeSourceParts>(&entry.Destroyed);
                           entry.Parts = parts.get();
                           return parts;
                         },
                         log, manager, cleanUp};
  // A small, valid bitmap, so deliveries succeed.
  const std::vector<std::uint8_t> hardcopy = MakeBmp(16, 8, 8);
};

TEST_F(CaptureServiceTest, OneSourceFailingNeverStopsAnotherAndTheServiceIsReadyOnceAllHaveSpoken) {
  service.Start({SetupOf("/dev/ttyUSB0"), SetupOf("/dev/ttyUSB1")});
  ASSERT_EQ(made.size(), 2u) << "a pipeline each";
  // Readiness is said once, after both sources have reported.
  EXPECT_EQ(manager.said, Lines{"READY=1 after 2"});
  log.events.clear();

  // Once its line vanishes, ttyUSB0 logs one failure, and ttyUSB1 goes on delivering both
  // hardcopies.
  PartsOf("/dev/ttyUSB0").fakes.line.Vanish();
  Send("/dev/ttyUSB1", hardcopy);
  Send("/dev/ttyUSB1", hardcopy);
  EXPECT_EQ(log.Lines(), (Lines{"failed serial:/dev/ttyUSB0: Com error. Check com parameters",
                                Written("/dev/ttyUSB1", "ttyUSB1.bmp"),
                                Written("/dev/ttyUSB1", "ttyUSB1.bmp")}));
}

TEST_F(CaptureServiceTest, AReloadKeepsTheSourcesStillNamedAndStartsAndEndsTheOthers) {
  service.Start({SetupOf("/dev/ttyUSB0"), SetupOf("/dev/ttyUSB1"), SetupOf("/dev/ttyUSB2")});
  FakeSourceParts& kept = PartsOf("/dev/ttyUSB0");
  FakeSourceParts& changed = PartsOf("/dev/ttyUSB1");
  FakeSourceParts& gone = PartsOf("/dev/ttyUSB2");
  kept.fakes.line.Arrive({hardcopy.begin(), hardcopy.begin() + 100});
  // The held job keeps the delivery of ttyUSB2's finished transfer pending through the reload.
  gone.fakes.jobs.held = true;
  gone.fakes.line.Arrive(hardcopy);
  gone.fakes.time.Advance(801);
  log.events.clear();
  manager.said.clear();

  // ttyUSB0 is named unchanged and is kept. ttyUSB1 with new options has a new URI, so it counts
  // as a new source with its own pipeline. ttyUSB2 is no longer named. Only the new sources log
  // "listening".
  service.Reload([&] {
    return std::vector<SourceSetup>{SetupOf("/dev/ttyUSB3"), SetupOf("/dev/ttyUSB0"),
                                    SetupOf("/dev/ttyUSB1", "?baud=600")};
  });
  EXPECT_EQ(
      log.Take(),
      (Lines{"listening serial:/dev/ttyUSB3: Listening on /dev/ttyUSB3 at 9600 baud",
             "listening serial:/dev/ttyUSB1?baud=600: Listening on /dev/ttyUSB1 at 9600 baud"}));
  EXPECT_EQ(manager.said, (Lines{"RELOADING=1 after 0", "READY=1 after 2"}));
  EXPECT_FALSE(gone.fakes.line.isOpen);
  EXPECT_FALSE(changed.fakes.line.isOpen) << "the renamed source has a line of its own";
  EXPECT_TRUE(kept.fakes.line.isOpen);

  // A source given up goes once it has delivered what it had received.
  ASSERT_TRUE(cleanUp.Fire());
  // The first clean-up destroys the replaced ttyUSB1 parts, which have nothing pending. The
  // ttyUSB2 parts stay until their held delivery has run and been logged.
  EXPECT_TRUE(Destroyed(changed));
  EXPECT_FALSE(Destroyed(gone));
  gone.fakes.jobs.RunWaiting();
  EXPECT_EQ(log.Take(), Lines{Written("/dev/ttyUSB2", "ttyUSB2.bmp")});
  const FakeSourceParts* goneParts = &gone;
  ASSERT_TRUE(cleanUp.Fire());
  EXPECT_TRUE(std::ranges::find(made, goneParts, &Made::Parts)->Destroyed);

  // The rest of the hardcopy that ttyUSB0 began before the reload completes one whole delivery.
  kept.fakes.line.Arrive({hardcopy.begin() + 100, hardcopy.end()});
  kept.fakes.time.Advance(801);
  EXPECT_EQ(log.Take(), Lines{Written("/dev/ttyUSB0", "ttyUSB0.bmp")}) << "never interrupted";
}

TEST_F(CaptureServiceTest, SourcesThatCannotBeReadAgainAreReportedAndThoseInForceStay) {
  service.Start({SetupOf("/dev/ttyUSB0")});
  log.events.clear();
  manager.said.clear();
  // A reload whose source list cannot be read logs the error with an empty source, keeps the
  // sources already running and still reports ready.
  service.Reload([]() -> std::vector<SourceSetup> {
    throw KavrelError("kavrel32-capture.sources:3: a quote is not closed");
  });
  EXPECT_EQ(log.Take(), Lines{"failed : kavrel32-capture.sources:3: a quote is not closed"});
  EXPECT_EQ(manager.said, (Lines{"RELOADING=1 after 0", "READY=1 after 1"}));
  Send("/dev/ttyUSB0", hardcopy);
  EXPECT_EQ(log.Take(), Lines{Written("/dev/ttyUSB0", "ttyUSB0.bmp")});
}

TEST_F(CaptureServiceTest, StopEndsEveryLineAndIsOverOnceEveryDeliveryHasBeenReported) {
  service.Start({SetupOf("/dev/ttyUSB0"), SetupOf("/dev/ttyUSB1")});
  FakeSourceParts& first = PartsOf("/dev/ttyUSB0");
  FakeSourceParts& second = PartsOf("/dev/ttyUSB1");
  // The held job keeps ttyUSB1's delivery pending through the stop.
  second.fakes.jobs.held = true;
  Send("/dev/ttyUSB1", hardcopy);
  first.fakes.line.Arrive(300);
  log.events.clear();
  manager.said.clear();

  bool stopped = false;
  // Stop closes every line at once and drops ttyUSB0's 300 bytes in progress. The callback waits
  // until the pending delivery of ttyUSB1 has been logged.
  service.Stop([&] { stopped = true; });
  EXPECT_EQ(manager.said, Lines{"STOPPING=1 after 0"});
  EXPECT_EQ(log.Take(),
            Lines{"dropped serial:/dev/ttyUSB0: Stopped while receiving: 300 bytes dropped"});
  EXPECT_FALSE(first.fakes.line.isOpen);
  EXPECT_FALSE(second.fakes.line.isOpen);
  EXPECT_FALSE(stopped);
  second.fakes.jobs.RunWaiting();
  EXPECT_EQ(log.Take(), Lines{Written("/dev/ttyUSB1", "ttyUSB1.bmp")});
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace kavrel::testing
