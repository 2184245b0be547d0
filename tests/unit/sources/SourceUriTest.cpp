// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <string>

#include "sources/SourceUri.h"

namespace kavrel::testing {
namespace {

TEST(SourceUriTest, SerialOptionsLeftOutTakeTheCommsSetupDefaults) {
  struct Case {
    std::string uri;
    SerialSourceUri expected;
  };
  const Case cases[] = {
      {"serial:/dev/ttyUSB0", {"/dev/ttyUSB0", {1, 9600, Parity::None, StopBits::One, 800, 40}}},
      {"serial:/dev/ttyUSB0?baud=19200+parity=even+stop=2+buffer=400+activity=800",
       {"/dev/ttyUSB0", {1, 19200, Parity::Even, StopBits::Two, 800, 400}}},
      {"SERIAL:/dev/serial/by-id/usb-FTDI_A50285BI-if00-port0?activity=100&parity=space",
       {"/dev/serial/by-id/usb-FTDI_A50285BI-if00-port0",
        {1, 9600, Parity::Space, StopBits::One, 100, 40}}},
      {"serial:/dev/ttyS0?stop=1.5+parity=mark+baud=$E100",
       {"/dev/ttyS0", {1, 57600, Parity::Mark, StopBits::OneAndAHalf, 800, 40}}},
      {"serial:COM2", {"", {2, 9600, Parity::None, StopBits::One, 800, 40}}},
      {"serial:com12?parity=odd+stop=1", {"", {12, 9600, Parity::Odd, StopBits::One, 800, 40}}},
      {"serial:/dev/ttyS1?", {"/dev/ttyS1", {}}},
      // The device decides which speeds it takes, down to none at all.
      {"serial:/dev/ttyS1?baud=0+buffer=4194303+activity=0",
       {"/dev/ttyS1", {1, 0, Parity::None, StopBits::One, 0, 4194303}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(ParseSourceUri(c.uri), c.expected);
  }
}

TEST(SourceUriTest, AnythingNotUnderstoodIsRefusedNamingTheSourceAndTheFault) {
  struct Case {
    std::string uri;
    std::string problem;
  };
  const Case cases[] = {
      {"/dev/ttyUSB0", "it has no scheme, such as serial:"},
      {":/dev/ttyUSB0", "it has no scheme, such as serial:"},
      {"socket://0.0.0.0:9100", "its scheme \"socket\" is not served; only serial: is"},
      {"lpd://0.0.0.0:515/SCOPE?clients=2", "its scheme \"lpd\" is not served; only serial: is"},
      {"serial:", "it names no device"},
      {"serial:?baud=9600", "it names no device"},
      {"serial:ttyUSB0", "\"ttyUSB0\" is neither a device path nor a COM port"},
      {"serial:COM0", "\"COM0\" is neither a device path nor a COM port"},
      {"serial:COM-1", "\"COM-1\" is neither a device path nor a COM port"},
      {"serial:/dev/ttyUSB0?speed=9600",
       "unknown option \"speed\"; serial: takes baud, parity, stop, buffer and activity"},
      {"serial:/dev/ttyUSB0?Baud=9600",
       "unknown option \"Baud\"; serial: takes baud, parity, stop, buffer and activity"},
      {"serial:/dev/ttyUSB0?baud", "option \"baud\" has no value"},
      {"serial:/dev/ttyUSB0?baud=9600+baud=19200", "option \"baud\" is given twice"},
      {"serial:/dev/ttyUSB0?baud=fast", "baud \"fast\" is not a whole number"},
      {"serial:/dev/ttyUSB0?baud=99999999999", "baud \"99999999999\" is not a whole number"},
      {"serial:/dev/ttyUSB0?parity=e", "parity \"e\" is none of none, odd, even, mark, space"},
      {"serial:/dev/ttyUSB0?stop=3", "stop \"3\" is none of 1, 1.5, 2"},
      {"serial:/dev/ttyUSB0?buffer=0", "buffer \"0\" is not a size in kB from 1 to 4194303"},
      {"serial:/dev/ttyUSB0?buffer=4194304",
       "buffer \"4194304\" is not a size in kB from 1 to 4194303"},
      {"serial:/dev/ttyUSB0?activity=-1", "activity \"-1\" is not a time in ms of 0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    try {
      ParseSourceUri(c.uri);
      ADD_FAILURE() << "taken";
    } catch (const SourceUriRefused& refused) {
      EXPECT_EQ(std::string(refused.what()),
                "Source \"" + c.uri + "\" is not understood: " + c.problem);
    }
  }
}

// The network sources to come are named the same way; their schemes split like any other.
TEST(SourceUriTest, AnySchemeSplitsIntoAddressAndOptionsInTheirOrder) {
  const SourceUri parts = SplitSourceUri("LPD://0.0.0.0:515/SCOPE?buffer=400+clients=2&max=9");
  EXPECT_EQ(parts.Scheme, "lpd");
  EXPECT_EQ(parts.Address, "//0.0.0.0:515/SCOPE");
  using Options = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(parts.Options, (Options{{"buffer", "400"}, {"clients", "2"}, {"max", "9"}}));
}

}  // namespace
}  // namespace kavrel::testing
