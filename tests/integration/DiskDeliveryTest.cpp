// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QImage>
#include <csignal>
#include <fstream>

#include "BmpFixture.h"
#include "FileBytes.h"
#include "ScopeToDelivery.h"
#include "TemporaryFolder.h"
#include "delivery/FileSeries.h"

namespace kavrel::testing {
namespace {

// Limits the size of any file this process writes, as a full disk would.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that an oversized write fails with "File too large" instead of ending
  // the process. Only the soft limit is lowered; the hard limit is kept.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Restores the saved limit so that later tests write files freely.
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

// Hardcopies from the virtual scope through the program's capture path onto a real disk.
class DiskDeliveryTest : public ::testing::Test, protected ScopeToDelivery {
 protected:
  DiskDeliveryTest() {
    // The pattern is set before Listen starts taking hardcopies.
    state.TargetFile = folder / "Tek##.bmp";
    Listen();
  }

  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(
        std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()));
  }

  TemporaryFolder folder;
};

std::vector<std::uint8_t> Sample(const char* name) {
  return ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/" + name);
}

TEST_F(DiskDeliveryTest, HardcopiesLandAsNumberedFilesByteForByte) {
  auto hardcopy = Sample("tds-mono-640x480.bmp");
  // The three trailing bytes make the reported size 38462 + 3 = 38465, and they must reach the
  // file too.
  hardcopy.insert(hardcopy.end(), {0x0D, 0x0A, 0x00});  // what follows the image is kept
  for (const char* name : {"Tek00.bmp", "Tek01.bmp"}) {
    EXPECT_EQ(Capture(hardcopy), "38465 bytes written to " + (folder / name));
    EXPECT_EQ(ReadFileBytes(folder / name), hardcopy) << name;
  }
  EXPECT_EQ(FilesInFolder(), 2u) << "no temporary file is left behind";
}

TEST_F(DiskDeliveryTest, RefusedTransfersWriteNothing) {
  // Bytes that do not start a bitmap are refused before any file is made.
  EXPECT_EQ(Capture({'G', 'I', 'F', '8'}), "Error: Not a valid bitmap");
  EXPECT_EQ(FilesInFolder(), 0u);
  // With Tek99.bmp already present, the capture reports the series full and writes nothing more.
  std::ofstream(folder / "Tek99.bmp") << "kept";
  EXPECT_EQ(Capture(MakeBmp(8, 8, 8)), "Error: File series is full");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(DiskDeliveryTest, FileThatCannotBeCreatedIsReported) {
  // A plain file stands where a folder is expected, so creating the file fails with "Not a
  // directory".
  std::ofstream(folder / "not-a-folder") << "x";
  state.TargetFile = folder / "not-a-folder/Tek.bmp";
  EXPECT_EQ(Capture(MakeBmp(8, 8, 8)),
            "Cannot create file \"" + state.TargetFile + "\". Not a directory");
}

TEST_F(DiskDeliveryTest, FullDiskLeavesNoPartialFileAndTheOldFileIntact) {
  state.TargetFile = folder / "Tek.bmp";
  const auto previous = MakeBmp(8, 8, 8);
  EXPECT_EQ(Capture(previous), "1142 bytes written to " + state.TargetFile);

  // A 4096-byte limit is far below the size of a 640x480 one-bit bitmap, so the write fails. The
  // earlier file must survive unchanged, and no partial file may remain.
  const FileSizeLimit fullDisk(4096);
  EXPECT_EQ(Capture(MakeBmp(640, 480, 1)),
            "Cannot create file \"" + state.TargetFile + "\". File too large");
  EXPECT_EQ(ReadFileBytes(state.TargetFile), previous);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(DiskDeliveryTest, PngSeriesIsNumberedAndErasedLikeAnyOther) {
  state.TargetFile = folder / "Tek##.PNG";
  const auto hardcopy = Sample("tds-mono-640x480.bmp");
  for (const char* name : {"Tek00.PNG", "Tek01.PNG", "Tek02.PNG"}) {
    // The message reports the 38462 bytes received, even though the file is written as PNG.
    EXPECT_EQ(Capture(hardcopy), "38462 bytes written to " + (folder / name));
    EXPECT_EQ(QImage(QString::fromStdString(folder / name), "PNG").size(), QSize(640, 480)) << name;
  }
  // "Tek.PNG" has no number, so it is not part of the series. Erasing the series removes only the
  // three numbered files and leaves this one.
  std::ofstream(folder / "Tek.PNG") << "not a member";
  std::string question;
  EraseFileSeries(state.TargetFile, [&](const std::string& asked) {
    question = asked;
    return true;
  });
  EXPECT_EQ(question, "Are you sure you want to delete the series Tek##.PNG?");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(DiskDeliveryTest, FullDiskLeavesThePreviousPngIntact) {
  state.TargetFile = folder / "Tek.png";
  const auto hardcopy = Sample("tds-mono-640x480.bmp");
  EXPECT_EQ(Capture(hardcopy), "38462 bytes written to " + state.TargetFile);
  const auto previous = ReadFileBytes(state.TargetFile);

  // A 1024-byte limit stops the new PNG, and the previous PNG must stay byte for byte.
  const FileSizeLimit fullDisk(1024);
  EXPECT_EQ(Capture(hardcopy), "Cannot create file \"" + state.TargetFile + "\". File too large");
  EXPECT_EQ(ReadFileBytes(state.TargetFile), previous);
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
}  // namespace kavrel::testing
