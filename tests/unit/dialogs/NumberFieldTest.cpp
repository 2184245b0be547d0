// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/CommsNumbers.h"
#include "dialogs/NumberField.h"

namespace kavrel {
namespace {

// Checks how dialog number fields are read. ReadNumberField turns text into an optional 32-bit
// value plus a complaint to show. ReadCommsNumbers applies that to the activity time and buffer
// size and then checks their ranges. An empty field gives neither a value nor a complaint, so an
// empty complaint does not mean success and callers must test the value.
TEST(NumberFieldTest, ReadsTheFirstFortyCharactersInTheIntegerSyntax) {
  // 38 zeros then 40 make forty characters, so the trailing z is never read and the value is 40.
  const std::string fortyOne = std::string(38, '0') + "40z";
  // 39 digits and a two-byte letter: the complaint quotes 41 bytes, so the forty-character limit
  // counts the letter once instead of cutting it in half.
  const std::string accented = std::string(39, '1') + "\xC3\xA9z";  // 39 digits, an e-acute
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
    std::string complaint;
  };
  // Leading spaces are skipped but trailing ones fail. $ and 0x or 0X mark hexadecimal, so $28 and
  // 0x28 are both 40. Only the low 32 bits of the 64-bit reading are kept: 4294967336 is 2^32 + 40
  // and gives 40, 2147483648 wraps to the most negative value, and -4294967295 wraps to 1. A
  // number beyond 64 bits is refused outright.
  const Case cases[] = {
      {"40", 40, ""},
      {"  40", 40, ""},
      {"40 ", std::nullopt, "40  is not a valid number"},
      {"$28", 40, ""},
      {"0x28", 40, ""},
      {"0X28", 40, ""},
      {"-5", -5, ""},
      {"", std::nullopt, ""},
      {"abc", std::nullopt, "abc is not a valid number"},
      {fortyOne, 40, ""},
      {std::string(41, '7'), std::nullopt, std::string(40, '7') + " is not a valid number"},
      {accented, std::nullopt, accented.substr(0, 41) + " is not a valid number"},
      // Read in 64 bits, kept in 32.
      {"4294967336", 40, ""},
      {"2147483648", -2147483647 - 1, ""},
      {"-4294967295", 1, ""},
      {"9223372036854775808", std::nullopt, "9223372036854775808 is not a valid number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE('"' + c.text + '"');
    const NumberFieldReading reading = ReadNumberField(c.text);
    EXPECT_EQ(reading.Value, c.value);
    EXPECT_EQ(reading.Complaint, c.complaint);
  }
}

TEST(NumberFieldTest, CommsNumbersReadTheActivityTimeFirstAndRefuseWhatCannotWork) {
  struct Case {
    const char* activity;
    const char* buffer;
    std::optional<std::int32_t> activityValue;  // set when both are accepted
    std::int32_t bufferValue;
    std::string complaint;
  };
  // The activity time is read and range-checked before the buffer, so a bad time hides a bad
  // buffer's complaint. An empty field on either side stops with no complaint. The time must not
  // be negative, though 0 ms is accepted, and the buffer must lie from 1 to 4194303 kB; hex such
  // as $40 gives 64.
  const Case cases[] = {
      {"800", "40", 800, 40, ""},
      {"50", "$40", 50, 64, ""},
      {"5000", "4194303", 5000, 4194303, ""},
      {"0", "1", 0, 1, ""},
      {"abc", "xyz", std::nullopt, 0, "abc is not a valid number"},
      {"", "xyz", std::nullopt, 0, ""},
      {"800", "", std::nullopt, 0, ""},
      {"800", "xyz", std::nullopt, 0, "xyz is not a valid number"},
      {"-1", "xyz", std::nullopt, 0,
       "-1 ms is not a valid activity check time: it cannot be negative"},
      {"800", "0", std::nullopt, 0,
       "0 kB is not a valid buffer size: it must be from 1 to 4194303 kB"},
      {"800", "4194304", std::nullopt, 0,
       "4194304 kB is not a valid buffer size: it must be from 1 to 4194303 kB"},
      {"800", "-40", std::nullopt, 0,
       "-40 kB is not a valid buffer size: it must be from 1 to 4194303 kB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.activity) + " ms, " + c.buffer + " kB");
    const CommsNumbersReading reading = ReadCommsNumbers(c.activity, c.buffer);
    // ASSERT stops the case here, so a missing result is never dereferenced below.
    ASSERT_EQ(reading.Numbers.has_value(), c.activityValue.has_value());
    if (reading.Numbers) {
      EXPECT_EQ(reading.Numbers->ActivityTime, *c.activityValue);
      EXPECT_EQ(reading.Numbers->BufferKB, c.bufferValue);
    }
    EXPECT_EQ(reading.Complaint, c.complaint);
  }
}

}  // namespace
}  // namespace kavrel
