// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures the capture path (QSerialPort line, arrival reports, tick and completion deadline,
// serial source, hand-over to the pipeline) against the virtual scope on a pseudo-terminal, side by
// side with the loop users write themselves, and prints the figures.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "pipeline/Pipeline.h"
#include "platform/parts/PlatformParts.h"
#include "ports/CaptureView.h"
#include "ports/FileWriter.h"

namespace kavrel {
namespace {

using namespace std::chrono_literals;
using Monotonic = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kActivityTime = 800ms;
constexpr std::chrono::seconds kIdleTime = 60s;
constexpr int kTransfers = 50;
constexpr std::uint32_t kTransferBaud = 115200;
// A benchmark never hangs: a transfer that does not complete in time ends the run.
constexpr std::chrono::seconds kTransferLimit = 60s;

void GiveUpUnless(bool completed) {
  if (completed) return;
  std::fprintf(stderr, "a transfer did not complete within %lld s\n",
               static_cast<long long>(kTransferLimit.count()));
  std::exit(1);
}

// Notes when each transfer completes: the moment the receiving state ends.
class CompletionView final : public CaptureView {
 public:
  void ShowStatus(const std::string&) override {}
  void ShowStatusWithReason(const std::string&, const std::string&) override {}
  void SetProgress(int) override {}
  void SetReceiving(bool on) override {
    if (!on) completedAt.push_back(Monotonic::now());
  }
  std::vector<Monotonic::time_point> completedAt;
};

// Keeps the last file delivered, in memory.
class KeptFile final : public FileWriter {
 public:
  std::error_code WriteWhole(const std::string&, std::span<const std::uint8_t> bytes) override {
    kept.assign(bytes.begin(), bytes.end());
    return {};
  }
  std::vector<std::uint8_t> kept;
};

// A listener on one end of the line: the program's capture path, or the reference loop.
class Receiver {
 public:
  virtual ~Receiver() = default;
  virtual void RunFor(std::chrono::milliseconds duration) = 0;
  // False when the limit passed first.
  virtual bool RunUntilCompleted(std::size_t count) = 0;
  virtual const std::vector<Monotonic::time_point>& CompletedAt() const = 0;
};

class ProgramReceiver final : public Receiver {
 public:
  ProgramReceiver(const std::string& device, std::int32_t baud, std::int32_t bufferKB) {
    const auto activity = static_cast<std::int32_t>(kActivityTime.count());
    pipeline_.Source().OpenCommPort(
        CommSettings{1, baud, Parity::None, StopBits::One, activity, bufferKB}, device);
  }
  ~ProgramReceiver() override { pipeline_.Source().EndCapture(std::nullopt); }
  ProgramReceiver(const ProgramReceiver&) = delete;
  ProgramReceiver& operator=(const ProgramReceiver&) = delete;
  void RunFor(std::chrono::milliseconds duration) override {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
  }
  bool RunUntilCompleted(std::size_t count) override {
    const auto limit = Monotonic::now() + kTransferLimit;
    while (view_.completedAt.size() < count) {
      if (Monotonic::now() > limit) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
  }
  const std::vector<Monotonic::time_point>& CompletedAt() const override {
    return view_.completedAt;
  }
  // The last hardcopy delivered, once its delivery has ended.
  const std::vector<std::uint8_t>& Received() {
    pipeline_.Source().EndCapture(std::nullopt);
    parts_.Jobs.Finish();
    return file_.kept;
  }

 private:
  PipelineParts Parts() {
    PipelineParts parts = parts_.Parts();
    parts.Files = file_;
    return parts;
  }

  const DeliveryChoice choice_;
  const CompiledStamp stamp_;
  CompletionView view_;
  KeptFile file_;
  PlatformParts parts_{"Kavrel32 benchmark"};
  Pipeline pipeline_{Parts(), choice_, stamp_, view_};
};

// The loop users write themselves: read whatever has arrived every 100 ms, and end a
// transfer at the first read that finds nothing more than the activity time after the last
// read that found bytes.
class ReferenceLoop final : public Receiver {
 public:
  explicit ReferenceLoop(const std::string& device)
      : fd_(::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ < 0) {
      std::perror("reference loop: open");
      std::exit(1);
    }
  }
  ~ReferenceLoop() override { ::close(fd_); }
  ReferenceLoop(const ReferenceLoop&) = delete;
  ReferenceLoop& operator=(const ReferenceLoop&) = delete;

  void RunFor(std::chrono::milliseconds duration) override {
    const auto end = Monotonic::now() + duration;
    while (Monotonic::now() < end) Step();
  }
  bool RunUntilCompleted(std::size_t count) override {
    const auto limit = Monotonic::now() + kTransferLimit;
    while (completedAt_.size() < count) {
      if (Monotonic::now() > limit) return false;
      Step();
    }
    return true;
  }
  const std::vector<Monotonic::time_point>& CompletedAt() const override { return completedAt_; }

 private:
  void Step() {
    std::this_thread::sleep_for(100ms);
    char chunk[4096];
    bool found = false;
    for (ssize_t n; (n = ::read(fd_, chunk, sizeof chunk)) > 0;) {
      received_ += static_cast<std::size_t>(n);
      found = true;
    }
    const auto now = Monotonic::now();
    if (found) {
      lastFound_ = now;
    } else if (received_ > 0 && now - lastFound_ > kActivityTime) {
      completedAt_.push_back(now);
      received_ = 0;
    }
  }

  int fd_;
  std::size_t received_ = 0;
  Monotonic::time_point lastFound_;
  std::vector<Monotonic::time_point> completedAt_;
};

struct Usage {
  double cpuSeconds = 0;
  long wakeUps = 0;  // voluntary context switches: each sleep that ended
};

Usage ProcessUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw};
}

void PrintIdle(const char* name, Receiver& receiver) {
  const Usage before = ProcessUsage();
  const auto start = Monotonic::now();
  receiver.RunFor(kIdleTime);
  const Usage after = ProcessUsage();
  const double wall = std::chrono::duration<double>(Monotonic::now() - start).count();
  std::printf("  %-22s %.4f%% of one core, wake-ups: %ld\n", name,
              100.0 * (after.cpuSeconds - before.cpuSeconds) / wall,
              after.wakeUps - before.wakeUps);
}

void IdleCpu() {
  std::printf("idle listening for %lld s (goal: under 0.02%% of one core, no timer wake-ups)\n",
              static_cast<long long>(kIdleTime.count()));
  PseudoTerminal scope;
  {
    ProgramReceiver program(scope.DevicePath(), 9600, 40);
    PrintIdle("Kavrel32:", program);
  }
  ReferenceLoop reference(scope.DevicePath());
  PrintIdle("100 ms reference loop:", reference);
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index =
      static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[index];
}

// Sends one transfer after the given pause and returns the time from its last byte to its
// completion, in ms.
double DelayOfOneTransfer(const PseudoTerminal& scope, Receiver& receiver,
                          std::chrono::milliseconds pause) {
  const std::vector<std::uint8_t> hardcopy(4000, 0xA5);
  SendResult sent;
  std::thread sender([&] {
    std::this_thread::sleep_for(pause);
    sent = PacedSender({.baud = kTransferBaud})
               .Send(scope.MasterFd(), std::as_bytes(std::span(hardcopy)));
  });
  GiveUpUnless(receiver.RunUntilCompleted(receiver.CompletedAt().size() + 1));
  sender.join();
  const auto lastByte =
      Monotonic::time_point(std::chrono::duration_cast<Monotonic::duration>(sent.lastByteWritten));
  return std::chrono::duration<double, std::milli>(receiver.CompletedAt().back() - lastByte)
      .count();
}

void PrintDelays(const char* name, const PseudoTerminal& scope, Receiver& receiver) {
  std::vector<double> delays;
  delays.reserve(kTransfers);
  for (int i = 0; i < kTransfers; ++i) {
    // Pauses of 0 to 98 ms put the last byte at every phase of a periodic reader.
    delays.push_back(DelayOfOneTransfer(scope, receiver, std::chrono::milliseconds(i * 37 % 99)));
  }
  std::printf("  %-22s p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", name, Percentile(delays, 0.5),
              Percentile(delays, 0.99), Percentile(delays, 1.0));
}

void CompletionDelay() {
  std::printf(
      "last byte to completion over %d transfers at %u baud, activity time %lld ms "
      "(goal: p99 between 800 and 810 ms)\n",
      kTransfers, kTransferBaud, static_cast<long long>(kActivityTime.count()));
  {
    PseudoTerminal scope;
    ProgramReceiver program(scope.DevicePath(), static_cast<std::int32_t>(kTransferBaud), 40);
    PrintDelays("Kavrel32:", scope, program);
  }
  PseudoTerminal scope;
  ReferenceLoop reference(scope.DevicePath());
  PrintDelays("100 ms reference loop:", scope, reference);
}

void LargeTransfer() {
  constexpr std::size_t kSize = 1 << 20;
  PseudoTerminal scope;
  ProgramReceiver program(scope.DevicePath(), 921600, 1100);
  std::vector<std::uint8_t> hardcopy(kSize);
  for (std::size_t i = 0; i < kSize; ++i)
    hardcopy[i] = static_cast<std::uint8_t>(i * 31 + i / 4093);
  // Delivered as received, it is checked as the file written.
  hardcopy[0] = 'B';
  hardcopy[1] = 'M';
  const auto start = Monotonic::now();
  std::thread sender([&] {
    PacedSender({.baud = 921600}).Send(scope.MasterFd(), std::as_bytes(std::span(hardcopy)));
  });
  GiveUpUnless(program.RunUntilCompleted(1));
  sender.join();
  const double seconds = std::chrono::duration<double>(Monotonic::now() - start).count();
  const std::vector<std::uint8_t>& received = program.Received();
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::min(received.size(), kSize); ++i)
    differing += received[i] != hardcopy[i];
  const std::size_t lost = kSize > received.size() ? kSize - received.size() : 0;
  std::printf(
      "1 MiB at 921600 baud into a 1100 kB buffer: %zu of %zu bytes received, %zu lost, "
      "%zu differing, %.2f s to completion (goal: zero lost)\n",
      received.size(), kSize, lost, differing, seconds);
}

}  // namespace
}  // namespace kavrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);  // the pipeline's painter
  kavrel::IdleCpu();
  kavrel::CompletionDelay();
  kavrel::LargeTransfer();
  return 0;
}
