// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/postscript/GhostscriptRenderer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "base/KavrelError.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

// These are fixed names inside the private folder. The child runs in that folder, so the job and
// the page are named without a folder.
constexpr const char* kJobName = "job.ps";
constexpr const char* kPageName = "page.pnm";
constexpr const char* kLogName = "messages.txt";
// Room for a PNM header and the interpreter's messages beside the page.
constexpr std::uint64_t kHeaderRoom = 4096;

[[noreturn]] void Fail(const std::string& reason) {
  throw KavrelError("Error: Not a valid PostScript image: " + reason);
}

// A folder of our own, removed with everything in it when the job is done.
class PrivateFolder {
 public:
  // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder for its owner
  // alone. A failure throws before path_ is set.
  PrivateFolder() {
    std::string name = (fs::temp_directory_path() / "kavrel-gs-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) Fail("no folder for the interpreter");
    path_ = name;
  }
  ~PrivateFolder() {
    // Errors are ignored so that the destructor never throws while another exception is leaving.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A name with a slash is taken as it stands. Otherwise each PATH entry is tried in order, an empty
// one meaning the current folder, and the first executable match wins. Without PATH, /usr/bin:/bin
// is searched, and no match gives an empty string.
std::string FoundOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // flush fails if opening or writing failed, so either one is reported here.
  if (!out.flush()) Fail("the job could not be handed over");
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the interpreter said of the failure: its first line that names an error.
std::string Complaint(const fs::path& log) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    // A line "Error: x" yields "x", with the seven-character prefix cut off.
    if (line.starts_with("Error: ")) return line.substr(7);
    if (line.find("Unrecoverable error") != std::string::npos) return line;
  }
  return "the interpreter failed";
}

// Only calls safe between fork and exec: the limits, the folder, the descriptors, the program.
[[noreturn]] void RunChild(const char* folder, const char* log, std::uint64_t memory,
                           std::uint64_t written, char* const* arguments,
                           char* const* environment) {
  // RLIMIT_FSIZE at largestPage makes any file the interpreter writes beyond that size raise
  // SIGXFSZ. Its default action, restored below, kills the process, and Await reports that as
  // TooLarge.
  const rlimit address{memory, memory};
  const rlimit files{written, written};
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_AS, &address);
  ::setrlimit(RLIMIT_FSIZE, &files);
  ::setrlimit(RLIMIT_CORE, &noCore);
  // Our threads may hold signals back for the event loop; the interpreter hears them all.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGXFSZ, SIG_DFL);
  ::signal(SIGPIPE, SIG_DFL);
  // 126 marks a failure before the program ran and reads as Failed. 127 below, from a failed
  // execve, reads as NotStarted.
  if (::chdir(folder) != 0) ::_exit(126);
  const int input = ::open("/dev/null", O_RDONLY);
  const int output = ::open(log, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (input < 0 || output < 0) ::_exit(126);
  ::dup2(input, STDIN_FILENO);
  ::dup2(output, STDOUT_FILENO);
  ::dup2(output, STDERR_FILENO);
  ::close_range(3, ~0u, 0);
  ::execve(arguments[0], arguments, environment);
  ::_exit(127);
}

enum class Ending { Exited, Failed, TooLong, TooLarge, NotStarted };

Ending Await(pid_t child, std::chrono::milliseconds limit) {
  // A pidfd becomes readable when the child exits, which lets poll wait for the exit with a
  // timeout. If it cannot be opened, only the blocking waitpid below remains, with no time limit.
  const int watch = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool overTime = false;
  if (watch >= 0) {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // The remaining time is recomputed on each turn, so a poll cut short by a signal resumes
      // with whatever is left before the deadline.
      if (left.count() <= 0) {
        overTime = true;
        break;
      }
      pollfd ready{watch, POLLIN, 0};
      const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
      if (polled > 0) break;
      // Any poll error other than EINTR stops the watch and falls through to waitpid.
      if (polled < 0 && errno != EINTR) break;
    }
    ::close(watch);
  }
  // Killing before reaping lets waitpid return, and the child is reaped on every path.
  if (overTime) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (overTime) return Ending::TooLong;
  // SIGXFSZ comes from the file size limit set in RunChild; any other signal counts as a failure.
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGXFSZ ? Ending::TooLarge : Ending::Failed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return Ending::NotStarted;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::Exited : Ending::Failed;
}

}  // namespace

GhostscriptRenderer::GhostscriptRenderer() : GhostscriptRenderer(Limits{}) {}

GhostscriptRenderer::GhostscriptRenderer(Limits limits, std::string program)
    : limits_(limits), program_(std::move(program)) {}

std::vector<std::uint8_t> GhostscriptRenderer::RenderFirstPage(const PostScriptJob& job) {
  const std::string program = FoundOnPath(program_);
  if (program.empty()) Fail("Ghostscript (gs) is not installed");
  const PrivateFolder folder;
  WriteFile(folder.Path() / kJobName, job.Program);
  // The raw page holds three bytes per pixel plus room for its header, so 1000000 pixels allow
  // 3004096 bytes. The same number limits every file the child writes, the message log included.
  const std::uint64_t largestPage = job.MostPixels * 3 + kHeaderRoom;

  // Only the first page is rendered, to kPageName inside the folder, at the job's resolution.
  std::vector<std::string> words{program,
                                 "-q",
                                 "-dSAFER",
                                 "-dBATCH",
                                 "-dNOPAUSE",
                                 "-dLastPage=1",
                                 "-sDEVICE=pnmraw",
                                 "-r" + std::to_string(job.DotsPerInch),
                                 std::string("-sOutputFile=") + kPageName};
  if (job.Encapsulated) words.emplace_back("-dEPSCrop");
  words.emplace_back(kJobName);
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  // arguments points into words, which must stay alive and unchanged until execve; the null
  // pointer ends the list.
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // Nothing of ours reaches it: GS_OPTIONS and GS_LIB could undo -dSAFER.
  std::string home = "HOME=" + folder.Path().string();
  std::string temporary = "TMPDIR=" + folder.Path().string();
  std::string path = "PATH=/usr/bin:/bin";
  std::string language = "LC_ALL=C";
  std::vector<char*> environment{home.data(), temporary.data(), path.data(), language.data(),
                                 nullptr};
  // These are built before fork so that the child only passes pointers and does no allocation.
  const std::string folderName = folder.Path().string();
  const std::string log = (folder.Path() / kLogName).string();

  const pid_t child = ::fork();
  if (child < 0) Fail("the interpreter could not be started");
  if (child == 0) {
    RunChild(folderName.c_str(), log.c_str(), limits_.MemoryBytes, largestPage, arguments.data(),
             environment.data());
  }
  // Fail never returns, so no case falls through.
  switch (Await(child, limits_.Time)) {
    case Ending::Exited:
      break;
    case Ending::TooLong:
      Fail("the program ran longer than " + std::to_string(limits_.Time.count()) + " ms");
    case Ending::TooLarge:
      Fail("page too large");
    case Ending::NotStarted:
      Fail("Ghostscript (gs) could not be started");
    case Ending::Failed:
      Fail(Complaint(log));
  }
  std::error_code error;
  const auto size = fs::file_size(folder.Path() / kPageName, error);
  // A run that exits cleanly without a page, or a page whose size cannot be read, counts as no
  // page.
  if (error || size == 0) Fail("the program printed no page");
  // A page larger than the limit is refused even when the child exited cleanly.
  if (size > largestPage) Fail("page too large");
  return ReadFile(folder.Path() / kPageName);
}

}  // namespace kavrel
