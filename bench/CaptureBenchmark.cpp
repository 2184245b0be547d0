// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures the capture path (QSerialPort line, 40 ms poll, receive engine) against the
// virtual scope on a pseudo-terminal, and prints the figures.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "capture/CaptureEngine.h"
#include "platform/serial/QtSerialLine.h"
#include "platform/timing/QtPollTimer.h"
#include "platform/timing/SteadyClock.h"
#include "ports/CaptureView.h"
#include "ports/TransferSink.h"

namespace kavrel {
namespace {

using Clock = std::chrono::steady_clock;

std::chrono::nanoseconds Monotonic() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
}

// Notes when each transfer completes and keeps its bytes.
class CompletionSink final : public TransferSink {
 public:
  std::string Deliver(std::span<const std::uint8_t> transfer) override {
    completedAt.push_back(Monotonic());
    received.assign(transfer.begin(), transfer.end());
    return {};
  }
  std::vector<std::chrono::nanoseconds> completedAt;
  std::vector<std::uint8_t> received;
};

class SilentView final : public CaptureView {
 public:
  void ShowStatus(const std::string&) override {}
  void SetProgress(int) override {}
  void SetReceiving(bool) override {}
};

// Notes when the poll last read bytes.
class TimedLine final : public SerialLine {
 public:
  bool Open(const std::string& path) override { return line_.Open(path); }
  void Configure(const LineParameters& parameters) override { line_.Configure(parameters); }
  std::uint32_t BytesWaiting() override { return line_.BytesWaiting(); }
  bool Read(std::span<std::uint8_t> destination) override {
    lastRead = Monotonic();
    return line_.Read(destination);
  }
  bool HasFailed() const override { return line_.HasFailed(); }
  void PurgeInput() override { line_.PurgeInput(); }
  void Close() override { line_.Close(); }
  std::chrono::nanoseconds lastRead{0};

 private:
  QtSerialLine line_;
};

class Bench {
 public:
  Bench() : engine_(line_, clock_, view_, timer_, sink_) {}

  void Open(std::int32_t baud, std::int32_t bufferKB) {
    engine_.OpenCommPort(CommSettings{1, baud, 0, 0, 800, bufferKB}, scope_.DevicePath());
  }
  void RunFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // A benchmark never hangs: a transfer that does not complete in time ends the run.
  void RunUntilCompleted(std::size_t count) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (sink_.completedAt.size() < count) {
      if (Clock::now() > deadline) {
        std::fprintf(stderr, "a transfer did not complete within 60 s\n");
        std::exit(1);
      }
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);  // the poll tick wakes it
    }
  }
  SendResult Send(const std::vector<std::uint8_t>& bytes, std::uint32_t baud) {
    SendResult result;
    std::thread sender([&] {
      result = PacedSender({.baud = baud}).Send(scope_.MasterFd(), std::as_bytes(std::span(bytes)));
    });
    RunUntilCompleted(sink_.completedAt.size() + 1);
    sender.join();
    return result;
  }
  CompletionSink& Completions() { return sink_; }
  TimedLine& Line() { return line_; }

 private:
  PseudoTerminal scope_;
  TimedLine line_;
  SteadyClock clock_;
  QtPollTimer timer_{[this] { engine_.PollPort(); }};
  SilentView view_;
  CompletionSink sink_;
  CaptureEngine engine_;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Percent of one core used over ten seconds of the event loop, after the set-up given.
double IdleCpuPercent() {
  const double before = CpuSeconds();
  const auto start = Clock::now();
  QEventLoop loop;
  QTimer::singleShot(std::chrono::seconds(10), &loop, &QEventLoop::quit);
  loop.exec();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return 100.0 * (CpuSeconds() - before) / wall;
}

void IdleCpu() {
  double bareTimer = 0;
  {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(40);
    bareTimer = IdleCpuPercent();
  }
  Bench bench;
  bench.Open(9600, 40);
  std::printf(
      "idle listening for 10 s: %.3f%% of one core (goal: under 0.2%%); "
      "an empty 40 ms Qt timer alone: %.3f%%\n",
      IdleCpuPercent(), bareTimer);
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index =
      static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[index];
}

void CompletionDelay() {
  constexpr int kTransfers = 20;
  Bench bench;
  bench.Open(115200, 40);
  std::vector<double> fromLastByte;
  std::vector<double> fromLastRead;
  const std::vector<std::uint8_t> hardcopy(4000, 0xA5);
  for (int i = 0; i < kTransfers; ++i) {
    const SendResult sent = bench.Send(hardcopy, 115200);
    const auto completed = bench.Completions().completedAt.back();
    fromLastByte.push_back(
        std::chrono::duration<double, std::milli>(completed - sent.lastByteWritten).count());
    fromLastRead.push_back(
        std::chrono::duration<double, std::milli>(completed - bench.Line().lastRead).count());
    bench.RunFor(std::chrono::milliseconds(100 + 37 * i % 200));
  }
  std::printf("completion delay over %d transfers, activity time 800 ms (goal: p99 under 845 ms)\n",
              kTransfers);
  std::printf("  from the last byte sent:  p50 %.1f ms, p99 %.1f ms, max %.1f ms\n",
              Percentile(fromLastByte, 0.5), Percentile(fromLastByte, 0.99),
              Percentile(fromLastByte, 1.0));
  std::printf("  from the tick that read it: p50 %.1f ms, p99 %.1f ms, max %.1f ms\n",
              Percentile(fromLastRead, 0.5), Percentile(fromLastRead, 0.99),
              Percentile(fromLastRead, 1.0));
}

void LargeTransfer() {
  constexpr std::size_t kSize = 1 << 20;
  Bench bench;
  bench.Open(921600, 1100);
  std::vector<std::uint8_t> hardcopy(kSize);
  for (std::size_t i = 0; i < kSize; ++i)
    hardcopy[i] = static_cast<std::uint8_t>(i * 31 + i / 4093);
  const auto start = Clock::now();
  bench.Send(hardcopy, 921600);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto& received = bench.Completions().received;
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
  QCoreApplication application(argc, argv);
  kavrel::IdleCpu();
  kavrel::CompletionDelay();
  kavrel::LargeTransfer();
  return 0;
}
