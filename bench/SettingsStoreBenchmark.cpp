// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Times a load and a save of every setting against a settings file crowded with other values,
// and prints the figures.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "platform/settings/RegFile.h"
#include "settings/SettingsStore.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

constexpr int kOtherValues = 1000;
constexpr int kRuns = 101;
constexpr double kGoalMs = 2.0;

// Other programs' values and our own key's, of every kind the format has.
void WriteCrowdedFile(const fs::path& file) {
  // The stream is opened in binary mode so that each \r\n is written as it stands, with no newline
  // translation.
  std::ofstream out(file, std::ios::binary);
  // The file starts with the REGEDIT4 header and one Kavrel32 Ports value, then opens the Other
  // key that receives the crowd of values.
  out << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\r\n"
      << "\"COM1\"=\"/dev/ttyUSB0\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n";
  for (int i = 0; i < kOtherValues; ++i) {
    // Cycling on i % 3 gives, for 1000 values, 334 strings, 333 dwords and 333 hex blocks. Each
    // hex block is continued onto a second line by a trailing backslash.
    switch (i % 3) {
      case 0:
        out << "\"Text " << i << "\"=\"C:\\\\Some\\\\Folder\\\\File " << i << ".txt\"\r\n";
        break;
      case 1:
        out << "\"Number " << i << "\"=dword:000004d2\r\n";
        break;
      default:
        out << "\"Block " << i << "\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,\\\r\n"
            << "  10,11,12,13,14,15,16,17\r\n";
    }
  }
  // The program's own key comes last and empty, after all the other values.
  out << "\r\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32]\r\n";
}

struct Figures {
  double medianMs;
  double maxMs;
};

// Each operation runs 101 times. With an odd count, ms[50] after sorting is the exact middle.
Figures Time(const std::function<void()>& operation) {
  std::vector<double> ms;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    ms.push_back(took.count());
  }
  std::ranges::sort(ms);
  return {ms[ms.size() / 2], ms.back()};
}

// Only the median is compared with the goal; a slow maximum is printed but never flagged.
void Report(const char* name, const Figures& figures) {
  std::printf("  %-22s %8.3f %8.3f %s\n", name, figures.medianMs, figures.maxMs,
              figures.medianMs < kGoalMs ? "" : "  over the goal");
}

}  // namespace
}  // namespace kavrel

int main() {
  using namespace kavrel;
  const testing::TemporaryFolder scratch("kavrel-settings-bench-");
  const fs::path& folder = scratch.Path();
  const fs::path file = folder / "Kavrel32.reg";
  WriteCrowdedFile(file);
  RegFile storage(file);
  SettingsStore store(storage);
  // Saved once first so that every load finds its value.
  Settings saved;
  saved.Comm = {2, 19200, Parity::Even, StopBits::Two, 1500, 11};
  saved.Delivery = {Destination::Clipboard, "/home/user/Scope/Tek##.bmp",
                    PrinterChoice{"LaserJet", 2}};
  store.Save(saved);

  // The file size is read after the first save, so it includes the program's own values.
  std::printf(
      "Settings store: each operation against a %ju-byte file with %d other values,\n"
      "%d runs, in ms (goal: under %.0f ms)\n  %-22s %8s %8s\n",
      static_cast<std::uintmax_t>(fs::file_size(file)), kOtherValues, kRuns, kGoalMs, "operation",
      "median", "max");
  Report("Load, file unchanged", Time([&] { store.Load(); }));
  Report("Load, file edited", Time([&] {
           // Each run moves the file's write time one second forward, so every load meets a time
           // different from the load before it.
           fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
           store.Load();
         }));
  // toggle is shared by both save timings and flips on every run.
  bool toggle = false;
  Report("Save, one value", Time([&] {
           Settings changed = saved;
           // Alternating between Disk and Clipboard makes each save differ from the one before it
           // in this one value.
           changed.Delivery.Destination =
               (toggle = !toggle) ? Destination::Disk : Destination::Clipboard;
           store.Save(changed);
         }));
  Report("Save, every value", Time([&] {
           // Alternating between the saved settings and default-constructed Settings makes each
           // save rewrite every value that differs between the two.
           Settings changed = (toggle = !toggle) ? saved : Settings{};
           store.Save(changed);
         }));
  return 0;
}
