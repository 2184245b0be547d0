// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TemporaryFolder.h"
#include "dialogs/InitialFolder.h"

namespace kavrel::testing {
namespace {

// Checks where a file dialog opens. The target's folder is used when it exists, an empty string
// when the target is a bare name, and the root for a name directly under it. The given home folder
// is used when the folder is missing or is really a file.
TEST(InitialFolderTest, TheTargetsFolderElseTheDialogsOwnElseHome) {
  const TemporaryFolder folder;
  const std::string scope = folder / "Scope/";
  std::filesystem::create_directory(scope);
  std::ofstream(scope + "TDS00.BMP") << "BM";
  const std::string home = "/home/ann";
  struct Case {
    std::string target;
    std::string expected;
  };
  const Case cases[] = {
      {scope + "TDS##.BMP", scope},
      {"TekTemp.BMP", ""},
      {"/Tek##.bmp", "/"},
      {folder / "Gone/TDS##.BMP", home},
      {scope + "TDS00.BMP/Tek##.bmp", home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(InitialFolder(c.target, home), c.expected);
  }
}

}  // namespace
}  // namespace kavrel::testing
