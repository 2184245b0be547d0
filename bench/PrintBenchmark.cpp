// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures how long a raw print job holds the program's one thread, and how long until the
// printer has every byte, through a CUPS scheduler of the benchmark's own.
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <vector>

#include "CupsScheduler.h"
#include "PrinterListener.h"
#include "StampFakes.h"
#include "UnusedClipboard.h"
#include "delivery/DeliveryChoice.h"
#include "delivery/PngHardcopy.h"
#include "delivery/TransferDelivery.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/png/LibPngEncoder.h"
#include "platform/print/CupsSpooler.h"

namespace kavrel {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void Summarise(const char* what, std::size_t bytes, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf(
      "raw print of %zu bytes, %s over %zu jobs: min %.1f ms, median %.1f ms, max %.1f ms\n", bytes,
      what, ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
}

int PrintJobs() {
  testing::CupsScheduler scheduler;
  if (!scheduler.CannotStart().empty() || !scheduler.Problem().empty()) {
    std::printf("raw print: no CUPS scheduler: %s%s\n", scheduler.CannotStart().c_str(),
                scheduler.Problem().c_str());
    return 1;
  }
  testing::PrinterListener printer;
  scheduler.AddQueue("Bench", printer.Uri());
  DeliveryChoice state{DestPrinter, "unused.bmp", {"Bench", 1}};
  testing::UnusedClipboard clipboard;
  AtomicFileWriter files;
  CupsSpooler spooler;
  testing::StampWorld stamp;  // never drawn: the printer takes the bytes as they came
  LibPngEncoder pngEncoder;
  PngHardcopy png(pngEncoder, "Kavrel32");
  TransferDelivery delivery(state, clipboard, files, spooler, stamp.messageStamp, stamp.clock, png);

  std::mt19937 random(7);
  for (const std::size_t size : {std::size_t{40} * 1024, std::size_t{1024} * 1024}) {
    std::vector<std::uint8_t> hardcopy(size);
    for (auto& byte : hardcopy) byte = static_cast<std::uint8_t>(random());
    std::vector<double> held;
    std::vector<double> printed;
    for (int job = 0; job < 10; ++job) {
      const auto start = Clock::now();
      delivery.Deliver(hardcopy);
      held.push_back(Ms(Clock::now() - start));
      if (printer.Take(size) != hardcopy) {
        std::printf("raw print: the printer did not receive the hardcopy unchanged\n");
        return 1;
      }
      printed.push_back(Ms(Clock::now() - start));
    }
    Summarise("the program's thread held", size, held);
    Summarise("every byte at the printer", size, printed);
  }
  return 0;
}

}  // namespace
}  // namespace kavrel

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  try {
    return kavrel::PrintJobs();
  } catch (const std::exception& failure) {
    std::printf("raw print: %s\n", failure.what());
    return 1;
  }
}
