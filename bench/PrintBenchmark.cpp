// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures raw print jobs through a CUPS scheduler of the benchmark's own: how long the event
// loop is held and how long until the printer has every byte; and how long the event loop is
// held while a job waits on a scheduler that does not answer.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <vector>

#include "CupsScheduler.h"
#include "EventLoopWatch.h"
#include "FakeCaptureWorld.h"
#include "PrinterListener.h"
#include "delivery/DeliveryChoice.h"
#include "pipeline/Pipeline.h"
#include "platform/parts/PlatformParts.h"

namespace kavrel {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void Summarise(const char* what, std::size_t bytes, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf(
      "raw print of %zu bytes, %s over %zu jobs: min %.1f ms, median %.1f ms, max %.1f ms\n", bytes,
      what, ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
}

std::vector<std::uint8_t> Noise(std::size_t size) {
  std::mt19937 random(7);
  std::vector<std::uint8_t> bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

// The program's pipeline with the printer as the destination.
class ToPrinter {
 public:
  ToPrinter() : pipeline_(real_.Parts(), choice_, stamp_, view_) {}

  // Hands the transfer over as its source would, then runs the event loop until its delivery
  // ends or the limit passes; the longest hold of the event loop.
  double Print(const std::vector<std::uint8_t>& hardcopy, std::chrono::milliseconds limit) {
    const std::size_t before = view_.statuses.size();
    pipeline_.Deliveries().Accept({hardcopy, "COM1", 0, 0});
    return bench::EventLoopWatch().LongestHold([&] { return view_.statuses.size() > before; },
                                               limit);
  }
  const testing::RecordingView& View() const { return view_; }

 private:
  const DeliveryChoice choice_{Destination::Printer, "unused.bmp", PrinterChoice{"Bench", 1}};
  const CompiledStamp stamp_;
  testing::RecordingView view_;
  PlatformParts real_{"Kavrel32 benchmark"};
  Pipeline pipeline_;
};

int PrintJobs(testing::CupsScheduler& scheduler, testing::PrinterListener& printer) {
  ToPrinter path;
  for (const std::size_t size : {std::size_t{40} * 1024, std::size_t{1024} * 1024}) {
    const std::vector<std::uint8_t> hardcopy = Noise(size);
    std::vector<double> held;
    std::vector<double> printed;
    for (int job = 0; job < 10; ++job) {
      const auto start = Clock::now();
      held.push_back(path.Print(hardcopy, 60s));
      if (printer.Take(size) != hardcopy) {
        std::printf("raw print: the printer did not receive the hardcopy unchanged\n");
        return 1;
      }
      printed.push_back(Ms(Clock::now() - start));
    }
    Summarise("the event loop's longest hold", size, held);
    Summarise("every byte at the printer", size, printed);
  }
  scheduler.Freeze();
  const double held = path.Print(Noise(std::size_t{1024} * 1024), 5s);
  std::printf(
      "raw print of 1048576 bytes to a scheduler that does not answer: the event loop's longest "
      "hold over 5 s %.2f ms (goal: under 16 ms)\n",
      held);
  scheduler.Thaw();
  printer.Take(std::size_t{1024} * 1024, 60s);
  return 0;
}

int PrintBenchmark() {
  testing::CupsScheduler scheduler;
  if (!scheduler.CannotStart().empty() || !scheduler.Problem().empty()) {
    std::printf("raw print: no CUPS scheduler: %s%s\n", scheduler.CannotStart().c_str(),
                scheduler.Problem().c_str());
    return 1;
  }
  testing::PrinterListener printer;
  scheduler.AddQueue("Bench", printer.Uri());
  return PrintJobs(scheduler, printer);
}

}  // namespace
}  // namespace kavrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);  // the pipeline's painter
  try {
    return kavrel::PrintBenchmark();
  } catch (const std::exception& failure) {
    std::printf("raw print: %s\n", failure.what());
    return 1;
  }
}
