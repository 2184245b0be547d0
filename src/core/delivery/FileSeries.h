// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kavrel {

// A target whose file name (not folder) holds "##" names a series of up to 100 files, numbered
// 00 to 99 at the first "##". The series is never remembered: its members are the entries
// of the target's folder that read as such a file, whatever number they carry.

// Whether the target names a series rather than a single file.
bool HasSeriesPlaceholder(const std::string& target);

// Whether a file of the target's folder named so is a member of its series.
bool IsSeriesMember(const std::string& target, std::string_view fileName);

// Up to and including the target's last "/"; empty for a bare file name.
std::string TargetFolder(const std::string& target);

// The series' file name with its number's place as "??", a wildcard for every member:
// "Tek??.bmp" for ".../Tek##.bmp". Nothing when the target is not a series.
std::optional<std::string> SeriesWildcard(const std::string& target);

// The file to write next: one past the highest member, or the target itself when it is not a
// series. False when the series is full (a member numbered 99 or more); name is then the
// target. A folder that cannot be listed holds no members.
bool NextSeriesFileName(const std::string& target, std::string& name);

// Deletes every member file once confirm, asked the question shown to the user, agrees. Not a
// series: nothing is asked. Members that cannot be deleted are left behind without a word.
void EraseFileSeries(const std::string& target,
                     const std::function<bool(const std::string& question)>& confirm);

}  // namespace kavrel
