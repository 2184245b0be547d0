// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers

// version-block DESCRIPTION OUTPUT: writes the version block that DESCRIPTION describes.
#include <exception>
#include <fstream>
#include <iostream>

#include "VersionDescription.h"

// Exit status 2 means a wrong argument count; 1 means any read, parse or write failure.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: version-block DESCRIPTION OUTPUT\n";
    return 2;
  }
  const char* input = argv[1];
  const char* output = argv[2];
  try {
    std::ifstream description(input);
    // The catch below puts the input path in front of this message.
    if (!description) throw std::runtime_error("cannot be read");
    const auto bytes = kavrel::ParseVersionDescription(description).Bytes();
    std::ofstream block(output, std::ios::binary | std::ios::trunc);
    block.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    // Closing before the check makes a failure to flush the buffered bytes show up in the stream
    // state.
    block.close();
    if (!block) {
      std::cerr << output << ": cannot be written\n";
      return 1;
    }
  } catch (const std::exception& failure) {
    std::cerr << input << ": " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
