// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/network/InheritedSockets.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <systemd/sd-daemon.h>

namespace kavrel {

int InheritedListeningSocket(std::uint16_t port) {
  // LISTEN_FDS stays in the environment; sd_listen_fds reads it only in the process it names,
  // so Ghostscript and other children never take the sockets for theirs.
  const int count = sd_listen_fds(0);
  for (int fd = SD_LISTEN_FDS_START; fd < SD_LISTEN_FDS_START + count; ++fd) {
    if (sd_is_socket_inet(fd, AF_UNSPEC, SOCK_STREAM, 1, port) > 0) {
      return fcntl(fd, F_DUPFD_CLOEXEC, 0);
    }
  }
  return -1;
}

}  // namespace kavrel
