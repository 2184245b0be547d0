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

#include "FileBytes.h"
#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;
using Monotonic = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::size_t kSources = 4;
constexpr std::uint32_t kBaud = 115200;
constexpr auto kActivityTime = 800ms;
constexpr auto kIdleTime = 30s;
constexpr std::size_t kRounds = 5;
// A benchmark never hangs: a line that does not come in time ends the run.
constexpr auto kLongestWait = 60s;

[[noreturn]] void GiveUp(const std::string& why) {
  std::fprintf(stderr, "capture service benchmark: %s\n", why.c_str());
  std::exit(1);
}

// kavrel32-capture as a child process; each line on its standard output is kept with the
// moment it was read.
class Service {
 public:
  explicit Service(const std::vector<std::string>& arguments, const fs::path& home) {
    std::array<int, 2> out{};
    if (::pipe2(out.data(), O_CLOEXEC) != 0) GiveUp("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDERR_FILENO);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(KAVREL32_CAPTURE_PATH)};
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(KAVREL32_CAPTURE_PATH, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    reader_ = std::thread([this, fd = out[0]] { Read(fd); });
  }
  ~Service() { Stop(); }
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  pid_t Pid() const { return pid_; }
  // SIGTERM; the time until the process has ended, and its exit status.
  std::pair<double, int> Stop() {
    if (pid_ <= 0) return {0, -1};
    const auto start = Monotonic::now();
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    const auto end = Monotonic::now();
    pid_ = -1;
    reader_.join();
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }
  // The moment the line was read; gives up when it does not come.
  Monotonic::time_point WaitFor(const std::string& line) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kLongestWait, [&] { return lines_.contains(line); })) {
      GiveUp("no line \"" + line + "\"");
    }
    return lines_[line];
  }

 private:
  void Read(int fd) {
    std::string rest;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      const auto now = Monotonic::now();
      rest.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = rest.find('\n')) != std::string::npos; rest.erase(0, end + 1)) {
        const std::lock_guard lock(mutex_);
        lines_[rest.substr(0, end)] = now;
        changed_.notify_all();
      }
    }
    ::close(fd);
  }

  pid_t pid_ = -1;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Monotonic::time_point> lines_;
  std::thread reader_;
};

// A figure in kB from one of /proc/<pid>'s files, summed over the process's threads where asked.
long ProcField(pid_t pid, const std::string& file, const std::string& field, bool allThreads) {
  std::vector<fs::path> files;
  if (allThreads) {
    for (const auto& task :
         fs::directory_iterator(std::string("/proc/") + std::to_string(pid) + "/task"))
      files.push_back(task.path() / file);
  } else {
    files.emplace_back(std::string("/proc/") + std::to_string(pid) + "/" + file);
  }
  long sum = 0;
  for (const fs::path& path : files) {
    std::ifstream status(path);
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(field + ":")) sum += std::stol(line.substr(field.size() + 1));
    }
  }
  return sum;
}

std::string Megabytes(long kilobytes) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
  return text.data();
}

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

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)))];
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
