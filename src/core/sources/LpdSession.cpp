// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/LpdSession.h"

#include <algorithm>
#include <utility>

namespace kavrel {
namespace {

// Command and subcommand codes are the first byte of a line. kReceiveJob and kReceiveControlFile
// share the value 2 and are told apart by the stage. A reply of 0 accepts and 1 refuses.
constexpr std::uint8_t kReceiveJob = 2;
constexpr std::uint8_t kAbortJob = 1;
constexpr std::uint8_t kReceiveControlFile = 2;
constexpr std::uint8_t kReceiveDataFile = 3;
constexpr std::uint8_t kAccepted = 0;
constexpr std::uint8_t kRefused = 1;
// Far above any queue name or file line a client sends; a longer line is refused before it
// can fill memory.
constexpr std::size_t kLongestLine = 1024;
// A count of more digits than this is larger than any job anyway.
constexpr std::size_t kLongestCount = 18;
// The control file's letters for lines that print a data file.
constexpr std::string_view kPrintLetters = "cdfglnoprtv";

// The text is not escaped, so a quote inside it stays as it is.
std::string Quoted(std::string_view text) {
  return '"' + std::string(text) + '"';
}

// Eighteen digits are at most 10^18 - 1, well below 2^64 (about 1.8 * 10^19), so the loop cannot
// overflow; empty text is refused.
std::optional<std::uint64_t> FileCount(std::string_view digits) {
  if (digits.empty() || digits.size() > kLongestCount ||
      !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t count = 0;
  for (const char c : digits) count = count * 10 + static_cast<std::uint64_t>(c - '0');
  return count;
}

}  // namespace

LpdSession::LpdSession(std::string queue, std::uint64_t largestJob)
    : queue_(std::move(queue)), largestJob_(largestJob) {}

// One call can cover several lines and files, and its replies pile up in one Step in order. Once
// the stage is Ended, the bytes left are ignored.
LpdSession::Step LpdSession::Feed(std::span<const std::uint8_t> bytes) {
  Step step;
  while (!bytes.empty() && stage_ != Stage::Ended) {
    if (stage_ == Stage::FileBody) {
      // File bytes are taken in one block. With fileSize_ 100, 60 already held and 70 arriving,
      // take is 40; the next loop pass handles the 30 bytes left as the terminating byte and then
      // as lines.
      const std::size_t take =
          static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_ - file_.size(), bytes.size()));
      file_.insert(file_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
      // Only data files count toward held_; a control file is checked against the room in
      // StartFile but never added.
      if (!fileIsControl_) held_ += take;
      bytes = bytes.subspan(take);
      if (file_.size() == fileSize_) stage_ = Stage::FileEnd;
    } else if (stage_ == Stage::FileEnd) {
      EndFile(bytes.front(), step);
      bytes = bytes.subspan(1);
    } else {
      TakeLineByte(bytes.front(), step);
      bytes = bytes.subspan(1);
    }
  }
  return step;
}

std::uint64_t LpdSession::BytesHeld() const {
  return held_;
}

// A file cut short is reported first. Next comes a control file still waiting for data files, and
// then data files with no control file.
std::string LpdSession::Unfinished() const {
  if (stage_ == Stage::FileBody || stage_ == Stage::FileEnd) {
    return "the LPD connection ended inside the file " + Quoted(fileName_) + " after " +
           std::to_string(file_.size()) + " of its " + std::to_string(fileSize_) +
           " bytes: its job is dropped";
  }
  if (control_) {
    return "the LPD connection ended before every data file its control file names: the "
           "job is dropped";
  }
  if (!dataFiles_.empty()) {
    return "the LPD connection ended without the job's control file: " + std::to_string(held_) +
           " bytes dropped";
  }
  return {};
}

void LpdSession::TakeLineByte(std::uint8_t byte, Step& step) {
  if (byte != '\n') {
    // The limit leaves out the newline: 1024 bytes pass and the 1025th refuses. A carriage return
    // is not stripped and stays part of the line.
    if (line_.size() == kLongestLine) {
      Refuse("an LPD command line longer than " + std::to_string(kLongestLine) + " bytes", step);
      return;
    }
    line_.push_back(static_cast<char>(byte));
    return;
  }
  // exchange empties line_, so the next line starts from nothing.
  const std::string line = std::exchange(line_, {});
  if (stage_ == Stage::Command) {
    Command(line, step);
  } else {
    Subcommand(line, step);
  }
}

void LpdSession::Command(const std::string& line, Step& step) {
  // An empty line reads as code 0 and is refused like any other command.
  const std::uint8_t code = line.empty() ? 0 : static_cast<std::uint8_t>(line.front());
  if (code != kReceiveJob) {
    Refuse("LPD command " + std::to_string(code) + " is not served; only receive job (2) is", step);
    return;
  }
  // The rest of the line is the queue, untrimmed: a trailing space makes a different name.
  const std::string queue = line.substr(1);
  if (!queue_.empty() && queue != queue_) {
    Refuse("LPD queue " + Quoted(queue) + " is not served; the queue here is " + Quoted(queue_),
           step);
    return;
  }
  step.Reply.push_back(kAccepted);
  stage_ = Stage::Subcommand;
}

void LpdSession::Subcommand(const std::string& line, Step& step) {
  const std::uint8_t code = line.empty() ? 0 : static_cast<std::uint8_t>(line.front());
  // Abort discards the job but pushes no reply and stays in Subcommand, so another job can follow.
  if (code == kAbortJob) {
    DropJob();
  } else if (code == kReceiveControlFile || code == kReceiveDataFile) {
    StartFile(line.substr(1), code == kReceiveControlFile, step);
  } else {
    Refuse("LPD subcommand " + std::to_string(code) + " is unknown", step);
  }
}

// "12 dfA001" gives a count of 12 and the name "dfA001". A line with no space or with an empty
// name is refused, even when the whole line parses as a count.
void LpdSession::StartFile(const std::string& line, bool control, Step& step) {
  const std::size_t space = line.find(' ');
  const std::optional<std::uint64_t> count = FileCount(line.substr(0, space));
  if (!count || space == std::string::npos || space + 1 == line.size()) {
    Refuse("the LPD file line " + Quoted(line) + " is not a count and a name", step);
    return;
  }
  // held_ never exceeds largestJob_ and the count is below 10^18, so the sum does not wrap.
  if (held_ + *count > largestJob_) {
    Refuse("an LPD job larger than the buffer of " + std::to_string(largestJob_ >> 10) +
               " kB: refused",
           step);
    return;
  }
  fileName_ = line.substr(space + 1);
  fileIsControl_ = control;
  fileSize_ = *count;
  file_.clear();
  // The reservation is bounded by the room check above.
  file_.reserve(static_cast<std::size_t>(fileSize_));
  step.Reply.push_back(kAccepted);
  // An empty file has no body, so the next byte must already be the terminating zero.
  stage_ = fileSize_ == 0 ? Stage::FileEnd : Stage::FileBody;
}

void LpdSession::EndFile(std::uint8_t byte, Step& step) {
  if (byte != 0) {
    Refuse("the LPD file " + Quoted(fileName_) + " does not end where its count of " +
               std::to_string(fileSize_) + " bytes says",
           step);
    return;
  }
  step.Reply.push_back(kAccepted);
  stage_ = Stage::Subcommand;
  std::vector<std::uint8_t> file = std::exchange(file_, {});
  if (!fileIsControl_) {
    // A data file named again replaces the earlier one in the map.
    dataFiles_[fileName_] = std::move(file);
    CompleteJobIfWhole(step);
    return;
  }
  // Each control line is one letter and its value. A later J, P or H line overrides an earlier
  // one, and each print line adds a data file name once.
  ControlFile control;
  std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view entry = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Empty lines are skipped, which makes entry.front() valid below.
    if (entry.empty()) continue;
    const std::string value(entry.substr(1));
    if (entry.front() == 'J') control.JobName = value;
    if (entry.front() == 'P') control.User = value;
    if (entry.front() == 'H') control.Host = value;
    if (kPrintLetters.find(entry.front()) != std::string_view::npos &&
        std::ranges::find(control.DataFiles, value) == control.DataFiles.end()) {
      control.DataFiles.push_back(value);
    }
  }
  control_ = std::move(control);
  CompleteJobIfWhole(step);
}

// A control file that names no data file completes at once and delivers nothing.
void LpdSession::CompleteJobIfWhole(Step& step) {
  if (!control_ || !std::ranges::all_of(control_->DataFiles, [this](const std::string& name) {
        return dataFiles_.contains(name);
      })) {
    return;
  }
  for (const std::string& name : control_->DataFiles) {
    // The bytes are moved out, and DropJob then clears the map, which also discards any data file
    // the control file did not name.
    step.Files.push_back(
        {std::move(dataFiles_[name]), control_->JobName, control_->User, control_->Host});
  }
  DropJob();
}

// The Ended stage makes Feed ignore the rest; the job and any partial file are dropped.
void LpdSession::Refuse(std::string why, Step& step) {
  step.Reply.push_back(kRefused);
  step.Refusal = std::move(why);
  stage_ = Stage::Ended;
  DropJob();
  file_.clear();
}

void LpdSession::DropJob() {
  control_.reset();
  dataFiles_.clear();
  held_ = 0;
}

}  // namespace kavrel
