// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cups/cups.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TemporaryFolder.h"

namespace kavrel::testing {

// A CUPS scheduler of the test's own, as the user the tests run as (root on CI): its
// configuration, spool, logs and local socket live in a temporary folder, and it takes no
// network connections. While it lives, libcups in this process, and in the programs this
// process starts, talks to it (CUPS_SERVER). When the test process dies, so does the scheduler.
class CupsScheduler {
 public:
  // A job the scheduler recorded, as it recorded it.
  struct RecordedJob {
    std::string Title;
    std::string Format;
    ipp_jstate_t State = IPP_JSTATE_PENDING;
  };

  // extraConfiguration: more lines for cupsd.conf.
  explicit CupsScheduler(std::string extraConfiguration = {})
      : extraConfiguration_(std::move(extraConfiguration)) {
    const std::optional<std::string> cupsd = Program("cupsd");
    if (!cupsd) {
      cannotStart_ = "cupsd is not installed (Debian package cups)";
      return;
    }
    WriteConfiguration();
    PointClientsHere();
    daemon_.setProgram(QString::fromStdString(*cupsd));
    daemon_.setArguments({"-f", "-c", Path("cupsd.conf"), "-s", Path("cups-files.conf")});
    daemon_.setProcessChannelMode(QProcess::ForwardedChannels);
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon_.start();
    if (!daemon_.waitForStarted()) {
      cannotStart_ = "cupsd could not be started: " + daemon_.errorString().toStdString();
      return;
    }
    if (!WaitUntilAnswering()) problem_ = "cupsd did not answer. Its log:\n" + ErrorLog();
  }
  ~CupsScheduler() {
    Stop();
    if (previousServer_) {
      ::setenv("CUPS_SERVER", previousServer_->c_str(), 1);
    } else {
      ::unsetenv("CUPS_SERVER");
    }
    cupsSetServer(nullptr);
  }
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  // Why no scheduler could be started at all (no cupsd here): the only reason to skip a test.
  const std::string& CannotStart() const { return cannotStart_; }
  // Empty once the scheduler answers; otherwise what went wrong.
  const std::string& Problem() const { return problem_; }
  const std::string& Socket() const { return socket_; }

  // A queue that hands every job, uninterpreted, to the device; true when it was added.
  bool AddQueue(const std::string& name, const std::string& deviceUri) {
    return Admin(
        {"-p", QString::fromStdString(name), "-E", "-v", QString::fromStdString(deviceUri)});
  }
  bool MakeDefault(const std::string& name) { return Admin({"-d", QString::fromStdString(name)}); }
  bool RemoveQueue(const std::string& name) { return Admin({"-x", QString::fromStdString(name)}); }

  // Every job of the queue, finished or not, oldest first.
  std::vector<RecordedJob> Jobs(const std::string& queue) const {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<RecordedJob> recorded;
    recorded.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
      recorded.push_back({jobs[i].title ? jobs[i].title : "", jobs[i].format ? jobs[i].format : "",
                          jobs[i].state});
    }
    cupsFreeJobs(count, jobs);
    std::reverse(recorded.begin(), recorded.end());
    return recorded;
  }

  // Stops the scheduler dead, as a hung print system does, and lets it go on again.
  void Freeze() { Signal(SIGSTOP); }
  void Thaw() { Signal(SIGCONT); }

  void Stop() {
    Thaw();
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(10000)) daemon_.kill();
    daemon_.waitForFinished();
  }

  std::string ErrorLog() const {
    std::ifstream log(folder_ / "error_log");
    std::ostringstream text;
    text << log.rdbuf();
    return text.str();
  }

 private:
  static std::optional<std::string> Program(const char* name) {
    const QString found = QStandardPaths::findExecutable(
        name, {"/usr/sbin", "/usr/local/sbin", "/sbin", "/usr/bin", "/bin"});
    if (found.isEmpty()) return std::nullopt;
    return found.toStdString();
  }

  // Once the scheduler has ended its pid is 0, and kill(0, ...) would reach every process of
  // the group: the other tests CTest runs beside this one, and their schedulers.
  void Signal(int number) {
    const auto pid = static_cast<pid_t>(daemon_.processId());
    if (pid > 0) ::kill(pid, number);
  }
  QString Path(const std::string& name) const { return QString::fromStdString(folder_ / name); }

  void WriteConfiguration() const {
    for (const char* sub : {"spool", "tmp", "cache", "state"}) {
      std::filesystem::create_directory(folder_.Path() / sub);
    }
    std::ofstream(folder_ / "cupsd.conf")
        << "Listen " << socket_ << "\n"
        << "LogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
        << extraConfiguration_ << "\n";
    std::ofstream(folder_ / "cups-files.conf") << "ServerRoot " << folder_.Path().string() << "\n"
                                               << "RequestRoot " << (folder_ / "spool") << "\n"
                                               << "TempDir " << (folder_ / "tmp") << "\n"
                                               << "CacheDir " << (folder_ / "cache") << "\n"
                                               << "StateDir " << (folder_ / "state") << "\n"
                                               << "Printcap " << (folder_ / "printcap") << "\n"
                                               << "AccessLog " << (folder_ / "access_log") << "\n"
                                               << "ErrorLog " << (folder_ / "error_log") << "\n"
                                               << "PageLog " << (folder_ / "page_log") << "\n";
  }

  void PointClientsHere() {
    if (const char* previous = std::getenv("CUPS_SERVER")) previousServer_ = previous;
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
    cupsSetServer(socket_.c_str());
  }

  bool WaitUntilAnswering() {
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
      if (daemon_.state() == QProcess::NotRunning) return false;
      if (Answers()) return true;
      QThread::msleep(10);
    }
    return false;
  }

  bool Answers() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
  }

  bool Admin(const QStringList& arguments) const {
    const std::optional<std::string> lpadmin = Program("lpadmin");
    if (!lpadmin) return false;
    QProcess admin;
    admin.setProcessChannelMode(QProcess::ForwardedChannels);
    admin.start(QString::fromStdString(*lpadmin),
                QStringList{"-h", QString::fromStdString(socket_)} + arguments);
    return admin.waitForFinished(30000) && admin.exitStatus() == QProcess::NormalExit &&
           admin.exitCode() == 0;
  }

  std::string extraConfiguration_;
  TemporaryFolder folder_{"kavrel-cups-"};
  std::string socket_ = folder_ / "cups.sock";
  std::optional<std::string> previousServer_;
  std::string cannotStart_;
  std::string problem_;
  QProcess daemon_;
};

}  // namespace kavrel::testing
