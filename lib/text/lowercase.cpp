#include "text/lowercase.h"

#include <utf8proc.h>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "text/case_properties.h"
#include "text/utf8.h"

namespace vortelo {
namespace {

constexpr char32_t CAPITAL_SIGMA = 0x03A3;
constexpr char32_t SMALL_SIGMA = 0x03C3;
constexpr char32_t FINAL_SIGMA = 0x03C2;
constexpr char32_t CAPITAL_I_WITH_DOT = 0x0130;
// Stands for a byte that is not part of valid UTF-8, kept as it is; above
// every code point, so it has no case properties.
constexpr char32_t STRAY_BYTE = 0x110000;

// Final_Sigma: a cased character before position i with only case-ignorable
// ones between, and no such cased character after it. A character that is
// both cased and case-ignorable counts as the cased one it may be.
bool is_final_sigma(const std::vector<char32_t>& chars, std::size_t i) {
  bool cased_before = false;
  for (std::size_t k = i; k-- > 0;) {
    if (is_cased(chars[k])) {
      cased_before = true;
      break;
    }
    if (!is_case_ignorable(chars[k])) break;
  }
  if (!cased_before) return false;
  for (std::size_t k = i + 1; k < chars.size(); ++k) {
    if (is_cased(chars[k])) return false;
    if (!is_case_ignorable(chars[k])) break;
  }
  return true;
}

}  // namespace

std::string lowercase_word(std::string_view word) {
  std::string out;
  out.reserve(word.size() + 4);
  // Most words are ASCII, which needs no tables.
  if (std::all_of(word.begin(), word.end(), [](char c) { return (c & 0x80) == 0; })) {
    for (char c : word) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    return out;
  }
  std::vector<char32_t> chars;
  chars.reserve(word.size());
  for (std::size_t pos = 0; pos < word.size();) {
    const DecodedChar c = decode_char_at(word, pos);
    const bool stray = c.length == 1 && c.code_point == U'\uFFFD';
    chars.push_back(stray ? STRAY_BYTE + static_cast<unsigned char>(word[pos]) : c.code_point);
    pos += c.length;
  }
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c >= STRAY_BYTE) {
      out.push_back(static_cast<char>(c - STRAY_BYTE));
    } else if (c == CAPITAL_I_WITH_DOT) {
      out.push_back('i');
      append_utf8(out, 0x0307);
    } else if (c == CAPITAL_SIGMA) {
      append_utf8(out, is_final_sigma(chars, i) ? FINAL_SIGMA : SMALL_SIGMA);
    } else {
      append_utf8(out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c))));
    }
  }
  return out;
}

}  // namespace vortelo
