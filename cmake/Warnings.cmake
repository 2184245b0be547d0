# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kavrel32 developers

# Every target links this: warnings are errors everywhere, and the sanitizer
# build instruments everything it links.
add_library(kavrel_warnings INTERFACE)
target_compile_options(kavrel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
  -Wimplicit-fallthrough -Werror)

if(KAVREL_SANITIZE)
  target_compile_options(kavrel_warnings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kavrel_warnings INTERFACE -fsanitize=address,undefined)
endif()
