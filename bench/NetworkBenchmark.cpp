// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures kavrel32-capture with a raw network source on loopback: the throughput of one
// connection, 100 hardcopies from 16 connections at once with the time from each peer's close to
// its line (the file is then on disk), and the resident memory with 16 connections open and
// idle; and prints the figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BmpFixture.h"
#include "CaptureServiceProcess.h"
#include "FileBytes.h"
#include "NetworkPeer.h"
#include "TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;
using bench::Megabytes;
using bench::Monotonic;
using bench::ProcField;
using bench::Service;
using kavrel::testing::NetworkPeer;
namespace fs = std::filesystem;

// Thread c sends hardcopies c, c+16, c+32 and so on, below 100. Since 100 = 16×6 + 4, threads 0 to
// 3 send seven hardcopies each and threads 4 to 15 send six.
constexpr int kHardcopies = 100;
constexpr int kConnections = 16;

double Milliseconds(Monotonic::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// This builds the raw socket source on loopback that each Service below is started with.
std::string Uri(std::uint16_t port) {
  return "socket://127.0.0.1:" + std::to_string(port);
}

// Waits until the service takes connections: its first line, listening, goes to standard error.
std::unique_ptr<NetworkPeer> Connect(std::uint16_t port) {
  // A new peer is tried every 10 ms until bench::kLongestWait has passed.
  const auto deadline = Monotonic::now() + bench::kLongestWait;
  while (Monotonic::now() < deadline) {
    auto peer = std::make_unique<NetworkPeer>(port);
    if (peer->Connected()) return peer;
    std::this_thread::sleep_for(10ms);
  }
  bench::GiveUp("the service does not listen");
}

void Throughput(const fs::path& home, const fs::path& targets) {
  // An 8-bit picture of 8192 by 8192: 64 MiB, as a large plot or a scan might be.
  const std::vector<std::uint8_t> hardcopy = kavrel::testing::MakeBmp(8192, 8192, 8);
  const std::uint16_t port = NetworkPeer::FreePort();
  // Integer division drops the remainder of hardcopy.size() / 1024, and the +1 keeps the figure
  // from falling below the hardcopy's size counted in 1024-byte units.
  Service service({"--source", Uri(port) + "?buffer=" + std::to_string(hardcopy.size() / 1024 + 1),
                   "--target", (targets / "large##.bmp").string()},
                  home);
  const std::unique_ptr<NetworkPeer> peer = Connect(port);
  // The clock starts after the connection is made, so connecting is left out. The received rate
  // covers the time from the first Send to the close of sending.
  const auto start = Monotonic::now();
  if (!peer->Send(hardcopy)) bench::GiveUp("the large hardcopy was not taken");
  peer->CloseSending();
  const auto sent = Monotonic::now();
  // The service's line names the peer by its local port. written − sent is the time from the close
  // to that line.
  const auto [line, written] =
      service.WaitForEnding(" from socket://127.0.0.1:" + std::to_string(peer->LocalPort()));
  // Megabytes here are decimal (1e6 bytes), matching the MB/s goal.
  const double megabytes = static_cast<double>(hardcopy.size()) / 1e6;
  std::printf("one raw connection on loopback, %.0f MB (goal: at least 100 MB/s)\n", megabytes);
  std::printf("  received at %.0f MB/s; its file written and its line %.0f ms after the close\n",
              megabytes / std::chrono::duration<double>(sent - start).count(),
              Milliseconds(written - sent));
  // The first file of the large## series is large00.bmp.
  std::printf("  whole in its file: %s\n",
              kavrel::testing::ReadFileBytes(targets / "large00.bmp") == hardcopy ? "yes" : "NO");
}

void ManyAtOnce(const fs::path& home, const fs::path& targets) {
  const std::vector<std::uint8_t> hardcopy = kavrel::testing::ReadFileBytes(
      KAVREL_SOURCE_DIR "/tools/virtual-scope/samples/tds-mono-640x480.bmp");
  const std::uint16_t port = NetworkPeer::FreePort();
  Service service({"--source", Uri(port), "--target", (targets / "many##.bmp").string()}, home);
  // The peer returned here is dropped at once; it only confirms that the service listens.
  Connect(port);
  std::mutex mutex;
  // closed is shared by all sixteen threads and is guarded by mutex. It holds each peer's local
  // port with the moment that peer closed its sending side.
  std::vector<std::pair<std::uint16_t, Monotonic::time_point>> closed;
  std::vector<std::thread> instruments;
  instruments.reserve(kConnections);
  for (int c = 0; c < kConnections; ++c) {
    // c is captured by value because each thread needs its own starting index; everything else is
    // shared by reference.
    instruments.emplace_back([&, c] {
      for (int h = c; h < kHardcopies; h += kConnections) {
        NetworkPeer peer(port);
        if (!peer.Send(hardcopy)) bench::GiveUp("a hardcopy was not taken");
        peer.CloseSending();
        // The close time is read before the lock is taken, so waiting for another thread's lock
        // does not add to the measured delay.
        const auto now = Monotonic::now();
        {
          const std::lock_guard lock(mutex);
          closed.emplace_back(peer.LocalPort(), now);
        }
        std::vector<std::uint8_t> answer;
        // The thread waits for the service to close its side before it opens its next connection,
        // so each thread has at most one connection open at a time.
        peer.ReceiveUntilClosed(answer, bench::kLongestWait);
      }
    });
  }
  for (std::thread& instrument : instruments) instrument.join();
  std::vector<double> delays;
  delays.reserve(closed.size());
  // Lines are matched only after every thread has joined. Each delay runs from the recorded close
  // to the time WaitForEnding gives with that peer's line.
  for (const auto& [peerPort, at] : closed) {
    const auto line = service.WaitForEnding(" from socket://127.0.0.1:" + std::to_string(peerPort));
    delays.push_back(Milliseconds(line.second - at));
  }
  int whole = 0;
  for (int i = 0; i < kHardcopies; ++i) {
    // The series numbers have two digits: i = 7 gives many07.bmp and i = 42 gives many42.bmp.
    const std::string name = std::string(i < 10 ? "many0" : "many") + std::to_string(i) + ".bmp";
    // The comparison's bool adds 1 for every file whose bytes equal the hardcopy.
    whole += kavrel::testing::ReadFileBytes(targets / name) == hardcopy;
  }
  std::printf(
      "%d hardcopies of %zu bytes from %d connections at once (goal: none lost; p99 under 20 ms)\n",
      kHardcopies, hardcopy.size(), kConnections);
  std::printf(
      "  %d whole in their files; the peer's close to the file on disk and its line: p50 "
      "%.1f ms, p99 %.1f ms, max %.1f ms\n",
      whole, bench::Percentile(delays, 0.5), bench::Percentile(delays, 0.99),
      bench::Percentile(delays, 1.0));
}

void IdleConnections(const fs::path& home, const fs::path& targets) {
  const std::uint16_t port = NetworkPeer::FreePort();
  Service service({"--source", Uri(port), "--target", (targets / "idle##.bmp").string()}, home);
  Connect(port);
  // The one-second pauses let the service settle before each reading of VmRSS from /proc.
  std::this_thread::sleep_for(1s);
  const long before = ProcField(service.Pid(), "status", "VmRSS", false);
  std::vector<std::unique_ptr<NetworkPeer>> open;
  open.reserve(kConnections);
  // The sixteen peers stay in open, and so stay connected, until the function returns, after the
  // second reading.
  for (int c = 0; c < kConnections; ++c) open.push_back(Connect(port));
  std::this_thread::sleep_for(1s);
  std::printf("%d idle connections open: %s resident (%s without them), %s its own\n", kConnections,
              Megabytes(ProcField(service.Pid(), "status", "VmRSS", false)).c_str(),
              Megabytes(before).c_str(),
              Megabytes(ProcField(service.Pid(), "status", "RssAnon", false)).c_str());
}

}  // namespace

int main() {
  kavrel::testing::TemporaryFolder home("kavrel-bench-");
  // All services share one home folder, and each series uses its own name prefix so their files
  // cannot collide.
  const fs::path targets = home.Path() / "targets";
  fs::create_directory(targets);
  Throughput(home.Path(), targets);
  ManyAtOnce(home.Path(), targets);
  IdleConnections(home.Path(), targets);
  // Each file is made durable before its line, one after another in the series' order; in memory
  // the network's and the pipeline's own share shows.
  if (fs::is_directory("/dev/shm")) {
    // This folder lies outside the TemporaryFolder, so it is removed explicitly once the second
    // ManyAtOnce run ends.
    const fs::path memory = fs::path("/dev/shm") / home.Path().filename();
    fs::create_directory(memory);
    std::printf("the same to %s, a file system in memory\n", memory.c_str());
    ManyAtOnce(home.Path(), memory);
    fs::remove_all(memory);
  }
  return 0;
}
