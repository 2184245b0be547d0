// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "dialogs/CommsNumbers.h"

#include "dialogs/NumberField.h"
#include "sources/CommSettings.h"

namespace kavrel {
namespace {

// The wording matches the rule that a negative time is refused.
std::string ActivityTimeComplaint(std::int32_t ms) {
  return std::to_string(ms) + " ms is not a valid activity check time: it cannot be negative";
}

std::string BufferComplaint(std::int32_t kb) {
  // The upper bound in the text comes from kLargestBufferKB, so it follows that constant.
  return std::to_string(kb) + " kB is not a valid buffer size: it must be from 1 to " +
         std::to_string(kLargestBufferKB) + " kB";
}

}  // namespace

CommsNumbersReading ReadCommsNumbers(std::string_view activityTimeText,
                                     std::string_view bufferKBText) {
  const NumberFieldReading activity = ReadNumberField(activityTimeText);
  // A field that does not read as a number passes on ReadNumberField's complaint unchanged.
  if (!activity.Value) return {std::nullopt, activity.Complaint};
  // The activity time is judged before the buffer field is read, so at most one complaint comes
  // back.
  if (!IsUsableActivityTime(*activity.Value)) {
    return {std::nullopt, ActivityTimeComplaint(*activity.Value)};
  }
  const NumberFieldReading buffer = ReadNumberField(bufferKBText);
  if (!buffer.Value) return {std::nullopt, buffer.Complaint};
  // A parsed buffer size is still refused when IsUsableBufferKB rejects it.
  if (!IsUsableBufferKB(*buffer.Value)) return {std::nullopt, BufferComplaint(*buffer.Value)};
  // On success the complaint is left empty.
  return {CommsNumbers{*activity.Value, *buffer.Value}, {}};
}

}  // namespace kavrel
