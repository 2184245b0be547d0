# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers

# The Debian packages, made by cpack from what the install rules put in place (scripts/package):
# kavrel32_<version>_<arch>.deb, the window with the virtual scope, and
# kavrel32-capture_<version>_<arch>.deb, the service alone (the install component "capture").
# A bench computer without a desktop takes the service without Qt Widgets, the menu entry, the
# icons and the help pages. The shared libraries the programs link give the dependencies; Qt's
# platform plugins and the stamp's font are loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_NAME kavrel32)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME kavrel32)
set(CPACK_DEBIAN_CAPTURE_PACKAGE_NAME kavrel32-capture)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kavrel32 developers")
set(CPACK_PACKAGE_CONTACT "${KAVREL_MAINTAINER}")
string(JOIN "\n" CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION
  "save oscilloscope screen hardcopies sent over RS-232"
  "Kavrel32 catches the screen hardcopies that a digital storage oscilloscope"
  "prints over its RS-232 port. It listens on a serial port, collects a hardcopy"
  "byte for byte, notices when the line has gone quiet, and saves it as the next"
  "file of a numbered series of BMP files, or puts it on the clipboard or a"
  "printer."
  ""
  "The user needs access to the serial device: on Debian, membership of the group"
  "dialout (sudo adduser $USER dialout, then log in again)."
  ""
  "The package also brings virtual-scope, a stand-in instrument that sends sample"
  "hardcopies over a pseudo-terminal, to try Kavrel32 without a scope.")
string(JOIN "\n" CPACK_DEBIAN_CAPTURE_DESCRIPTION
  "save oscilloscope hardcopies from several serial lines, as a service"
  "kavrel32-capture does what the Kavrel32 window does for several instruments at"
  "once, without a window or a display: it listens on each serial line, collects"
  "each hardcopy, and saves it to that line's numbered series of BMP or PNG files,"
  "stamped with the date and time where asked. It runs as a systemd user service,"
  "reads its sources from a small file, opens a USB adapter again when it is"
  "plugged back, and logs each hardcopy to the journal."
  ""
  "The user needs access to the serial devices: on Debian, membership of the group"
  "dialout.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, ghostscript")
set(CPACK_DEBIAN_CAPTURE_PACKAGE_DEPENDS "fonts-dejavu-core, ghostscript")
# F1 opens the help pages through xdg-open.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_SUGGESTS "kavrel32-capture")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
