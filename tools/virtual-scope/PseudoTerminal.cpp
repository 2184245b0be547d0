// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

#include "SystemError.h"

namespace {

void AddDescriptorFlags(int fd, int getCommand, int setCommand, int flags) {
  const int current = ::fcntl(fd, getCommand);
  if (current < 0 || ::fcntl(fd, setCommand, current | flags) < 0) {
    ThrowSystemError("fcntl on pseudo-terminal master");
  }
}

kavrel::UniqueFileDescriptor OpenMaster() {
  kavrel::UniqueFileDescriptor master(::posix_openpt(O_RDWR | O_NOCTTY));
  if (!master.IsOpen()) {
    ThrowSystemError("posix_openpt");
  }
  if (::grantpt(master.Get()) != 0) {
    ThrowSystemError("grantpt");
  }
  if (::unlockpt(master.Get()) != 0) {
    ThrowSystemError("unlockpt");
  }
  AddDescriptorFlags(master.Get(), F_GETFD, F_SETFD, FD_CLOEXEC);
  AddDescriptorFlags(master.Get(), F_GETFL, F_SETFL, O_NONBLOCK);
  return master;
}

std::string SlavePath(int masterFd) {
  std::array<char, 128> name{};
  if (const int error = ::ptsname_r(masterFd, name.data(), name.size()); error != 0) {
    ThrowSystemError(error, "ptsname_r");
  }
  return name.data();
}

kavrel::UniqueFileDescriptor OpenRawSlave(const std::string& path) {
  kavrel::UniqueFileDescriptor slave = OpenDescriptor(path, O_RDWR | O_NOCTTY);
  termios attributes{};
  if (::tcgetattr(slave.Get(), &attributes) != 0) {
    ThrowSystemError("tcgetattr " + path);
  }
  ::cfmakeraw(&attributes);
  if (::tcsetattr(slave.Get(), TCSANOW, &attributes) != 0) {
    ThrowSystemError("tcsetattr " + path);
  }
  return slave;
}

// Watches the device for opens and closes by any process; closed when the kernel cannot.
kavrel::UniqueFileDescriptor WatchOpens(const std::string& path) {
  kavrel::UniqueFileDescriptor watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (watch.IsOpen() && ::inotify_add_watch(watch.Get(), path.c_str(), IN_OPEN | IN_CLOSE) < 0) {
    watch.Close();
  }
  return watch;
}

}  // namespace

PseudoTerminal::PseudoTerminal()
    : master_(OpenMaster()),
      devicePath_(SlavePath(master_.Get())),
      slave_(OpenRawSlave(devicePath_)),
      openWatch_(WatchOpens(devicePath_)) {}

void PseudoTerminal::LinkAs(const std::filesystem::path& linkPath) {
  link_.reset();
  link_.emplace(devicePath_, linkPath);
}

void PseudoTerminal::CloseLine() noexcept {
  LetReaderCatchUp();
  openWatch_.Close();
  slave_.Close();
  master_.Close();
}

bool PseudoTerminal::ReaderAttached() noexcept {
  // Without a watch nobody can tell, so a reader is assumed.
  if (!openWatch_.IsOpen()) return true;
  alignas(inotify_event) std::array<char, 4096> events{};
  for (ssize_t length; (length = ::read(openWatch_.Get(), events.data(), events.size())) > 0;) {
    for (ssize_t at = 0; at < length;) {
      inotify_event event{};
      std::memcpy(&event, events.data() + at, sizeof event);
      at += static_cast<ssize_t>(sizeof event + event.len);
      if ((event.mask & (IN_Q_OVERFLOW | IN_IGNORED)) != 0) {
        openWatch_.Close();
        return true;
      }
      if ((event.mask & IN_OPEN) != 0) ++readers_;
      if ((event.mask & IN_CLOSE) != 0) --readers_;
    }
  }
  return readers_ > 0;
}

void PseudoTerminal::LetReaderCatchUp() noexcept {
  using namespace std::chrono_literals;
  constexpr auto kPollInterval = 1ms;
  // Bytes written to the master reach the slave's input queue through a kernel work item that
  // a loaded machine may run late, and FIONREAD cannot see them before it has run: only a
  // queue that stays empty for a while means that the reader has everything.
  constexpr int kQuietPolls = 50;
  constexpr int kMostPolls = 2000;
  int quiet = 0;
  for (int attempt = 0; attempt < kMostPolls && quiet < kQuietPolls && ReaderAttached();
       ++attempt) {
    std::this_thread::sleep_for(kPollInterval);
    int unread = 0;
    if (!slave_.IsOpen() || ::ioctl(slave_.Get(), FIONREAD, &unread) != 0) return;
    quiet = unread == 0 ? quiet + 1 : 0;
  }
}
