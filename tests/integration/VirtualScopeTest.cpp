// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "LineFraming.h"
#include "OpenDescriptor.h"
#include "PacedSender.h"
#include "PacingClock.h"
#include "PseudoTerminal.h"
#include "SerialDevice.h"

// This process's environment, passed on unchanged to each spawned virtual-scope.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using Seconds = std::chrono::duration<double>;

// As a wanted size, it makes Receive stop only when the line ends or time runs out.
constexpr std::size_t kUntilLineEnds = std::numeric_limits<std::size_t>::max();

// Raw CLOCK_MONOTONIC time in nanoseconds, compared against the nanosecond stamp of
// virtual-scope's "sent" line.
nanoseconds MonotonicNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::chrono::seconds(now.tv_sec) + nanoseconds(now.tv_nsec);
}

// Every byte value, shifted by one per block so a repeated or lost block shows.
std::vector<std::byte> EveryByteValue(std::size_t size) {
  std::vector<std::byte> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    // The block number i / 256 is added to each value, so byte 256 is 1 and byte 511 is 0. A
    // repeated or dropped 256-byte block shifts the values and fails the comparison.
    bytes[i] = std::byte{static_cast<unsigned char>(i + i / 256)};
  }
  return bytes;
}

// Reads the whole file as bytes; a file that can't be opened gives an empty vector.
std::vector<std::byte> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::byte> bytes(chars.size());
  std::transform(chars.begin(), chars.end(), bytes.begin(),
                 [](char c) { return static_cast<std::byte>(c); });
  return bytes;
}

std::filesystem::path SamplePath(const char* name) {
  return std::filesystem::path(KAVREL_SOURCE_DIR) / "tools/virtual-scope/samples" / name;
}

// A second open of the slave, like the program under test would make. It deliberately
// leaves the terminal attributes alone: raw mode must already come from PseudoTerminal.
kavrel::UniqueFileDescriptor OpenReader(const std::string& devicePath) {
  return OpenDescriptor(devicePath, O_RDWR | O_NOCTTY | O_NONBLOCK);
}

// What one Receive got: the bytes, the monotonic time of the last read that brought any, and
// whether the line ended.
struct Reception {
  std::vector<std::byte> bytes;
  nanoseconds lastArrival{0};
  bool lineEnded = false;
};

// Collects bytes until wanted arrive, the line ends or timeout passes, whichever comes first.
Reception Receive(int fd, std::size_t wanted, milliseconds timeout) {
  Reception reception;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::array<std::byte, 4096> buffer{};
  while (!reception.lineEnded && reception.bytes.size() < wanted &&
         std::chrono::steady_clock::now() < deadline) {
    // poll waits at most 20 ms for data and its result is ignored; the non-blocking read that
    // follows simply fails with EAGAIN when nothing came.
    pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
    ::poll(&watched, 1, 20);
    // Never reads past wanted, so a caller asking for n bytes gets at most n.
    const std::size_t room = std::min(buffer.size(), wanted - reception.bytes.size());
    const ssize_t result = ::read(fd, buffer.data(), room);
    if (result > 0) {
      reception.lastArrival = MonotonicNow();
      reception.bytes.insert(reception.bytes.end(), buffer.begin(), buffer.begin() + result);
    } else if (result == 0 || errno == EIO) {
      reception.lineEnded = true;
    }
  }
  return reception;
}

// Runs Receive on its own thread, so a sender in the test thread can fill the line meanwhile.
std::future<Reception> ReceiveInBackground(int fd, std::size_t wanted, milliseconds timeout) {
  return std::async(std::launch::async, Receive, fd, wanted, timeout);
}

// Eight data bits with no parity and one stop bit unless told otherwise.
LineFraming Framing(std::uint32_t baud, Parity parity = Parity::None,
                    StopBits stopBits = StopBits::One) {
  return LineFraming{.baud = baud, .parity = parity, .stopBits = stopBits};
}

TEST(LineFramingTest, CountsStartParityAndStopBits) {
  struct Case {
    LineFraming framing;
    unsigned bitsPerByte;
    double bytesPerSecond;
  };
  // Bits per byte are 1 start, 8 data, 1 for any parity, and 1 or 2 stop. For 9600 8E2 that is 12
  // bits, so 9600 / 12 = 800 bytes a second.
  const std::array cases{
      Case{Framing(9600), 10, 960.0},
      Case{Framing(9600, Parity::Even, StopBits::Two), 12, 800.0},
      Case{Framing(600, Parity::Odd), 11, 600.0 / 11.0},
      Case{Framing(115200, Parity::None, StopBits::Two), 11, 115200.0 / 11.0},
      Case{Framing(921600), 10, 92160.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.framing.baud << " baud, " << c.bitsPerByte << " bits");
    EXPECT_EQ(c.framing.BitsPerByte(), c.bitsPerByte);
    EXPECT_DOUBLE_EQ(c.framing.BytesPerSecond(), c.bytesPerSecond);
  }
}

TEST(PseudoTerminalTest, CarriesEveryByteValueUnchanged) {
  // Control characters a cooked terminal would echo, translate or act on are the point.
  const std::vector<std::byte> payload = EveryByteValue(3000);
  const PacedSender sender(Framing(921600));
  // Covers both orders, so data sent before the reader opens must still be waiting for it.
  for (const bool readerOpensFirst : {true, false}) {
    SCOPED_TRACE(readerOpensFirst ? "reader opens before sending" : "reader opens after sending");
    PseudoTerminal pty;
    std::optional<kavrel::UniqueFileDescriptor> reader;
    if (readerOpensFirst) {
      reader = OpenReader(pty.DevicePath());
    }
    // An empty future when the reader opens later; it is replaced once the reader exists.
    auto received = readerOpensFirst ? ReceiveInBackground(reader->Get(), payload.size(), 5s)
                                     : std::future<Reception>();
    ASSERT_EQ(sender.Send(pty.MasterFd(), payload).outcome, SendOutcome::Completed);
    if (!readerOpensFirst) {
      reader = OpenReader(pty.DevicePath());
      received = ReceiveInBackground(reader->Get(), payload.size(), 5s);
    }
    EXPECT_EQ(received.get().bytes, payload);
  }
}

TEST(PseudoTerminalTest, LinkNamesTheDeviceUntilDestroyed) {
  // The process id in the name keeps parallel runs from sharing a link.
  const auto link = std::filesystem::temp_directory_path() /
                    ("virtual-scope-test-link-" + std::to_string(::getpid()));
  {
    PseudoTerminal pty;
    pty.LinkAs(link);
    EXPECT_EQ(std::filesystem::read_symlink(link), pty.DevicePath());
  }
  // symlink_status also finds a dangling link, which exists() would miss.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(PseudoTerminalTest, HangingUpLetsAnOpenReaderTakeWhatWasSentFirst) {
  // Sent at once, and the reader comes for it only after the line is being closed: hanging up
  // straight away would throw it all away.
  const std::vector<std::byte> payload = EveryByteValue(2000);
  PseudoTerminal pty;
  const kavrel::UniqueFileDescriptor reader = OpenReader(pty.DevicePath());
  // All 2000 bytes go in one write, before the reader takes any.
  ASSERT_EQ(::write(pty.MasterFd(), payload.data(), payload.size()),
            static_cast<ssize_t>(payload.size()));
  // The reader waits 100 ms, so CloseLine starts while the bytes are still unread.
  auto received = std::async(std::launch::async, [&reader] {
    std::this_thread::sleep_for(100ms);
    return Receive(reader.Get(), kUntilLineEnds, 5s);
  });

  pty.CloseLine();
  const Reception reception = received.get();

  EXPECT_EQ(reception.bytes, payload);
  EXPECT_TRUE(reception.lineEnded);
}

// Time passes only when the sender sleeps, so the schedule shows without a wall clock. A stop
// at stopAt arrives, as a real one would, while the sender sleeps past it.
class FakePacingClock final : public PacingClock {
 public:
  nanoseconds Now() override { return now; }
  // Jumps straight to the deadline, so a sleep costs no real time. A deadline past stopAt stops at
  // stopAt instead, requests the stop, and returns false as the interrupted sleep.
  bool SleepUntil(nanoseconds deadline, const std::stop_token& stop) override {
    if (stopAt && deadline > *stopAt) {
      // max keeps the fake time from going backwards.
      now = std::max(now, *stopAt);
      stopper.request_stop();
    } else {
      now = std::max(now, deadline);
    }
    return !stop.stop_requested();
  }
  // The send's timestamps are measured from this starting value.
  nanoseconds now{1s};
  // Empty means no stop ever arrives.
  std::optional<nanoseconds> stopAt;
  std::stop_source stopper;
};

TEST(PacedSenderTest, TakesAsLongAsTheLineWould) {
  struct Case {
    const char* name;
    LineFraming framing;
    std::size_t bytes;
    std::size_t burstBytes;
    milliseconds pause;
    Seconds expected;
  };
  // At 19200 8N1, 1920 bytes a second make 1000 bytes last 0.5208 s. At 9600 8E2, 800 a second
  // make 300 bytes last 0.375 s. At 921600 8N1, 92160 a second make 46080 bytes last 0.5 s. Four
  // bursts of 250 bytes have three 100 ms pauses between them, adding 0.3 s.
  const std::array cases{
      Case{"19200 8N1", Framing(19200), 1000, 0, 0ms, Seconds(1000 / 1920.0)},
      Case{"9600 8E2", Framing(9600, Parity::Even, StopBits::Two), 300, 0, 0ms, Seconds(0.375)},
      Case{"921600 8N1", Framing(921600), 46080, 0, 0ms, Seconds(0.5)},
      Case{"19200 8N1, 4 bursts", Framing(19200), 1000, 250, 100ms, Seconds(1000 / 1920.0 + 0.3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal pty;
    const kavrel::UniqueFileDescriptor reader = OpenReader(pty.DevicePath());
    auto received = ReceiveInBackground(reader.Get(), c.bytes, 5s);
    FakePacingClock clock;
    const nanoseconds start = clock.now;
    const PacedSender sender(c.framing, BurstPattern{.bytes = c.burstBytes, .pause = c.pause},
                             std::nullopt, clock);
    const std::vector<std::byte> payload = EveryByteValue(c.bytes);

    const SendResult result = sender.Send(pty.MasterFd(), payload);

    EXPECT_EQ(result.outcome, SendOutcome::Completed);
    EXPECT_EQ(received.get().bytes, payload);
    // On the fake clock, timing is exact up to rounding, so 1e-6 s is tolerance enough.
    EXPECT_NEAR(Seconds(result.lastByteWritten - start).count(), c.expected.count(), 1e-6);
  }
}

TEST(PacedSenderTest, CutEndsTheTransferAndClosingTheLineEndsTheReader) {
  PseudoTerminal pty;
  const kavrel::UniqueFileDescriptor reader = OpenReader(pty.DevicePath());
  auto received = ReceiveInBackground(reader.Get(), kUntilLineEnds, 5s);
  const std::vector<std::byte> payload = EveryByteValue(2000);
  // Cuts the transfer after 500 of the 2000 bytes.
  const PacedSender sender(Framing(115200), {}, 500);

  const SendResult result = sender.Send(pty.MasterFd(), payload);
  // Closing the line is what ends the reader's wait; the cut by itself doesn't.
  pty.CloseLine();
  const Reception reception = received.get();

  EXPECT_EQ(result.outcome, SendOutcome::Cut);
  EXPECT_EQ(result.bytesWritten, 500U);
  EXPECT_EQ(reception.bytes, std::vector(payload.begin(), payload.begin() + 500));
  EXPECT_TRUE(reception.lineEnded);
}

TEST(PacedSenderTest, StopRequestEndsTheTransfer) {
  struct Case {
    const char* name;
    std::size_t burstBytes;
    milliseconds pause;
    std::size_t bytesBeforeStop;
  };
  // Ten seconds' worth at 960 bytes a second, stopped 200 ms in: once streaming, when 192
  // bytes are due, and once inside the pause after the first burst.
  const std::array cases{Case{"streaming", 0, 0ms, 192}, Case{"pausing", 10, 10s, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal pty;
    FakePacingClock clock;
    // The stop comes 200 ms after the fake clock's start.
    clock.stopAt = clock.now + 200ms;
    const PacedSender sender(Framing(9600), BurstPattern{.bytes = c.burstBytes, .pause = c.pause},
                             std::nullopt, clock);
    // 9600 bytes at 960 a second would take ten seconds.
    const std::vector<std::byte> payload = EveryByteValue(9600);

    const SendResult result = sender.Send(pty.MasterFd(), payload, clock.stopper.get_token());

    EXPECT_EQ(result.outcome, SendOutcome::Stopped);
    EXPECT_EQ(result.bytesWritten, c.bytesBeforeStop);
  }
}

TEST(PacedSenderTest, WaitsWhileNobodyReadsInsteadOfFailing) {
  // Far more than the terminal buffers, so the writes must meet EAGAIN and retry.
  PseudoTerminal pty;
  const std::vector<std::byte> payload = EveryByteValue(200'000);
  // 4,000,000 baud is 400,000 bytes a second, so the pacing itself hardly delays the send.
  const PacedSender sender(Framing(4'000'000));
  auto sent = std::async(std::launch::async, [&] { return sender.Send(pty.MasterFd(), payload); });
  // No reader is open for 300 ms, so the writes fill the terminal's buffer and must wait.
  std::this_thread::sleep_for(300ms);
  const kavrel::UniqueFileDescriptor reader = OpenReader(pty.DevicePath());

  const Reception reception = Receive(reader.Get(), payload.size(), 10s);

  // Completed, not an error, even though writes met a full buffer.
  EXPECT_EQ(sent.get().outcome, SendOutcome::Completed);
  EXPECT_EQ(reception.bytes, payload);
}

TEST(SerialDeviceTest, ConfiguresRawLineWithFraming) {
  struct Case {
    LineFraming framing;
    std::optional<speed_t> speed;
  };
  // 250000 has no Bnnn constant; it must not undo the framing set beside it.
  const std::array cases{
      Case{Framing(19200), B19200},
      Case{Framing(9600, Parity::Even, StopBits::Two), B9600},
      Case{Framing(600, Parity::Odd), B600},
      Case{Framing(250000, Parity::Odd, StopBits::Two), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.framing.baud << " baud");
    const PseudoTerminal pty;
    const SerialDevice device(pty.DevicePath(), c.framing);
    termios attributes{};
    ASSERT_EQ(::tcgetattr(device.Fd(), &attributes), 0);
    // True when any of the given bits is set in c_cflag.
    const auto cflag = [&attributes](tcflag_t bits) { return (attributes.c_cflag & bits) != 0; };

    // A pseudo-terminal always forces CS8 and clears PARENB itself, so only PARODD shows
    // the parity here.
    EXPECT_EQ(cflag(PARODD), c.framing.parity == Parity::Odd);
    EXPECT_EQ(cflag(CSTOPB), c.framing.stopBits == StopBits::Two);
    // CLOCAL ignores modem control lines and CREAD enables the receiver; both are needed to read
    // from the port.
    EXPECT_TRUE(cflag(CLOCAL) && cflag(CREAD));
    // No hardware flow control.
    EXPECT_FALSE(cflag(CRTSCTS));
    // No software flow control and no CR-to-NL translation, so every byte passes through
    // unchanged.
    EXPECT_EQ(attributes.c_iflag & static_cast<tcflag_t>(IXON | IXOFF | ICRNL), 0U);
    // Non-canonical input with no echo and no signal characters, so bytes arrive as they come.
    EXPECT_EQ(attributes.c_lflag & static_cast<tcflag_t>(ICANON | ECHO | ISIG), 0U);
    if (c.speed) {
      EXPECT_EQ(::cfgetospeed(&attributes), *c.speed);
    }
  }
}

// virtual-scope run as a child process, its standard input and output on pipes.
class VirtualScopeProcess {
 public:
  // Starts the tool with the arguments after its own path, its stdin and stdout on pipes; it
  // throws std::system_error if the pipes or the spawn fail.
  explicit VirtualScopeProcess(const std::vector<std::string>& arguments) {
    std::array<int, 2> input{};
    std::array<int, 2> output{};
    // O_CLOEXEC keeps the parent's pipe ends out of the child; the dup2 copies onto stdin and
    // stdout don't carry the flag.
    if (::pipe2(input.data(), O_CLOEXEC) != 0 || ::pipe2(output.data(), O_CLOEXEC) != 0) {
      throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    // The child's pipe ends close in the parent when the constructor returns, so the output pipe
    // reports end of file once the child is gone.
    const kavrel::UniqueFileDescriptor childInput(input[0]);
    stdin_ = kavrel::UniqueFileDescriptor(input[1]);
    stdout_ = kavrel::UniqueFileDescriptor(output[0]);
    const kavrel::UniqueFileDescriptor childOutput(output[1]);

    std::vector<std::string> argv{VIRTUAL_SCOPE_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers;
    argvPointers.reserve(argv.size() + 1);
    // The pointers point into argv's strings, which outlive the posix_spawn call.
    for (std::string& argument : argv) {
      argvPointers.push_back(argument.data());
    }
    argvPointers.push_back(nullptr);
    posix_spawn_file_actions_t actions{};
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, childInput.Get(), STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, childOutput.Get(), STDOUT_FILENO);
    const int error =
        ::posix_spawn(&pid_, VIRTUAL_SCOPE_PATH, &actions, nullptr, argvPointers.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
      throw std::system_error(error, std::generic_category(), "posix_spawn");
    }
  }

  VirtualScopeProcess(const VirtualScopeProcess&) = delete;
  VirtualScopeProcess& operator=(const VirtualScopeProcess&) = delete;

  // A child whose exit was never observed is killed and reaped, so no process outlives the test.
  ~VirtualScopeProcess() {
    if (!exitCode_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Empty when no whole line arrives in time or the output ends.
  std::string ReadLine(milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      // A whole line already buffered is returned first, without its newline.
      if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      pollfd watched{.fd = stdout_.Get(), .events = POLLIN, .revents = 0};
      ::poll(&watched, 1, 20);
      std::array<char, 256> buffer{};
      // Reads only after poll reports data or hang-up, since the pipe is blocking and a read could
      // otherwise wait past the deadline.
      const ssize_t result = (watched.revents & (POLLIN | POLLHUP)) != 0
                                 ? ::read(stdout_.Get(), buffer.data(), buffer.size())
                                 : -1;
      // End of file: the output has ended, and any partial line stays in pending_.
      if (result == 0) {
        break;
      }
      if (result > 0) {
        pending_.append(buffer.data(), static_cast<std::size_t>(result));
      }
    }
    // An empty line in the output can't be told apart from no line.
    return {};
  }

  // Collects whole lines until none comes within two seconds, then adds any unterminated tail.
  std::string ReadRemainingOutput() {
    std::string all;
    for (std::string line = ReadLine(2s); !line.empty(); line = ReadLine(2s)) {
      all += line + '\n';
    }
    return all + pending_;
  }

  void CloseStandardInput() { stdin_.Close(); }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // waitpid with WNOHANG returns 0 while the child is still alive.
  bool IsRunning() const { return ::waitpid(pid_, nullptr, WNOHANG) == 0; }

  // Exit status, or -1 for death by a signal or not ending in time.
  int WaitForExit(milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    // Once the exit code is known, later calls return it at once.
    while (!exitCode_ && std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        // Death by a signal is recorded as -1.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
    return exitCode_.value_or(-1);
  }

 private:
  pid_t pid_ = -1;
  kavrel::UniqueFileDescriptor stdin_;
  kavrel::UniqueFileDescriptor stdout_;
  std::string pending_;
  std::optional<int> exitCode_;
};

// The first line of virtual-scope's output names the device as "device <path>"; any other line
// gives an empty path.
std::string DevicePathFrom(const std::string& deviceLine) {
  const std::string prefix = "device ";
  return deviceLine.starts_with(prefix) ? deviceLine.substr(prefix.size()) : std::string();
}

TEST(VirtualScopeCliTest, SendsTheSampleAndHoldsTheLineUntilInputEnds) {
  const std::string sample = SamplePath("tds-mono-640x480.bmp");
  const std::vector<std::byte> expected = ReadFileBytes(sample);
  // Its size also appears in the "sending" and "sent" lines below.
  ASSERT_EQ(expected.size(), 38462U);
  VirtualScopeProcess scope({"--baud", "921600", sample});
  const std::string device = DevicePathFrom(scope.ReadLine());
  ASSERT_FALSE(device.empty());
  const kavrel::UniqueFileDescriptor reader = OpenReader(device);

  const Reception reception = Receive(reader.Get(), expected.size(), 10s);

  EXPECT_EQ(reception.bytes, expected);
  EXPECT_EQ(scope.ReadLine(), "sending " + sample + " 38462");
  const std::string sent = scope.ReadLine();
  EXPECT_TRUE(sent.starts_with("sent " + sample + " 38462 ")) << sent;
  // The last field of the "sent" line is the monotonic time of the last byte in nanoseconds. It
  // must come no later than the reader's last arrival.
  const nanoseconds lastByte(std::stoll(sent.substr(sent.rfind(' ') + 1)));
  EXPECT_LE(lastByte, reception.lastArrival);
  std::this_thread::sleep_for(100ms);
  // The tool keeps the line open after sending, until its standard input closes.
  EXPECT_TRUE(scope.IsRunning());
  scope.CloseStandardInput();
  EXPECT_EQ(scope.WaitForExit(), 0);
}

TEST(VirtualScopeCliTest, CutClosesTheLineBeforeReportingIt) {
  const std::string sample = SamplePath("tds-colour-640x480.bmp");
  // Cuts the transfer after 1000 bytes.
  VirtualScopeProcess scope({"--baud", "115200", "--delay", "200", "--cut-after", "1000", sample});
  const std::string device = DevicePathFrom(scope.ReadLine());
  ASSERT_FALSE(device.empty());
  const kavrel::UniqueFileDescriptor reader = OpenReader(device);

  const Reception reception = Receive(reader.Get(), kUntilLineEnds, 5s);

  EXPECT_EQ(reception.bytes.size(), 1000U);
  // The reader sees the line end on its own, before the output reports the cut.
  EXPECT_TRUE(reception.lineEnded);
  EXPECT_EQ(scope.ReadRemainingOutput(),
            "sending " + sample + " 153718\ncut " + sample + " 1000\n");
  EXPECT_EQ(scope.WaitForExit(), 0);
}

TEST(VirtualScopeCliTest, SignalEndsItCleanlyAndRemovesTheLink) {
  const std::string sample = SamplePath("tds-mono-640x480.bmp");
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    const auto link = std::filesystem::temp_directory_path() /
                      ("virtual-scope-cli-link-" + std::to_string(::getpid()));
    // A 60000 delay keeps the tool waiting, so the signal arrives before any sending.
    VirtualScopeProcess scope({"--link", link.string(), "--delay", "60000", sample});
    const std::string device = DevicePathFrom(scope.ReadLine());
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(std::filesystem::read_symlink(link), device);

    scope.Signal(signal);

    // Both signals end the tool with status 0, and the link is gone afterwards.
    EXPECT_EQ(scope.WaitForExit(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
  }
}

TEST(VirtualScopeCliTest, RejectsBadArgumentsAndFilesBeforeSending) {
  const std::string sample = SamplePath("tds-mono-640x480.bmp");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  // Usage errors exit with 2, and an unreadable file or device exits with 1.
  const std::vector<Case> cases{
      {{}, 2},
      {{"--baud", "0", sample}, 2},
      {{"--parity", "mark", sample}, 2},
      {{"--stop-bits", "3", sample}, 2},
      {{"--burst", "512", sample}, 2},
      {{"--frobnicate", sample}, 2},
      {{sample, "/nonexistent/hardcopy.bmp"}, 1},
      {{"--device", "/nonexistent/ttyS0", sample}, 1},
  };
  for (const Case& c : cases) {
    std::string command;
    for (const std::string& argument : c.arguments) {
      command += argument + ' ';
    }
    SCOPED_TRACE(command);
    VirtualScopeProcess scope(c.arguments);
    EXPECT_EQ(scope.WaitForExit(), c.exitCode);
    // A rejected run prints nothing on standard output, not even the device line.
    EXPECT_EQ(scope.ReadRemainingOutput(), "");
  }
}

}  // namespace

// InitGoogleTest removes gtest's own flags from argv before the tests run.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
