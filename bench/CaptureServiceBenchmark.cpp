// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures kavrel32-capture as a process with four sources on pseudo-terminals, the virtual
// scope's sender at the far ends: its wake-ups and CPU while idle, its resident memory, four
// hardcopies at 115200 baud at once, and the delay from each last byte to its line on standard
// output while another source is delivering; and prints the figures.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CaptureServiceProcess.h"
#include "FileBytes.h"
#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;
using bench::Megabytes;
using bench::Monotonic;
using bench::Percentile;
using bench::ProcField;
using bench::Service;
namespace fs = std::filesystem;

constexpr std::size_t kSources = 4;
constexpr std::uint32_t kBaud = 115200;
constexpr auto kActivityTime = 800ms;
constexpr auto kIdleTime = 30s;
constexpr std::size_t kRounds = 5;

// User and system time in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream stat(std::string("/proc/") + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

long WakeUps(pid_t pid) {
  return ProcField(pid, "status", "voluntary_ctxt_switches", true) +
         ProcField(pid, "status", "nonvoluntary_ctxt_switches", true);
}

std::vector<std::uint8_t> Hardcopy(int source, int round) {
  std::vector<std::uint8_t> bytes = kavrel::testing::ReadFileBytes(
      KAVREL_SOURCE_DIR "/tools/virtual-scope/samples/tds-mono-640x480.bmp");
  // Each its own, so that a hardcopy landing in another source's file would show.
  bytes[bytes.size() - 1] = static_cast<std::uint8_t>(source * 16 + round);
  return bytes;
}

// Each round the sources start 400 ms apart, so every transfer ends while the next source is
// still receiving and the one before is delivering.
void DeliverRounds(Service& service, std::vector<std::unique_ptr<PseudoTerminal>>& lines,
                   const std::vector<std::string>& sources, const fs::path& targets) {
  std::vector<double> delays;
  int whole = 0;
  for (int round = 0; round < static_cast<int>(kRounds); ++round) {
    std::vector<SendResult> sent(kSources);
    std::vector<std::thread> senders;
    senders.reserve(kSources);
    for (std::size_t i = 0; i < kSources; ++i) {
      senders.emplace_back([&, i] {
        std::this_thread::sleep_for(static_cast<int>(i) * 400ms);
        const std::vector<std::uint8_t> bytes = Hardcopy(static_cast<int>(i), round);
        sent[i] = PacedSender({.baud = kBaud})
                      .Send(lines[i]->MasterFd(), std::as_bytes(std::span(bytes)));
      });
    }
    for (std::thread& sender : senders) sender.join();
    for (std::size_t i = 0; i < kSources; ++i) {
      const fs::path file =
          targets / (std::string("s") + std::to_string(i) + "-0" + std::to_string(round) + ".bmp");
      const std::vector<std::uint8_t> expected = Hardcopy(static_cast<int>(i), round);
      const auto lineRead = service.WaitFor(sources[i] + ": " + std::to_string(expected.size()) +
                                            " bytes written to " + file.string());
      const auto lastByte = Monotonic::time_point(
          std::chrono::duration_cast<Monotonic::duration>(sent[i].lastByteWritten));
      delays.push_back(
          std::chrono::duration<double, std::milli>(lineRead - lastByte - kActivityTime).count());
      whole += kavrel::testing::ReadFileBytes(file) == expected;
    }
  }
  std::printf("  %d of %zu hardcopies whole in their own files\n", whole, kSources * kRounds);
  std::printf("  last byte to its line, past the activity time: p50 %.1f ms, max %.1f ms\n",
              Percentile(delays, 0.5), Percentile(delays, 1.0));
}

std::vector<std::string> Arguments(const std::vector<std::string>& sources,
                                   const fs::path& targets) {
  std::vector<std::string> arguments;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    arguments.insert(arguments.end(),
                     {"--source", sources[i], "--target",
                      (targets / (std::string("s") + std::to_string(i) + "-##.bmp")).string()});
  }
  return arguments;
}

}  // namespace

int main() {
  kavrel::testing::TemporaryFolder home("kavrel-bench-");
  std::vector<std::unique_ptr<PseudoTerminal>> lines;
  std::vector<std::string> sources;
  for (std::size_t i = 0; i < kSources; ++i) {
    lines.push_back(std::make_unique<PseudoTerminal>());
    sources.push_back("serial:" + lines.back()->DevicePath() + "?baud=" + std::to_string(kBaud));
  }
  {
    Service service(Arguments(sources, home.Path()), home.Path());
    // Listening: those lines go to standard error, not read here.
    std::this_thread::sleep_for(2s);
    const long wakeUpsBefore = WakeUps(service.Pid());
    const double cpuBefore = CpuSeconds(service.Pid());
    std::this_thread::sleep_for(kIdleTime);
    std::printf("kavrel32-capture idle with %zu sources open for %lld s (goal: no wake-ups)\n",
                kSources, static_cast<long long>(kIdleTime.count()));
    std::printf("  wake-ups: %ld, CPU: %.4f%% of one core\n",
                WakeUps(service.Pid()) - wakeUpsBefore,
                100.0 * (CpuSeconds(service.Pid()) - cpuBefore) /
                    std::chrono::duration<double>(kIdleTime).count());
    // Most of what is resident is the shared libraries' pages, which other programs using Qt
    // share; the proportional size divides those among them, and the rest is the service's own.
    const std::string idle =
        Megabytes(ProcField(service.Pid(), "status", "VmRSS", false)) + " resident, " +
        Megabytes(ProcField(service.Pid(), "smaps_rollup", "Pss", false)) + " proportional, " +
        Megabytes(ProcField(service.Pid(), "status", "RssAnon", false)) + " its own";

    std::printf(
        "%zu sources at %u baud, 400 ms apart, %zu rounds, to %s (goal: nothing lost; within 10 "
        "ms of the activity time)\n",
        kSources, kBaud, kRounds, home.Path().c_str());
    DeliverRounds(service, lines, sources, home.Path());
    std::printf("memory (goal: under 15 MB resident): idle %s; %s resident at most\n", idle.c_str(),
                Megabytes(ProcField(service.Pid(), "status", "VmHWM", false)).c_str());
    // A stop while every source is receiving.
    for (std::size_t i = 0; i < kSources; ++i) {
      const std::vector<std::uint8_t> part(10000, 0x55);
      PacedSender({.baud = 921600}).Send(lines[i]->MasterFd(), std::as_bytes(std::span(part)));
    }
    const auto [stopMs, status] = service.Stop();
    std::printf(
        "SIGTERM with %zu transfers arriving: %.0f ms to the end, exit status %d (goal: within "
        "one second, 0)\n",
        kSources, stopMs, status);
  }
  // Each file is made durable before its line (fsync of the file and its folder); in memory
  // the capture's own share shows.
  if (fs::is_directory("/dev/shm")) {
    kavrel::testing::TemporaryFolder memory("kavrel-bench-");
    const fs::path targets = fs::path("/dev/shm") / memory.Path().filename();
    fs::create_directory(targets);
    {
      Service service(Arguments(sources, targets), home.Path());
      std::this_thread::sleep_for(2s);
      std::printf("the same to %s, a file system in memory\n", targets.c_str());
      DeliverRounds(service, lines, sources, targets);
    }
    fs::remove_all(targets);
  }
  return 0;
}
