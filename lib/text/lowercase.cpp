#include "text/lowercase.h"

#include <utf8proc.h>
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

// One character that no context decides: a stray byte stays as it is.
void append_lowercase_char(std::string& out, char32_t c) {
  if (c >= STRAY_BYTE) {
    out.push_back(static_cast<char>(c - STRAY_BYTE));
  } else if (c == CAPITAL_I_WITH_DOT) {
    out.push_back('i');
    append_utf8(out, 0x0307);
  } else {
    append_utf8(out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c))));
  }
}

// The character at `pos`, a stray byte standing for itself.
char32_t char_at(std::string_view word, std::size_t pos, std::size_t& length) {
  const DecodedChar c = decode_char_at(word, pos);
  length = c.length;
  const bool stray = c.length == 1 && c.code_point == U'\uFFFD';
  return stray ? STRAY_BYTE + static_cast<unsigned char>(word[pos]) : c.code_point;
}

}  // namespace

std::string lowercase_word(std::string_view word) {
  std::string out;
  append_lowercase_word(out, word);
  return out;
}

void append_lowercase_word(std::string& out, std::string_view word) {
  // Most words are ASCII, which needs no tables: lowered as they are copied,
  // and taken back should a byte turn out not to be ASCII.
  const std::size_t at = out.size();
  out.resize(at + word.size());
  char* const lowered = out.data() + at;
  unsigned char seen = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    seen |= static_cast<unsigned char>(c);
    lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  if (seen < 0x80) return;
  out.resize(at);
  // Only a capital sigma looks at its neighbours; its UTF-8 form is CE A3,
  // and neither byte can stand inside another character's bytes.
  if (word.find("\xCE\xA3") == std::string_view::npos) {
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < word.size(); pos += length) {
      append_lowercase_char(out, char_at(word, pos, length));
    }
    return;
  }
  std::vector<char32_t> chars;
  chars.reserve(word.size());
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < word.size(); pos += length) {
    chars.push_back(char_at(word, pos, length));
  }
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == CAPITAL_SIGMA) {
      append_utf8(out, is_final_sigma(chars, i) ? FINAL_SIGMA : SMALL_SIGMA);
    } else {
      append_lowercase_char(out, chars[i]);
    }
  }
}

}  // namespace vortelo
