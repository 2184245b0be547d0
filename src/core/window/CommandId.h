// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

// A menu item, an accelerator and a button with the same number act alike; the destination
// buttons carry the numbers of their commands.
enum CommandId : std::uint16_t {
  CmdExit = 2,
  CmdHelpTopics = 203,
  CmdTargetFile = 204,
  CmdDisk = 205,
  CmdClipboard = 206,
  CmdPrinter = 207,
  CmdCommsSetup = 208,
  CmdEraseFileSeries = 211,
  CmdHomePage = 212,
  CmdOpenFile = 213,
  CmdMessage = 215,
  CmdSelectPrinter = 216,
  CmdLastHardcopy = 217,
  CmdNotifications = 218,
  CmdOpenHardcopy = 219,
  CmdShowHardcopyFolder = 220,
  // The File menu is about to show: its recent hardcopies are listed anew.
  CmdRecentHardcopies = 221,
  // The first of File > Recent hardcopies; the others follow it.
  CmdRecentHardcopy = 230,
};

}  // namespace kavrel
