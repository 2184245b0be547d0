// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kavrel {

// A printed file of an LPD job, with what the job's control file says of it.
struct LpdJobFile {
  std::vector<std::uint8_t> Bytes;
  std::string JobName;
  std::string User;
  std::string Host;
};

// The receiving side of one LPD connection (RFC 1179): the "receive job" command for the
// queue served, then control and data files, each acknowledged. A job is complete when its
// control file and every data file it names have come, in either order. Anything else ends the
// connection: another command, an unknown subcommand, a line longer than any real one, a file
// larger than the job's room, or a file that does not end where its count says.
class LpdSession {
 public:
  // What one arrival leads to.
  struct Step {
    // To send back, in order.
    std::vector<std::uint8_t> Reply;
    // The data files of every job completed, in the order the control file names them.
    std::vector<LpdJobFile> Files;
    // Set when the connection must end: why, in the log's words.
    std::optional<std::string> Refusal;
  };

  // An empty queue serves any queue name. largestJob bounds the bytes of one job's files.
  LpdSession(std::string queue, std::uint64_t largestJob);

  Step Feed(std::span<const std::uint8_t> bytes);
  // The bytes held for a job not yet complete.
  std::uint64_t BytesHeld() const;
  // What ending the connection now would leave undelivered, in the log's words; empty when
  // nothing would be.
  std::string Unfinished() const;

 private:
  enum class Stage { Command, Subcommand, FileBody, FileEnd, Ended };
  struct ControlFile {
    std::string JobName;
    std::string User;
    std::string Host;
    // The data files the job prints, each once, in the order first named.
    std::vector<std::string> DataFiles;
  };

  void TakeLineByte(std::uint8_t byte, Step& step);
  void Command(const std::string& line, Step& step);
  void Subcommand(const std::string& line, Step& step);
  void StartFile(const std::string& line, bool control, Step& step);
  void EndFile(std::uint8_t byte, Step& step);
  void CompleteJobIfWhole(Step& step);
  void Refuse(std::string why, Step& step);
  void DropJob();

  std::string queue_;
  std::uint64_t largestJob_;
  Stage stage_ = Stage::Command;
  std::string line_;
  std::string fileName_;
  bool fileIsControl_ = false;
  std::uint64_t fileSize_ = 0;
  std::vector<std::uint8_t> file_;
  std::optional<ControlFile> control_;
  std::map<std::string, std::vector<std::uint8_t>> dataFiles_;
  std::uint64_t held_ = 0;
};

}  // namespace kavrel
