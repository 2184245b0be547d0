// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace kavrel::testing {

// kavrel32-capture started as a process without a display, as systemd starts it, its settings
// folder the test's own; what it writes on each stream is kept line by line.
class CaptureProcess {
 public:
  struct Options {
    // The settings folder ($XDG_CONFIG_HOME): never the user's.
    QString Config;
    // The environment's changes: a variable given an empty value is removed.
    QMap<QString, QString> Environment;
    // Standard error into this file instead.
    QString ErrorFile;
    // Runs the program through this one, which ends with exec "$@".
    QStringList Wrapper;
  };

  CaptureProcess(const QStringList& arguments, const Options& options);
  ~CaptureProcess();
  CaptureProcess(const CaptureProcess&) = delete;
  CaptureProcess& operator=(const CaptureProcess&) = delete;

  // Every line so far.
  const std::vector<std::string>& Out();
  const std::vector<std::string>& Err();
  // Waits, at most 20 s, until the stream holds the line; false when it never came.
  bool WaitForOut(const std::string& line);
  bool WaitForErr(const std::string& line);
  // Waits, at most 20 s, until the stream holds so many lines.
  bool WaitForOutLines(std::size_t count);
  // The exit code, -1 when it still runs after the time given, -2 when a signal ended it.
  int ExitCode(int timeoutMs = 20000);
  void Signal(int number);
  qint64 Pid() const { return process_.processId(); }

 private:
  bool WaitFor(const std::function<bool()>& condition);
  void Collect();

  QProcess process_;
  std::string outRest_;
  std::string errRest_;
  std::vector<std::string> out_;
  std::vector<std::string> err_;
};

}  // namespace kavrel::testing
