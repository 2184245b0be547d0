// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "CommandLineParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using std::chrono::milliseconds;

// Keeps every deadline far from overflowing the clocks' nanosecond counters.
constexpr std::int64_t kLongestMs = 30LL * 24 * 60 * 60 * 1000;

// Single quotes keep an empty or blank value visible in error messages.
std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Parses a Number that must fill the whole text and lie in [minimum, maximum], with an error
// naming the option and the range. For example "9600x" fails on the trailing character, "-5" fails
// for an unsigned type because from_chars accepts no sign there, and a value too large for the
// type fails with result_out_of_range.
template <typename Number>
Number ParseNumber(std::string_view option, std::string_view text, Number minimum,
                   Number maximum = std::numeric_limits<Number>::max()) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < minimum ||
      value > maximum) {
    throw std::invalid_argument(std::string(option) + " expects a whole number from " +
                                std::to_string(minimum) + " to " + std::to_string(maximum) +
                                ", not " + Quoted(text));
  }
  return value;
}

// Every millisecond option lies between 0 and kLongestMs, which is thirty days.
milliseconds ParseMilliseconds(std::string_view option, std::string_view text) {
  return milliseconds(ParseNumber<std::int64_t>(option, text, 0, kLongestMs));
}

Parity ParseParity(std::string_view option, std::string_view text) {
  if (text == "none") return Parity::None;
  if (text == "odd") return Parity::Odd;
  if (text == "even") return Parity::Even;
  throw std::invalid_argument(std::string(option) + " expects none, odd or even, not " +
                              Quoted(text));
}

StopBits ParseStopBits(std::string_view option, std::string_view text) {
  if (text == "1") return StopBits::One;
  if (text == "2") return StopBits::Two;
  throw std::invalid_argument(std::string(option) + " expects 1 or 2, not " + Quoted(text));
}

// One row per long option: whether it takes a value, and a function that stores the parsed value
// into ScopeOptions. Captureless lambdas convert to this plain function pointer, so the whole
// table can be constexpr.
struct OptionRule {
  std::string_view name;
  bool takesValue;
  void (*apply)(ScopeOptions&, std::string_view option, std::string_view value);
};

// Names are matched exactly, so an abbreviation such as "--bau" is an unknown option.
constexpr std::array kOptionRules{
    OptionRule{"--help", false, [](ScopeOptions& options, auto, auto) { options.help = true; }},
    OptionRule{
        "--device", true,
        [](ScopeOptions& options, auto, auto value) { options.device = std::string(value); }},
    OptionRule{"--link", true,
               [](ScopeOptions& options, auto, auto value) { options.link = value; }},
    OptionRule{"--baud", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.framing.baud = ParseNumber<std::uint32_t>(option, value, 1);
               }},
    OptionRule{"--parity", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.framing.parity = ParseParity(option, value);
               }},
    OptionRule{"--stop-bits", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.framing.stopBits = ParseStopBits(option, value);
               }},
    OptionRule{"--burst", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.burstBytes = ParseNumber<std::size_t>(option, value, 1);
               }},
    OptionRule{"--pause", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.pause = ParseMilliseconds(option, value);
               }},
    OptionRule{"--gap", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.gap = ParseMilliseconds(option, value);
               }},
    OptionRule{"--repeat", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.repeat = ParseNumber<unsigned>(option, value, 1);
               }},
    OptionRule{"--delay", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.delay = ParseMilliseconds(option, value);
               }},
    OptionRule{"--wait", false,
               [](ScopeOptions& options, auto, auto) { options.waitForLine = true; }},
    OptionRule{"--cut-after", true,
               [](ScopeOptions& options, auto option, auto value) {
                 // A cut-after of 0 is accepted, unlike --baud, --burst and --repeat, which start
                 // at 1.
                 options.cutAfter = ParseNumber<std::size_t>(option, value, 0);
               }},
    OptionRule{"--hold", true,
               [](ScopeOptions& options, auto option, auto value) {
                 options.hold = ParseMilliseconds(option, value);
               }},
};

}  // namespace

// next_ is shared with TakeValue, so an option can consume the argument after it. After "--" every
// remaining argument is a file even if it starts with '-'. A lone "-" is also a file, since only
// longer arguments starting with '-' are options. Validation is skipped when help is asked for, so
// "--help" alone succeeds without any file.
ScopeOptions CommandLineParser::Parse() {
  while (next_ < arguments_.size()) {
    const std::string_view argument = arguments_[next_++];
    if (argument == "--") {
      for (const std::string_view file : arguments_.subspan(next_)) {
        options_.files.emplace_back(file);
      }
      break;
    }
    // "-h" is handled here because kOptionRules has no row for it.
    if (argument == "-h") {
      options_.help = true;
    } else if (argument.size() > 1 && argument.front() == '-') {
      ParseOption(argument);
    } else {
      options_.files.emplace_back(argument);
    }
  }
  if (!options_.help) {
    Validate();
  }
  return options_;
}

// The name ends at the first '=', so "--baud=9600" and "--baud 9600" are the same, while
// "--wait=1" is rejected. An empty value after '=' is passed on, so "--baud=" fails in
// ParseNumber. A repeated option overwrites its earlier value.
void CommandLineParser::ParseOption(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  const std::string_view name = argument.substr(0, equals);
  const auto* rule = std::ranges::find(kOptionRules, name, &OptionRule::name);
  if (rule == kOptionRules.end()) {
    throw std::invalid_argument("unknown option " + Quoted(name));
  }
  if (equals != std::string_view::npos && !rule->takesValue) {
    throw std::invalid_argument(std::string(name) + " takes no value");
  }
  const std::string_view value = equals != std::string_view::npos ? argument.substr(equals + 1)
                                 : rule->takesValue               ? TakeValue(name)
                                                                  : std::string_view();
  rule->apply(options_, name, value);
  given_.push_back(rule->name);
}

// Throws when the option is the last argument. Otherwise it consumes the next argument whatever it
// looks like, so "--device --wait" takes "--wait" as the device path.
std::string_view CommandLineParser::TakeValue(std::string_view option) {
  if (next_ == arguments_.size()) {
    throw std::invalid_argument(std::string(option) + " needs a value");
  }
  return arguments_[next_++];
}

bool CommandLineParser::WasGiven(std::string_view option) const {
  return std::ranges::find(given_, option) != given_.end();
}

// Runs after every argument is read, so it sees the final options. --burst and --pause are checked
// by whether each was named on the command line, and either one without the other is an error.
void CommandLineParser::Validate() const {
  if (options_.files.empty()) {
    throw std::invalid_argument("no hardcopy file given");
  }
  if (WasGiven("--burst") != WasGiven("--pause")) {
    throw std::invalid_argument("--burst and --pause go together");
  }
  if (options_.device && options_.link) {
    throw std::invalid_argument("--link only applies to the pseudo-terminal, not to --device");
  }
}

// A raw string keeps the help text exactly as laid out, including its final newline.
std::string_view CommandLineParser::Usage() noexcept {
  return R"(Usage: virtual-scope [options] FILE...
Sends hardcopy files over a serial line the way an oscilloscope does, paced at the line
speed, on a new pseudo-terminal (default) or an existing serial device.

  --device PATH        send on this existing serial device instead of a new pseudo-terminal
  --link PATH          also make PATH a symlink to the pseudo-terminal (removed on exit)
  --baud N             line speed (default 9600); any positive value
  --parity none|odd|even   (default none)
  --stop-bits 1|2      (default 1)
  --burst N --pause MS pause MS milliseconds after every N bytes within a transfer
  --gap MS             silence between transfers (default 2000)
  --repeat N           send the list of files N times (default 1)
  --delay MS           wait before the first transfer (default 0)
  --wait               before each transfer, wait for a line on standard input
  --cut-after N        the line goes away (pty closed) after N bytes of the first transfer
  --hold MS            after the last transfer keep the line open MS ms, then exit;
                       without it: keep it open until standard input reaches EOF,
                       or SIGINT/SIGTERM
  --help               show this text

Standard output, one line per event, flushed at once:
  device PATH
  sending FILE BYTES
  sent FILE BYTES LAST_BYTE_MONOTONIC_NS
  cut FILE BYTES_SENT
Exit status: 0 done (also after SIGINT/SIGTERM), 1 I/O failure, 2 bad arguments.
)";
}
