// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/FileSeries.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/IntegerSyntax.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

// Exactly two characters are replaced, so numbers always take two digits.
constexpr std::string_view kPlaceholder = "##";
// A series holds 00 to 99. A member at this number makes it full.
constexpr int kHighestNumber = 99;

// placeholder stays npos when the file name holds no "##". A "##" in the folder part never counts,
// because only fileName is searched.
struct SeriesTarget {
  std::string directory;  // up to and including the last "/"; empty for the current folder
  std::string fileName;
  std::size_t placeholder = std::string::npos;  // offset in fileName
};

SeriesTarget SplitTarget(const std::string& target) {
  // Example: "/tmp/Tek##.bmp" gives directory "/tmp/", fileName "Tek##.bmp" and placeholder 3.
  const std::size_t nameStart = target.rfind('/') + 1;  // npos + 1 wraps to 0
  SeriesTarget split{target.substr(0, nameStart), target.substr(nameStart)};
  // find takes the first "##". In "A###.bmp" the placeholder is at 1 and the third '#' stays
  // literal.
  split.placeholder = split.fileName.find(kPlaceholder);
  return split;
}

bool IsSeries(const SeriesTarget& series) {
  return series.placeholder != std::string::npos;
}

// Names compare byte for byte, as the Linux file systems compare them.
std::optional<std::int32_t> MemberNumber(const SeriesTarget& series, std::string_view name) {
  const std::string_view pattern = series.fileName;
  const std::size_t after = series.placeholder + kPlaceholder.size();
  // A member has the pattern's length and its exact text before and after the two placeholder
  // characters.
  if (name.size() != pattern.size() ||
      name.substr(0, series.placeholder) != pattern.substr(0, series.placeholder) ||
      name.substr(after) != pattern.substr(after)) {
    return std::nullopt;
  }
  // The number is whatever ParseInteger makes of those two characters. A name whose two characters
  // it refuses is not a member.
  return ParseInteger(name.substr(series.placeholder, kPlaceholder.size()));
}

// Keeps the listed entry, so erasing removes exactly the path that was found.
struct Member {
  fs::directory_entry entry;
  std::int32_t number;
};

// A folder that cannot be listed, wholly or from some entry on, yields what was read so far.
std::vector<Member> ListMembers(const SeriesTarget& series) {
  std::vector<Member> members;
  std::error_code error;
  // An empty directory part means the current folder.
  const fs::path folder = series.directory.empty() ? fs::path(".") : fs::path(series.directory);
  // The first error, from opening the folder or from any step, ends the loop. The members gathered
  // so far are kept.
  for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    // On Linux, native() is the raw byte name, which matches MemberNumber's byte-for-byte
    // comparison.
    if (const auto number = MemberNumber(series, it->path().filename().native())) {
      members.push_back({*it, *number});
    }
  }
  return members;
}

// Pads to two digits: 7 gives "07" and 42 gives "42". Callers only pass numbers up to 99.
std::string NumberText(std::int32_t number) {
  const std::string digits = std::to_string(number);
  return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

bool HasSeriesPlaceholder(const std::string& target) {
  return IsSeries(SplitTarget(target));
}

bool IsSeriesMember(const std::string& target, std::string_view fileName) {
  const SeriesTarget series = SplitTarget(target);
  return IsSeries(series) && MemberNumber(series, fileName).has_value();
}

std::string TargetFolder(const std::string& target) {
  return SplitTarget(target).directory;
}

std::optional<std::string> SeriesWildcard(const std::string& target) {
  SeriesTarget series = SplitTarget(target);
  if (!IsSeries(series)) return std::nullopt;
  // replace changes the local copy, and the result is returned as the wildcard.
  return series.fileName.replace(series.placeholder, kPlaceholder.size(), "??");
}

bool NextSeriesFileName(const std::string& target, std::string& name) {
  // name is set before any early return, so it holds the target for a plain file and for a full
  // series.
  name = target;
  SeriesTarget series = SplitTarget(target);
  if (!IsSeries(series)) return true;
  // Starting at -1 makes an empty series begin at 00.
  std::int32_t highest = -1;
  // Every matching entry counts, folders included, and gaps are not refilled. Members 00 and 05
  // make the next file 06.
  for (const Member& member : ListMembers(series)) highest = std::max(highest, member.number);
  if (highest >= kHighestNumber) return false;
  // Only the first "##" is replaced. A second one stays in the name as written.
  series.fileName.replace(series.placeholder, kPlaceholder.size(), NumberText(highest + 1));
  name = series.directory + series.fileName;
  return true;
}

void EraseFileSeries(const std::string& target,
                     const std::function<bool(const std::string& question)>& confirm) {
  const SeriesTarget series = SplitTarget(target);
  if (!IsSeries(series)) return;
  // The question names only the file pattern, not its folder.
  if (!confirm("Are you sure you want to delete the series " + series.fileName + "?")) return;
  for (const Member& member : ListMembers(series)) {
    std::error_code error;
    // Only files go: removing a folder that happens to carry a member's name is not erasing.
    if (fs::is_directory(member.entry.symlink_status(error))) continue;
    // A failed removal sets error, which is then dropped, and the loop goes on to the next member.
    fs::remove(member.entry.path(), error);
  }
}

}  // namespace kavrel
