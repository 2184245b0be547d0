// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

#include "EventLoop.h"
#include "QStringPrinter.h"
#include "app/SingleInstance.h"

namespace kavrel::testing {
namespace {

// A later start on Wayland passes the token its launcher gave it, so that the running copy
// may take the focus; a start without one asks all the same.
TEST(SingleInstanceTest, LaterStartHandsOverItsActivationToken) {
  const QTemporaryDir runtime;
  SingleInstance first(runtime.path(), QStringLiteral("wayland-7"));
  ASSERT_FALSE(first.AnotherInstanceRunning());
  std::vector<QByteArray> tokens;
  first.ListenForActivation([&](const QByteArray& token) { tokens.push_back(token); });

  for (const QByteArray& token : {QByteArray("kavrel-test-token"), QByteArray()}) {
    qputenv("XDG_ACTIVATION_TOKEN", token);
    std::jthread later([&] {
      const SingleInstance again(runtime.path(), QStringLiteral("wayland-7"));
      if (again.AnotherInstanceRunning()) again.ActivateRunningInstance();
    });
    const std::size_t expected = token.isEmpty() ? 2 : 1;
    EXPECT_TRUE(ProcessEventsUntil([&] { return tokens.size() == expected; }));
  }
  qunsetenv("XDG_ACTIVATION_TOKEN");
  EXPECT_EQ(tokens, (std::vector<QByteArray>{"kavrel-test-token", ""}));
}

}  // namespace
}  // namespace kavrel::testing
