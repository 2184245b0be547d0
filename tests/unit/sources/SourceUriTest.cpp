// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <string>

#include "sources/SourceUri.h"

namespace kavrel::testing {
namespace {

// Options may be joined by + or &, the scheme is matched without regard to case, a COM port gives
// an empty device path and the port number, and a bare ? leaves every default.
TEST(SourceUriTest, SerialOptionsLeftOutTakeTheCommsSetupDefaults) {
  struct Case {
    std::string uri;
    SerialSourceUri expected;
  };
  // The defaults are COM1, 9600 baud, no parity, one stop bit, 800 ms activity time and 40 kB of
  // buffer.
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
    EXPECT_EQ(ParseSourceUri(c.uri), SourceAddress(c.expected));
  }
}

TEST(SourceUriTest, NetworkSourcesListenWithTheNetworkDefaultsUnlessTold) {
  struct Case {
    std::string uri;
    NetworkSettings expected;
  };
  const NetworkProtocol raw = NetworkProtocol::Raw;
  const NetworkProtocol lpd = NetworkProtocol::Lpd;
  // Unless told otherwise, socket: listens on 9100 and lpd: on 515, with a buffer of 40960, 5000
  // ms of activity time, no client ranges and at most 16 connections. IPv6 brackets are removed, a
  // trailing slash gives an empty queue, and the queue keeps its case.
  const Case cases[] = {
      {"socket://0.0.0.0:9100", {raw, "0.0.0.0", 9100, "", 40960, 5000, {}, 16}},
      {"socket://127.0.0.1", {raw, "127.0.0.1", 9100, "", 40960, 5000, {}, 16}},
      {"SOCKET://[::1]:9101/", {raw, "::1", 9101, "", 40960, 5000, {}, 16}},
      {"lpd://0.0.0.0:515/scope", {lpd, "0.0.0.0", 515, "scope", 40960, 5000, {}, 16}},
      {"lpd://0.0.0.0", {lpd, "0.0.0.0", 515, "", 40960, 5000, {}, 16}},
      {"lpd://0.0.0.0:5515/Scope?buffer=400+activity=100&clients=192.0.2.7,10.1.2.3/8+max=2",
       {lpd, "0.0.0.0", 5515, "Scope", 400, 100, {{0xC0000207, 32}, {0x0A000000, 8}}, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(ParseSourceUri(c.uri), SourceAddress(c.expected));
  }
}

// As the status line and the service's lines name it: with its port, without its options.
TEST(SourceUriTest, ANetworkSourceIsNamedByItsAddressPortAndQueue) {
  // The name always carries the port, filling in the scheme's default, and drops the options and
  // any trailing slash.
  const std::pair<std::string, std::string> cases[] = {
      {"socket://0.0.0.0", "socket://0.0.0.0:9100"},
      {"lpd://[::]:5515/scope?max=2", "lpd://[::]:5515/scope"},
      {"lpd://10.0.0.1/", "lpd://10.0.0.1:515"},
  };
  for (const auto& [uri, name] : cases) {
    EXPECT_EQ(NetworkSourceName(std::get<NetworkSettings>(ParseSourceUri(uri))), name);
  }
}

TEST(SourceUriTest, AnythingNotUnderstoodIsRefusedNamingTheSourceAndTheFault) {
  struct Case {
    std::string uri;
    std::string problem;
  };
  // The message always has the form Source "uri" is not understood: followed by the problem, and
  // the problem quotes the value at fault as it was written.
  const Case cases[] = {
      {"/dev/ttyUSB0", "it has no scheme, such as serial:"},
      {":/dev/ttyUSB0", "it has no scheme, such as serial:"},
      {"ipp://0.0.0.0:631", "its scheme \"ipp\" is not served; serial:, socket: and lpd: are"},
      {"socket:0.0.0.0:9100", "its address must start with //, as in socket://0.0.0.0"},
      {"socket://:9100", "it names no address to listen on, such as 0.0.0.0"},
      {"socket://0.0.0.0:0", "port \"0\" is not a port from 1 to 65535"},
      {"socket://0.0.0.0:65536", "port \"65536\" is not a port from 1 to 65535"},
      {"socket://0.0.0.0:$10", "port \"$10\" is not a port from 1 to 65535"},
      {"socket://[::1", "its [ has no ]"},
      {"socket://0.0.0.0:9100/scope", "socket: takes no queue; lpd: does"},
      {"lpd://0.0.0.0:515/SCOPE?clients=2",
       "clients \"2\" is neither an IPv4 address nor a range such as 192.0.2.0/24"},
      {"lpd://0.0.0.0?clients=192.0.2.0/33",
       "clients \"192.0.2.0/33\" is neither an IPv4 address nor a range such as 192.0.2.0/24"},
      {"lpd://0.0.0.0?clients=192.0.2.1,",
       "clients \"\" is neither an IPv4 address nor a range such as 192.0.2.0/24"},
      {"socket://0.0.0.0?max=0", "max \"0\" is not a number of connections from 1 to 1024"},
      {"socket://0.0.0.0?buffer=0", "buffer \"0\" is not a size in kB from 1 to 4194303"},
      {"socket://0.0.0.0?baud=9600",
       "unknown option \"baud\"; network sources take buffer, activity, clients and max"},
      {"socket://0.0.0.0?max=2+max=3", "option \"max\" is given twice"},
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
  // Splitting only lowercases the scheme and cuts the options apart in the order given, whatever
  // the separator; it keeps the // and the queue's case and checks no values, so clients=2 passes
  // here although lpd: parsing refuses it.
  const SourceUri parts = SplitSourceUri("LPD://0.0.0.0:515/SCOPE?buffer=400+clients=2&max=9");
  EXPECT_EQ(parts.Scheme, "lpd");
  EXPECT_EQ(parts.Address, "//0.0.0.0:515/SCOPE");
  using Options = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(parts.Options, (Options{{"buffer", "400"}, {"clients", "2"}, {"max", "9"}}));
}

}  // namespace
}  // namespace kavrel::testing
