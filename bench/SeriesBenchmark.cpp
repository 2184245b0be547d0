// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Times the search for the next file of a series in a crowded folder, and prints the figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "delivery/FileSeries.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 99;
constexpr int kOthers = 10000;
constexpr int kRuns = 21;

std::string Numbered(const char* prefix, int number, int width, const char* suffix) {
  std::string digits = std::to_string(number);
  digits.insert(0, static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
                '0');
  return prefix + digits + suffix;
}

// Half of the other files have a member's length, so they reach the name comparison.
void Populate(const fs::path& folder) {
  for (int n = 0; n < kMembers; ++n) std::ofstream(folder / Numbered("Tek", n, 2, ".bmp"));
  for (int n = 0; n < kOthers; ++n) {
    const bool sameLength = n % 2 == 0;
    std::ofstream(folder /
                  (sameLength ? Numbered("T", n, 4, ".bmp") : Numbered("Img", n, 5, ".png")));
  }
}

double MillisecondsFor(const std::string& target, std::string& name) {
  const auto start = std::chrono::steady_clock::now();
  NextSeriesFileName(target, name);
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

}  // namespace
}  // namespace kavrel

int main() {
  using namespace kavrel;
  const testing::TemporaryFolder scratch("kavrel-series-bench-");
  const fs::path& folder = scratch.Path();
  Populate(folder);
  const std::string target = (folder / "Tek##.bmp").string();

  std::vector<double> times;
  times.reserve(kRuns);
  std::string name;
  for (int run = 0; run < kRuns; ++run) times.push_back(MillisecondsFor(target, name));
  std::sort(times.begin(), times.end());

  std::printf(
      "NextSeriesFileName with %d members and %d other files, %d runs (goal: under 20 ms)\n",
      kMembers, kOthers, kRuns);
  std::printf("  min %.2f ms, median %.2f ms, max %.2f ms; next name %s\n", times.front(),
              times[times.size() / 2], times.back(), fs::path(name).filename().c_str());
  return 0;
}
