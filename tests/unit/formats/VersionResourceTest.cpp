// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "FileBytes.h"
#include "TemporaryFolder.h"
#include "base/LittleEndian.h"
#include "base/SystemError.h"
#include "formats/version/FixedFileInfo.h"
#include "formats/version/VersionBlock.h"
#include "formats/version/VersionResource.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kFixtures = KAVREL_SOURCE_DIR "/tests/data/version/";
// The object that carries kavrel32's block: a small ELF file made by the real toolchain.
const std::string kVersionObject = KAVREL_VERSION_OBJECT;

// Where VS_FIXEDFILEINFO starts: its signature.
std::size_t FixedInfoOffset(const Bytes& bytes) {
  // The 32-bit signature 0xFEEF04BD that the first test checks, stored least significant byte
  // first as in the file. The first match is taken, so a fixture must not hold these bytes earlier
  // by chance. Offsets are counted from here: +8 and +12 hold the file version, +24 the flag mask,
  // +28 the flags, and +44 and +48 the two halves of the date.
  const std::uint8_t signature[] = {0xBD, 0x04, 0xEF, 0xFE};
  const auto found =
      std::search(bytes.begin(), bytes.end(), std::begin(signature), std::end(signature));
  // Throwing instead of returning the end keeps callers from doing arithmetic such as offset - 40
  // on a position that isn't there.
  if (found == bytes.end()) throw std::runtime_error("no fixed information in the fixture");
  return static_cast<std::size_t>(found - bytes.begin());
}

// The errno of the SystemError the constructor raises, or 0 when it succeeds.
int FailureCode(const std::string& file) {
  // Any other exception type escapes, so a wrong kind of failure fails the calling test instead of
  // being read as a code.
  try {
    VersionResource resource(file);
    return 0;
  } catch (const SystemError& failure) {
    return failure.Code();
  }
}

bool IsInstalled(const char* program) {
  // The shell's command -v exits with 0 only when the program is found on the PATH, and its output
  // is discarded.
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

struct Entry {
  const char* name;
  const char* value;
};

TEST(VersionResourceTest, OurProgramCarriesItsBlock) {
  const VersionResource resource(kVersionObject);
  // The names are looked up in the block of the ELF object, and the last two are expected to come
  // back empty.
  const Entry entries[] = {
      {"FileVersion", KAVREL_VERSION},
      {"ProductVersion", "1.0.0.0"},
      {"FileDescription", "Screen capture utility for Tektronix DSO"},
      {"LegalCopyright", "Copyright (C) 2026 The Kavrel32 developers"},
      {"CompanyName", "Selvane"},
      {"InternalName", "KAVREL32"},
      {"OriginalFilename", "kavrel32"},
      {"PrivateBuild", "Debian build"},
      {"LegalTrademarks", ""},
      {"ProductName", ""},
  };
  for (const Entry& entry : entries) {
    // Streaming the name labels a failing line with the key that differed.
    EXPECT_EQ(resource.GetVersionString(entry.name), entry.value) << entry.name;
  }
  EXPECT_EQ(resource.FileVersionMajor(), KAVREL_VERSION_MAJOR);
  EXPECT_EQ(resource.FileVersionMinor(), KAVREL_VERSION_MINOR);
  EXPECT_EQ(resource.FileVersionRelease(), KAVREL_VERSION_PATCH);
  EXPECT_EQ(resource.FileVersionBuild(), KAVREL_VERSION_TWEAK);
  // 0x0A is bits 0x02 and 0x08, which the flags test below spells Pre-release and Private build.
  EXPECT_EQ(resource.FileFlags(), 0x0Au);
  EXPECT_EQ(resource.FileDate(), 0u);
  EXPECT_EQ(resource.GetFlagsText(), "Pre-release, Private build");

  // The raw block is parsed again to check fixed fields that the accessors don't expose.
  const auto root = VersionBlock::Parse(resource.VersionData());
  ASSERT_TRUE(root);
  const auto fixed = FixedFileInfo::Read(root->Value);
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->Signature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->ProductVersionMS, fixed->FileVersionMS);
  EXPECT_EQ(fixed->ProductVersionLS, fixed->FileVersionLS);
  // 0x3F covers the six bits that the flag text has words for.
  EXPECT_EQ(fixed->FileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->FileOS, 4u);
  EXPECT_EQ(fixed->FileType, 1u);
  // Path segments are separated by a backslash and matched against UTF-16 keys.
  const VersionBlock* translation = root->Find(u"VarFileInfo\\Translation");
  ASSERT_TRUE(translation);
  // These are two little-endian 16-bit words, 0x0809 then 0x04E4, which is the pair the wanted
  // table is named after in the en-gb fixture.
  EXPECT_EQ(translation->Value, (Bytes{0x09, 0x08, 0xE4, 0x04}));
}

TEST(VersionResourceTest, ReaderAndBinutilsSeeTheSameSection) {
  TemporaryFolder folder;
  const std::string extracted = folder / "section.bin";
  // objcopy writes only the named section's raw bytes, and each path is single-quoted so that
  // spaces survive the shell.
  const std::string command = "objcopy -O binary --only-section=.kavrel.version '" +
                              kVersionObject + "' '" + extracted + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const VersionResource resource(kVersionObject);
  const Bytes data(resource.VersionData().begin(), resource.VersionData().end());
  // The comparison is byte for byte, so the reader must return exactly the section's contents,
  // with no header or padding.
  EXPECT_EQ(data, ReadFileBytes(extracted));
}

TEST(VersionResourceTest, ReadsTheUkEnglishTableOfAPeFile) {
  // Two tables, 040904b0 first; the wanted one is spelt 080904e4 in the file.
  const VersionResource resource(kFixtures + "en-gb.exe");
  const Entry entries[] = {
      {"CompanyName", "Fixture Works"},
      {"FileVersion", "3.1.4.1592"},
      {"fileversion", "3.1.4.1592"},
      {"LegalCopyright", "\u00A9 2026 Zo\u00EB \u00C5ngstr\u00F6m \U0001D11E"},
      {"LegalTrademarks", ""},
      {"Comments", ""},
      {"", ""},
  };
  for (const Entry& entry : entries) {
    EXPECT_EQ(resource.GetVersionString(entry.name), entry.value) << entry.name;
  }
  EXPECT_EQ(resource.FileVersionMajor(), 3);
  EXPECT_EQ(resource.FileVersionMinor(), 1);
  EXPECT_EQ(resource.FileVersionRelease(), 4);
  EXPECT_EQ(resource.FileVersionBuild(), 1592);
}

TEST(VersionResourceTest, AnotherTranslationGivesEmptyTextForEveryName) {
  // A PE32 file, where en-gb.exe is PE32+: its numbers are read all the same.
  const VersionResource resource(kFixtures + "en-us.exe");
  for (const char* name : {"CompanyName", "FileVersion", "LegalCopyright"}) {
    // There is no table for the translation the reader wants, so every lookup gives empty text.
    EXPECT_EQ(resource.GetVersionString(name), "") << name;
  }
  // The numbers come from the fixed information, which doesn't depend on the string tables.
  EXPECT_EQ(resource.FileVersionMajor(), 1);
  EXPECT_EQ(resource.FileVersionBuild(), 4);
}

TEST(VersionResourceTest, FlagWordsFollowTheTableOrder) {
  struct Case {
    std::uint32_t mask;
    std::uint32_t flags;
    std::uint32_t fileFlags;
    const char* words;
  };
  // FileFlags is mask AND flags: in the fifth case, mask 0x0A with flags 0x3F leaves 0x0A. In the
  // fourth, 0x16 is bits 0x02, 0x04 and 0x10, yet Inferred is printed first, so the words follow
  // the table's order, not the bit order. The last case sets only bits above 0x20, which have no
  // words.
  const Case cases[] = {
      {0x3F, 0x00, 0x00, ""},
      {0x3F, 0x0A, 0x0A, "Pre-release, Private build"},
      {0x3F, 0x3F, 0x3F, "Debug, Inferred, Patched, Pre-release, Private build, Special build"},
      {0x3F, 0x16, 0x16, "Inferred, Patched, Pre-release"},
      {0x0A, 0x3F, 0x0A, "Pre-release, Private build"},
      {0xFFFFFFFF, 0xFFFFFFC0, 0xFFFFFFC0, ""},
  };
  TemporaryFolder folder;
  const Bytes original = ReadFileBytes(kFixtures + "en-gb.exe");
  const std::size_t fixed = FixedInfoOffset(original);
  for (const Case& c : cases) {
    // Each case starts from an unpatched copy, so patches never accumulate across cases.
    Bytes patched = original;
    WriteLittleEndian32(patched, fixed + 24, c.mask);
    WriteLittleEndian32(patched, fixed + 28, c.flags);
    WriteFileBytes(folder / "flags.exe", patched);
    const VersionResource resource(folder / "flags.exe");
    EXPECT_EQ(resource.FileFlags(), c.fileFlags) << c.words;
    EXPECT_EQ(resource.GetFlagsText(), c.words);
    // The pseudo-name flags, in any mix of case, returns the same text as GetFlagsText.
    for (const char* name : {"flags", "FLAGS", "Flags", "fLaGs"}) {
      EXPECT_EQ(resource.GetVersionString(name), c.words) << name;
    }
    // Only the whole name matches; a prefix of it gives nothing.
    EXPECT_EQ(resource.GetVersionString("flag"), "");
  }
}

TEST(VersionResourceTest, FileDateJoinsBothHalves) {
  TemporaryFolder folder;
  Bytes bytes = ReadFileBytes(kFixtures + "en-gb.exe");
  const std::size_t fixed = FixedInfoOffset(bytes);
  WriteLittleEndian32(bytes, fixed + 44, 0x01D9ABCD);  // dwFileDateMS
  WriteLittleEndian32(bytes, fixed + 48, 0x12345678);  // dwFileDateLS
  WriteFileBytes(folder / "dated.exe", bytes);
  // The high word becomes the upper 32 bits: 0x01D9ABCD << 32 | 0x12345678.
  EXPECT_EQ(VersionResource(folder / "dated.exe").FileDate(), 0x01D9ABCD12345678u);
}

TEST(VersionResourceTest, FailuresRaiseSystemError) {
  TemporaryFolder folder;
  const Bytes pe = ReadFileBytes(kFixtures + "en-gb.exe");
  const Bytes elf = ReadFileBytes(kVersionObject);
  WriteFileBytes(folder / "empty", {});
  WriteFileBytes(folder / "text", {'h', 'e', 'l', 'l', 'o', '\n'});
  // The copy ends right where the fixed information would start, so the version block is
  // incomplete.
  WriteFileBytes(folder / "cut.exe",
                 Bytes(pe.begin(), pe.begin() + static_cast<std::ptrdiff_t>(FixedInfoOffset(pe))));
  // The section headers come last in an ELF file.
  WriteFileBytes(folder / "cut.o", Bytes(elf.begin(), elf.end() - 8));
  Bytes overlong = pe;
  // The root block starts 40 bytes before the fixed information: a 6-byte header, then the UTF-16
  // key with its terminator, padded to 32 bits. Its first two bytes are the little-endian wLength,
  // set here to 0xFFFF.
  overlong[FixedInfoOffset(pe) - 40] = 0xFF;  // root wLength beyond the resource
  overlong[FixedInfoOffset(pe) - 39] = 0xFF;
  WriteFileBytes(folder / "overlong.exe", overlong);

  struct Case {
    std::string file;
    int code;
  };
  // The codes tell the failures apart: ENOENT and EISDIR come from opening the file. ENOEXEC means
  // the bytes are no usable PE or ELF file, or are cut short. ENODATA means a readable file
  // without a block, and EINVAL means a block whose lengths don't fit.
  const Case cases[] = {
      {folder / "missing.exe", ENOENT},
      {folder.Path().string(), EISDIR},
      {folder / "empty", ENOEXEC},
      {folder / "text", ENOEXEC},
      {kFixtures + "no-version.exe", ENODATA},
      {"", ENODATA},  // this test program: an ELF file without the section
      {folder / "cut.exe", ENOEXEC},
      {folder / "cut.o", ENOEXEC},
      {folder / "overlong.exe", EINVAL},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureCode(c.file), c.code) << c.file;

  try {
    VersionResource resource(folder / "missing.exe");
    FAIL();
  } catch (const SystemError& failure) {
    // The message has two spaces after the full stop, then the errno number and its system text.
    EXPECT_STREQ(failure.what(), "System Error.  Code: 2. No such file or directory");
  }
}

// A file that lives in memory: thousands of variants cost no disk writes.
class MemoryFile {
 public:
  // The name is only a label, since the file has no entry in any directory.
  MemoryFile() : descriptor_(memfd_create("kavrel-version-test", 0)) {
    if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
  }
  // Copying is deleted below, so each descriptor is closed exactly once.
  ~MemoryFile() { close(descriptor_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // The reader opens files by name, and this /proc link to the descriptor gives it one, which ties
  // the class to Linux.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }
  void Write(const Bytes& bytes) const {
    // Truncating first keeps a shorter variant from inheriting the tail of a longer one written
    // before it. pwrite at offset 0 also leaves the descriptor's position alone.
    if (ftruncate(descriptor_, 0) != 0 ||
        pwrite(descriptor_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
      throw std::system_error(errno, std::generic_category(), "writing the memory file");
    }
  }

 private:
  int descriptor_;
};

// Whatever the bytes, the reader answers or raises SystemError: it never reads outside them,
// never crashes and never throws anything else.
TEST(VersionResourceTest, SurvivesTruncatedAndCorruptedFiles) {
  const MemoryFile file;
  // A fixed seed makes every damaged variant the same on each run, so a failure can be reproduced
  // from its round number.
  std::mt19937 random(1861);
  // Only SystemError is expected, and any other std::exception is recorded together with the
  // variant's description.
  const auto check = [&file](const Bytes& bytes, const std::string& what) {
    file.Write(bytes);
    try {
      // Beyond construction, both lookups are called, so the code that walks the strings and the
      // flags also meets the damaged bytes.
      const VersionResource resource(file.Path());
      (void)resource.GetVersionString("CompanyName");
      (void)resource.GetFlagsText();
    } catch (const SystemError&) {
    } catch (const std::exception& failure) {
      ADD_FAILURE() << what << ": " << failure.what();
    }
  };
  for (const std::string& fixture :
       {kFixtures + "en-gb.exe", kFixtures + "en-us.exe", kVersionObject}) {
    const Bytes original = ReadFileBytes(fixture);
    ASSERT_FALSE(original.empty()) << fixture;
    // Every prefix is tried, from empty up to one byte short of the whole file.
    for (std::size_t length = 0; length < original.size(); ++length) {
      check(Bytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length)),
            fixture + " cut to " + std::to_string(length));
    }
    // Half the damage anywhere in the file, half inside the version block's tree.
    const std::size_t blockStart = FixedInfoOffset(original) - 40;
    // The range is up to 800 bytes from the start of the root block, cut short at the end of the
    // file.
    const std::size_t blockLength = std::min<std::size_t>(original.size() - blockStart, 800);
    for (int round = 0; round < 2000; ++round) {
      Bytes damaged = original;
      // Odd rounds damage only the block and even rounds the whole file, which gives the half and
      // half.
      const bool inBlock = round % 2 == 1;
      // Each round changes one to four bytes.
      const std::size_t changes = 1 + random() % 4;
      for (std::size_t i = 0; i < changes; ++i) {
        const std::size_t offset =
            inBlock ? blockStart + random() % blockLength : random() % damaged.size();
        // The cast keeps the low byte of the 32-bit draw, which may equal the old value.
        damaged[offset] = static_cast<std::uint8_t>(random());
      }
      check(damaged, fixture + " round " + std::to_string(round));
    }
  }
}

// A real Windows program shipped by Debian (package win32-loader), against icoutils' wrestool.
TEST(VersionResourceTest, MatchesWrestoolOnADebianWindowsProgram) {
  const std::string program = "/usr/share/win32/win32-loader.exe";
  // The test is skipped rather than failed where the program or the tool is absent.
  if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not installed";
  if (!IsInstalled("wrestool")) GTEST_SKIP() << "wrestool (icoutils) is not installed";
  TemporaryFolder folder;
  const std::string extracted = folder / "version.bin";
  // 16 is the numeric resource type for version information, and --raw writes the resource bytes
  // unchanged.
  const std::string command = "wrestool -x --raw --type=16 '" + program + "' > '" + extracted + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Bytes expected = ReadFileBytes(extracted);
  ASSERT_FALSE(expected.empty());

  const VersionResource resource(program);
  EXPECT_EQ(Bytes(resource.VersionData().begin(), resource.VersionData().end()), expected);
  const std::size_t fixed = FixedInfoOffset(expected);
  // Each version word is split into its high and low 16-bit halves: +8 gives major and minor, and
  // +12 gives release and build.
  EXPECT_EQ(resource.FileVersionMajor(), *ReadLittleEndian32(expected, fixed + 8) >> 16);
  EXPECT_EQ(resource.FileVersionMinor(), *ReadLittleEndian32(expected, fixed + 8) & 0xFFFF);
  EXPECT_EQ(resource.FileVersionRelease(), *ReadLittleEndian32(expected, fixed + 12) >> 16);
  EXPECT_EQ(resource.FileVersionBuild(), *ReadLittleEndian32(expected, fixed + 12) & 0xFFFF);
  // As in the flags test, the flags word is masked by the mask word.
  EXPECT_EQ(resource.FileFlags(),
            *ReadLittleEndian32(expected, fixed + 28) & *ReadLittleEndian32(expected, fixed + 24));
}

}  // namespace
}  // namespace kavrel::testing
