// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/CaptureCommandLine.h"

#include <optional>

namespace kavrel {
namespace {

// A refusal carries only its problem text; any sources gathered so far are dropped.
CaptureCommand Refused(std::string problem) {
  CaptureCommand command;
  command.Do = CaptureCommand::Refuse;
  command.Problem = std::move(problem);
  return command;
}

CaptureCommand Answer(CaptureCommand::Action action) {
  CaptureCommand command;
  command.Do = action;
  return command;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

}  // namespace

// One left-to-right pass in which each --target or --stamp belongs to the latest --source. Help
// and version answer as soon as they are met, but an earlier fault wins, so "--bogus --help" is
// refused.
CaptureCommand ParseCaptureCommandLine(const std::vector<std::string>& arguments) {
  CaptureCommand command;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    std::optional<std::string> value;
    // Only "--" options are split at their first "=": "--stamp=a=b" gives "a=b", while "-h=1"
    // stays whole and is refused as unknown.
    if (const std::size_t equals = option.find('=');
        option.starts_with("--") && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
    }
    const bool takesValue = option == "--source" || option == "--target" || option == "--stamp";
    // For example "--json=1" is refused.
    if (!takesValue && value) return Refused("Option " + Quoted(option) + " takes no value.");
    if (takesValue && !value) {
      // The next argument is taken as the value even if it starts with "-", so "--stamp --json"
      // stamps the text "--json".
      if (i + 1 == arguments.size()) return Refused("Missing value after " + Quoted(option) + ".");
      value = arguments[++i];
    }
    if (option == "-h" || option == "--help") return Answer(CaptureCommand::Help);
    if (option == "-v" || option == "--version") return Answer(CaptureCommand::Version);
    if (option == "--json") {
      command.Json = true;
    } else if (option == "--source") {
      // A new --source closes the previous one, which must have its target by then.
      if (!command.Sources.empty() && command.Sources.back().Target.empty()) {
        return Refused("--source " + Quoted(command.Sources.back().Uri) + " has no --target.");
      }
      // The new source starts with an empty target and no stamp; an empty target is how "no
      // --target yet" is recognised.
      command.Sources.push_back({*value, {}, {}});
    } else if (option == "--target" || option == "--stamp") {
      if (command.Sources.empty()) {
        return Refused(option + " " + Quoted(*value) + " comes before any --source.");
      }
      SourceRequest& source = command.Sources.back();
      const bool target = option == "--target";
      // Each of --target and --stamp may be given at most once per source; an empty --stamp still
      // counts as given.
      if (target ? !source.Target.empty() : source.Stamp.has_value()) {
        return Refused(option + " is given twice for " + Quoted(source.Uri) + ".");
      }
      if (!target) {
        source.Stamp = *value;
      } else if (value->empty()) {
        return Refused("--target for " + Quoted(source.Uri) + " is empty.");
      } else {
        source.Target = *value;
      }
    } else if (option.starts_with('-')) {
      return Refused("Unknown option " + Quoted(option) + ".");
    } else {
      return Refused("Unexpected argument " + Quoted(option) + ".");
    }
  }
  // The loop checks a source's target only when the next --source arrives, so the last source is
  // checked here.
  if (!command.Sources.empty() && command.Sources.back().Target.empty()) {
    return Refused("--source " + Quoted(command.Sources.back().Uri) + " has no --target.");
  }
  return command;
}

// The text states the syntax, the defaults and where sources come from when none are given.
std::string CaptureHelp() {
  return "Usage: kavrel32-capture [--json] [--source URI --target PATTERN [--stamp TEXT]]...\n"
         "\n"
         "Saves the screen hardcopies that oscilloscopes send over serial lines or print over the\n"
         "network, from several sources at once and without a window: a service for systemd\n"
         "that logs to the journal.\n"
         "\n"
         "  --source URI      a line to listen on, as serial:/dev/ttyUSB0?baud=19200+parity=even\n"
         "                    +stop=2+buffer=400+activity=800 (any option may be left out: 9600\n"
         "                    baud, no parity, 1 stop bit, 40 kB, 800 ms), or serial:COM2 for the\n"
         "                    device the settings put behind COM2; or an address instruments\n"
         "                    print to: socket://0.0.0.0:9100 (raw) or lpd://0.0.0.0:515/QUEUE,\n"
         "                    ?buffer=40960+activity=5000+clients=192.0.2.0/24+max=16\n"
         "  --target PATTERN  that source's file: ## in its name makes a numbered series, as in\n"
         "                    ~/scope/Tek##.bmp; a name ending in .png saves PNG files\n"
         "  --stamp TEXT      that source's date and time stamp: ~d the date, ~t the time, ~n a\n"
         "                    new line, ~~ a tilde; placed as the window places its stamp\n"
         "  --json            one JSON object per event on standard output instead of lines\n"
         "  -h, --help        shows this help and exits\n"
         "  -v, --version     shows the version number and exits\n"
         "\n"
         "Without --source it serves the sources listed in\n"
         "~/.config/Selvane/kavrel32-capture.sources, or else what the window would: the\n"
         "stored port, line settings, target and stamp. SIGHUP (systemctl --user reload\n"
         "kavrel32-capture) reads the settings and the sources again.\n";
}

}  // namespace kavrel
