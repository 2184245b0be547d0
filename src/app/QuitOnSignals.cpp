// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/QuitOnSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace kavrel {
namespace {

// SIGHUP quits as the others do unless a reload callback was given.
constexpr std::array kQuitSignals = {SIGTERM, SIGINT, SIGHUP};
constexpr char kQuit = 'q';
constexpr char kReload = 'r';

// Only what a signal handler may touch: the write end of the pipe and whether a signal came.
int wakeFd = -1;
// Set by the first quit signal; a second one ends the process at once.
volatile std::sig_atomic_t signalled = 0;

// Keeps errno as it was, because the write may change it under the code the signal interrupted. On
// a full, non-blocking pipe the byte is dropped, but the bytes already waiting still wake the
// reader.
void Wake(char reason) {
  const int saved = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(wakeFd, &reason, 1);
  errno = saved;
}

void OnQuitSignal(int number) {
  if (signalled != 0) {
    // The user insists; the signal, blocked while this runs, ends the process on return.
    std::signal(number, SIG_DFL);
    std::raise(number);
    return;
  }
  signalled = 1;
  Wake(kQuit);
}

void OnReloadSignal(int) {
  Wake(kReload);
}

// SA_RESTART lets interrupted system calls resume instead of failing with EINTR.
void Handle(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(number, &action, nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals(std::function<void()> quit)
    : QuitOnSignals(std::move(quit), nullptr) {}

QuitOnSignals::QuitOnSignals(std::function<void()> quit, std::function<void()> reload) {
  const bool reloads = reload != nullptr;
  std::array<int, 2> ends{};
  // Without a pipe no handler is installed, so the signals keep their default action, and the
  // destructor returns at once.
  if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeRead_ = UniqueFileDescriptor(ends[0]);
  wakeWrite_ = UniqueFileDescriptor(ends[1]);
  notifier_ = std::make_unique<QSocketNotifier>(wakeRead_.Get(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this, quit = std::move(quit), reload = std::move(reload)] {
                     std::array<char, 16> drained{};
                     // A quit byte wins over reload bytes in the same read, and several reload
                     // bytes call reload only once.
                     const ssize_t count = ::read(wakeRead_.Get(), drained.data(), drained.size());
                     const auto end = drained.begin() + std::max<ssize_t>(count, 0);
                     if (std::find(drained.begin(), end, kQuit) == end) {
                       if (std::find(drained.begin(), end, kReload) != end) reload();
                       return;
                     }
                     // Disabled so that bytes arriving later do not call quit a second time.
                     notifier_->setEnabled(false);
                     quit();
                   });
  // Cleared so that a new instance treats its first signal as a graceful quit.
  signalled = 0;
  wakeFd = wakeWrite_.Get();
  for (const int number : kQuitSignals) {
    Handle(number, number == SIGHUP && reloads ? OnReloadSignal : OnQuitSignal);
  }
}

QuitOnSignals::~QuitOnSignals() {
  if (!notifier_) return;
  // The handlers are restored and wakeFd cleared in the body, before the members close the pipe,
  // so no handler writes to a closed descriptor.
  for (const int number : kQuitSignals) Handle(number, SIG_DFL);
  wakeFd = -1;
}

}  // namespace kavrel
