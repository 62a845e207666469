#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vortelo {

// One word of a text: the bytes from `start` to `end` (exclusive), which hold
// no white space. Borrows the text.
struct Token {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string_view text;

  friend bool operator==(const Token&, const Token&) = default;
};

// The words of a text in order, split at white space with empty stretches
// dropped; offsets are in bytes.
std::vector<Token> tokenize(std::string_view text);

}  // namespace vortelo
