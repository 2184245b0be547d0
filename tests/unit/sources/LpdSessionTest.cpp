// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sources/LpdSession.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each character becomes one byte, so zero bytes inside the string stay.
Bytes Of(const std::string& text) {
  return {text.begin(), text.end()};
}

// Builds an LPD subcommand: the code byte, the decimal byte count, a space, the name, LF, the
// contents, then the single zero byte that marks the file's end.
std::string FileSubcommand(char code, const std::string& name, const std::string& contents) {
  return std::string(1, code) + std::to_string(contents.size()) + " " + name + "\n" + contents +
         std::string(1, '\0');
}

// Control file lines: H gives the host, P the user and J the job name; the l line names the data
// file to print.
const std::string kControl =
    "Hscope-host\nPalice\nJTrace 1\nldfA001scope-host\nUdfA001scope-host\n"
    "NTrace 1\n";
// The explicit length of 8 keeps the zero byte inside the picture; with the newline the file is 9
// bytes.
const std::string kPicture = std::string("BM\x00\x01\n\x02\x03", 8) + "\n";

// A job as the print system's LPD client sends it: the control file first.
std::string ControlFirstJob(const std::string& queue) {
  // Command byte 2 receives a job for the queue; subcommand 2 sends the control file and 3 a data
  // file.
  return "\x02" + queue + "\n" + FileSubcommand('\x02', "cfA001scope-host", kControl) +
         FileSubcommand('\x03', "dfA001scope-host", kPicture);
}

struct Outcome {
  Bytes reply;
  std::vector<LpdJobFile> files;
  std::optional<std::string> refusal;
};

// The last chunk may be shorter than the rest; std::min keeps the subspan inside the stream. A
// refusal seen in any step is kept.
Outcome FeedInChunks(LpdSession& session, const std::string& stream, std::size_t chunk) {
  Outcome outcome;
  const Bytes bytes = Of(stream);
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    LpdSession::Step step =
        session.Feed(std::span(bytes).subspan(at, std::min(chunk, bytes.size() - at)));
    outcome.reply.insert(outcome.reply.end(), step.Reply.begin(), step.Reply.end());
    for (LpdJobFile& file : step.Files) outcome.files.push_back(std::move(file));
    if (step.Refusal) outcome.refusal = step.Refusal;
  }
  return outcome;
}

// Five zero bytes: one for the receive-job command, then for each of the two files one after its
// subcommand line and one after its end mark, 1 + 2 * 2 = 5.
TEST(LpdSessionTest, AJobIsAcknowledgedStepByStepAndItsDataFileComesWithTheJobsNames) {
  // However the network splits the stream, the job is the same.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
    SCOPED_TRACE(chunk);
    LpdSession session("scope", 1 << 20);
    const Outcome outcome = FeedInChunks(session, ControlFirstJob("scope"), chunk);
    EXPECT_EQ(outcome.reply, Bytes(5, 0));
    ASSERT_EQ(outcome.files.size(), 1U);
    EXPECT_EQ(outcome.files[0].Bytes, Of(kPicture));
    EXPECT_EQ(outcome.files[0].JobName, "Trace 1");
    EXPECT_EQ(outcome.files[0].User, "alice");
    EXPECT_EQ(outcome.files[0].Host, "scope-host");
    EXPECT_FALSE(outcome.refusal);
    EXPECT_EQ(session.Unfinished(), "");
    // After a whole job nothing is unfinished and no bytes are held.
    EXPECT_EQ(session.BytesHeld(), 0U);
  }
}

// An empty queue name takes any queue. The control file names dfB twice, yet dfB comes once, in
// the order of its first mention, ahead of dfA.
TEST(LpdSessionTest, DataFilesMayComeFirstAndEachNamedFileIsDeliveredOnceInTheControlFilesOrder) {
  LpdSession session("", 1 << 20);
  const std::string control = "Hh\nPp\nldfB\nldfA\nldfB\n";  // dfB twice: two copies
  // substr(6) drops "\x02next\n", six bytes, so the next job's files follow under the same
  // receive-job command.
  const Outcome outcome = FeedInChunks(
      session,
      "\x02"
      "any-queue\n" +
          FileSubcommand('\x03', "dfA", "first") + FileSubcommand('\x03', "dfB", "second") +
          FileSubcommand('\x02', "cfA", control) + ControlFirstJob("next").substr(6),
      4096);
  EXPECT_FALSE(outcome.refusal);
  ASSERT_EQ(outcome.files.size(), 3U);
  EXPECT_EQ(outcome.files[0].Bytes, Of("second"));
  EXPECT_EQ(outcome.files[1].Bytes, Of("first"));
  // The next job on the same connection keeps its own names.
  EXPECT_EQ(outcome.files[2].JobName, "Trace 1");
}

// The session's room of 2048 bytes is reported as 2 kB; each refusal ends the replies with the
// byte 1 after any zeros already sent, e.g. the file that runs past its count of 3 gets 0 for the
// command, 0 for its line, then 1.
TEST(LpdSessionTest, WhatIsNotAJobForThisQueueIsRefusedWithANegativeAcknowledgement) {
  struct Case {
    std::string name;
    std::string stream;
    Bytes reply;
    std::string refusal;
  };
  const std::string job = "\x02scope\n";
  const Case cases[] = {
      {"another queue",
       "\x02other\n",
       {1},
       "LPD queue \"other\" is not served; the queue here "
       "is \"scope\""},
      {"queue state", "\x04scope\n", {1}, "LPD command 4 is not served; only receive job (2) is"},
      {"empty command", "\n", {1}, "LPD command 0 is not served; only receive job (2) is"},
      {"unknown subcommand", job + "\x09whatever\n", {0, 1}, "LPD subcommand 9 is unknown"},
      {"no count",
       job + "\x03 dfA\n",
       {0, 1},
       "the LPD file line \" dfA\" is not a count and a name"},
      {"no name",
       job + "\x03"
             "12\n",
       {0, 1},
       "the LPD file line \"12\" is not a count and a name"},
      {"negative count",
       job + "\x03-5 dfA\n",
       {0, 1},
       "the LPD file line \"-5 dfA\" is not a count and a name"},
      {"count longer than the job's room",
       job + "\x03"
             "2049 dfA\n",
       {0, 1},
       "an LPD job larger than the buffer of 2 kB: refused"},
      {"count of a size beyond any",
       job + "\x03"
             "99999999999999999999999 dfA\n",
       {0, 1},
       "the LPD file line \"99999999999999999999999 dfA\" is not a count and a name"},
      {"a file longer than its count",
       job + "\x03"
             "3 dfA\nabcdef",
       {0, 0, 1},
       "the LPD file \"dfA\" does not end where its count of 3 bytes says"},
      {"a queue name of 10,000 bytes",
       "\x02" + std::string(10000, 'q') + "\n",
       {1},
       "an LPD command line longer than 1024 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LpdSession session("scope", 2048);
    const Outcome outcome = FeedInChunks(session, c.stream, 100);
    EXPECT_EQ(outcome.reply, c.reply);
    EXPECT_EQ(outcome.refusal, c.refusal);
    EXPECT_TRUE(outcome.files.empty());
    // Nothing more is taken from a connection refused.
    EXPECT_TRUE(session.Feed(Of(ControlFirstJob("scope"))).Reply.empty());
    EXPECT_EQ(session.BytesHeld(), 0U);
  }
}

// 6000 bytes fit in 10240 and so do 5000, but together they make 11000; the fourth reply, 1,
// refuses the dfB line before its contents arrive.
TEST(LpdSessionTest, AJobsFilesTogetherMayNotPassTheRoom) {
  LpdSession session("", 10240);
  const Outcome outcome =
      FeedInChunks(session,
                   "\x02q\n" + FileSubcommand('\x03', "dfA", std::string(6000, 'a')) +
                       "\x03"
                       "5000 dfB\n",
                   4096);
  EXPECT_EQ(outcome.reply, Bytes({0, 0, 0, 1}));
  EXPECT_EQ(outcome.refusal, "an LPD job larger than the buffer of 10 kB: refused");
}

// A stream that stops before any file has begun, or a job aborted with subcommand 1, leaves
// nothing to report; every other early end names what is dropped.
TEST(LpdSessionTest, AConnectionEndedBeforeTheJobIsWholeSaysWhatIsDropped) {
  struct Case {
    std::string name;
    std::string stream;
    std::string unfinished;
  };
  const std::string job = "\x02q\n";
  const Case cases[] = {
      {"nothing sent", "", ""},
      {"only the command", job, ""},
      {"inside a file",
       job + "\x03"
             "10 dfA\nabcd",
       "the LPD connection ended inside the file \"dfA\" after 4 of its 10 bytes: its job is "
       "dropped"},
      {"before the file's end mark",
       job + "\x03"
             "4 dfA\nabcd",
       "the LPD connection ended inside the file \"dfA\" after 4 of its 4 bytes: its job is "
       "dropped"},
      {"the control file names a file that never came",
       job + FileSubcommand('\x02', "cfA", "ldfZ\n") + FileSubcommand('\x03', "dfA", "data"),
       "the LPD connection ended before every data file its control file names: the job is "
       "dropped"},
      {"data without a control file", job + FileSubcommand('\x03', "dfA", "data"),
       "the LPD connection ended without the job's control file: 4 bytes dropped"},
      {"a job aborted", job + FileSubcommand('\x03', "dfA", "data") + "\x01\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LpdSession session("", 1 << 20);
    const Outcome outcome = FeedInChunks(session, c.stream, 4096);
    EXPECT_FALSE(outcome.refusal);
    EXPECT_TRUE(outcome.files.empty());
    EXPECT_EQ(session.Unfinished(), c.unfinished);
  }
}

}  // namespace
}  // namespace kavrel::testing
