// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "base/KavrelException.h"

namespace kavrel {

class EKavrel : public KavrelException {
 public:
  using KavrelException::KavrelException;
};

}  // namespace kavrel
