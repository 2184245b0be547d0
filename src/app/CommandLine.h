// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace kavrel {

// --help and --version are answered, and anything unknown refused, from the command line
// alone: before a display is opened or the single-instance lock is taken. Qt's own options
// (-platform, -style, the session manager's -session...) pass on to the application object.
// Returns the exit code when the command line has been answered, nothing when the window
// should open. Needs an application object for the program's name in the usage line.
std::optional<int> AnswerCommandLine(const QStringList& arguments, QTextStream& out,
                                     QTextStream& err);

// The same for main(), on standard output and standard error.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace kavrel
