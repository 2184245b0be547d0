// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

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
#include <string>
#include <thread>
#include <utility>
#include <vector>

// kavrel32-capture as a process, and what the benchmarks read of it.
namespace bench {

using Monotonic = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A benchmark never hangs: a line that does not come in time ends the run.
inline constexpr auto kLongestWait = std::chrono::seconds(60);

[[noreturn]] inline void GiveUp(const std::string& why) {
  std::fprintf(stderr, "benchmark: %s\n", why.c_str());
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
  // The first line that ends so, and the moment it was read; gives up when none comes.
  std::pair<std::string, Monotonic::time_point> WaitForEnding(const std::string& ending) {
    std::unique_lock lock(mutex_);
    std::pair<std::string, Monotonic::time_point> found;
    const bool came = changed_.wait_for(lock, kLongestWait, [&] {
      for (const auto& [line, read] : lines_) {
        if (line.ends_with(ending)) found = {line, read};
      }
      return !found.first.empty();
    });
    if (!came) GiveUp("no line ending \"" + ending + "\"");
    return found;
  }
  std::size_t Lines() {
    const std::lock_guard lock(mutex_);
    return lines_.size();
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
inline long ProcField(pid_t pid, const std::string& file, const std::string& field,
                      bool allThreads) {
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

inline std::string Megabytes(long kilobytes) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
  return text.data();
}

inline double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)))];
}

}  // namespace bench
