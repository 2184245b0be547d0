// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "CaptureProcess.h"

#include <signal.h>

#include <QProcessEnvironment>
#include <algorithm>

#include "EventLoop.h"

namespace kavrel::testing {
namespace {

// The longest wait of WaitFor, in milliseconds, shared by every WaitFor caller.
constexpr int kLongestWaitMs = 20000;

// Appends the new bytes to the unfinished line kept from the last read and moves each complete
// line, without its newline, into lines. Whatever follows the last newline waits in rest for more
// bytes. For example, rest "ab" and bytes "c\nd" give the line "abc" and leave "d".
void TakeLines(const QByteArray& bytes, std::string& rest, std::vector<std::string>& lines) {
  rest += bytes.toStdString();
  for (std::size_t end; (end = rest.find('\n')) != std::string::npos;) {
    lines.push_back(rest.substr(0, end));
    rest.erase(0, end + 1);
  }
}

}  // namespace

CaptureProcess::CaptureProcess(const QStringList& arguments, const Options& options) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // These are taken out so the child starts without a display, journal or notify socket.
  // Options.Environment is applied afterwards, so a test can put any of them back.
  for (const char* unset :
       {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "JOURNAL_STREAM", "NOTIFY_SOCKET"}) {
    environment.remove(QString::fromLatin1(unset));
  }
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), options.Config);
  for (auto change = options.Environment.begin(); change != options.Environment.end(); ++change) {
    if (change.value().isEmpty()) {
      environment.remove(change.key());
    } else {
      environment.insert(change.key(), change.value());
    }
  }
  process_.setProcessEnvironment(environment);
  if (!options.ErrorFile.isEmpty()) process_.setStandardErrorFile(options.ErrorFile);
  QStringList command = options.Wrapper;
  command << QStringLiteral(KAVREL32_CAPTURE_PATH) << arguments;
  // A wrapper, when given, comes first, so takeFirst yields the wrapper's program and the capture
  // path becomes one of its arguments. Without a wrapper, the capture program itself is started.
  process_.start(command.takeFirst(), command);
  process_.waitForStarted();
}

CaptureProcess::~CaptureProcess() {
  // A child that has already ended needs nothing more.
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  // Waiting after the kill means the child has ended before process_ goes away.
  process_.waitForFinished();
}

const std::vector<std::string>& CaptureProcess::Out() {
  Collect();
  return out_;
}

const std::vector<std::string>& CaptureProcess::Err() {
  Collect();
  return err_;
}

bool CaptureProcess::WaitForOut(const std::string& line) {
  return WaitFor([&] { return std::ranges::find(out_, line) != out_.end(); });
}

bool CaptureProcess::WaitForOutLines(std::size_t count) {
  return WaitFor([&] { return out_.size() >= count; });
}

bool CaptureProcess::WaitForErr(const std::string& line) {
  return WaitFor([&] { return std::ranges::find(err_, line) != err_.end(); });
}

int CaptureProcess::ExitCode(int timeoutMs) {
  if (!process_.waitForFinished(timeoutMs)) return -1;
  Collect();
  return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -2;
}

void CaptureProcess::Signal(int number) {
  ::kill(static_cast<pid_t>(process_.processId()), number);
}

bool CaptureProcess::WaitFor(const std::function<bool()>& condition) {
  return ProcessEventsUntil(
      [&] {
        // Collect runs before every check because the conditions read only out_ and err_.
        Collect();
        return condition();
      },
      kLongestWaitMs);
}

void CaptureProcess::Collect() {
  TakeLines(process_.readAllStandardOutput(), outRest_, out_);
  TakeLines(process_.readAllStandardError(), errRest_, err_);
}

}  // namespace kavrel::testing
