// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace kavrel {
namespace {

// The exit code for every refused command line.
constexpr int kUsageError = 2;

// Those that QGuiApplication and QApplication take out of the command line themselves.
void AcceptQtOptions(QCommandLineParser& parser) {
  // Declared only so that parse() does not refuse them as unknown; each takes a value and is
  // hidden from --help, and Qt takes them out again when the application object is made.
  const char* const withValue[] = {"platform",    "platformpluginpath", "platformtheme",
                                   "plugin",      "qmljsdebugger",      "qwindowgeometry",
                                   "qwindowicon", "qwindowtitle",       "session",
                                   "display",     "geometry",           "style",
                                   "stylesheet"};
  for (const char* name : withValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  // The same for Qt's options that take no value.
  for (const char* name : {"reverse", "widgetcount"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// Writes the problem and the hint to err, then gives the usage exit code for the caller to return.
int Refuse(const QString& problem, QTextStream& err) {
  err << "kavrel32: " << problem << "\nTry 'kavrel32 --help' for more information.\n";
  return kUsageError;
}

}  // namespace

std::optional<int> AnswerCommandLine(const QStringList& arguments, QTextStream& out,
                                     QTextStream& err) {
  QCommandLineParser parser;
  // Qt's options are single words after one dash, as in "-platform offscreen".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Catches the screen hardcopies that an oscilloscope sends over RS-232 and saves them as\n"
      "a numbered series of BMP files, or puts them on the clipboard or a printer.\n"
      "Settings are kept in ~/.config/Selvane/Kavrel32.reg; F1 in the window opens the help."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the version number and exits."));
  parser.addOption(help);
  parser.addOption(version);
  AcceptQtOptions(parser);

  // Fails on an unknown option or on a value option given without its value; errorText() holds the
  // reason.
  if (!parser.parse(arguments)) return Refuse(parser.errorText(), err);
  // Any positional argument is refused, and only the first is named: "kavrel32 foo bar" reports
  // 'foo'.
  if (!parser.positionalArguments().isEmpty()) {
    return Refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]),
                  err);
  }
  // Help is checked before version, so when both are given only the help is printed.
  if (parser.isSet(help)) {
    out << parser.helpText();
    return 0;
  }
  if (parser.isSet(version)) {
    out << "kavrel32 " << KAVREL_VERSION << '\n';
    return 0;
  }
  // Nothing to answer, also when only Qt's options were given: the window opens.
  return std::nullopt;
}

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  // With no arguments there is nothing to check, and no application object is made.
  if (argc <= 1) return std::nullopt;
  // A core application needs no display; it names the program in the usage line.
  const QCoreApplication application(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return AnswerCommandLine(QCoreApplication::arguments(), out, err);
}

}  // namespace kavrel
