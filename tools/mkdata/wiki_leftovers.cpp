#include "tools/mkdata/wiki_leftovers.h"

#include <array>
#include <utility>

namespace vortelo::mkdata {
namespace {

bool is_ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The text of a "{...}" group at `at` (nested groups included), moving `at`
// past it; nothing when no group starts there.
std::string_view brace_group(std::string_view s, size_t& at) {
  size_t i = at;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size() || s[i] != '{') return {};
  int depth = 0;
  for (size_t j = i; j < s.size(); ++j) {
    if (s[j] == '{') ++depth;
    if (s[j] == '}' && --depth == 0) {
      at = j + 1;
      return s.substr(i + 1, j - i - 1);
    }
  }
  return {};
}

// One group as a formula operand: a single character bare, more in
// parentheses.
std::string operand(std::string_view group) {
  std::string inner = plain_formulas(group);
  return inner.size() <= 1 ? inner : "(" + inner + ")";
}

}  // namespace

std::string drop_template_parameters(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i).starts_with("}}")) {
      size_t start = out.size();
      while (start > 0 && out[start - 1] != ' ' && out[start - 1] != '|' && out[start - 1] != '{')
        --start;
      if (out.find('=', start) != std::string::npos) {
        out.resize(start);
        if (!out.empty() && out.back() == '|') out.pop_back();
      }
    }
    out += text[i];
  }
  return out;
}

std::string drop_image_captions(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i).starts_with("thumb|")) {
      size_t end = text.find(';', i);
      if (end == std::string_view::npos) break;
      i = end - 1;
      continue;
    }
    if (text[i] == '[' && i + 1 < text.size() && is_digit(text[i + 1])) {
      size_t j = i + 1;
      while (j < text.size() && is_digit(text[j])) ++j;
      if (j < text.size() && text[j] == ']') {
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string plain_formulas(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> SIGNS{{
      {"times", "\u00d7"},
      {"cdot", "\u00b7"},
      {"pi", "\u03c0"},
      {"infty", "\u221e"},
      {"le", "\u2264"},
      {"ge", "\u2265"},
      {"pm", "\u00b1"},
      {"log", "log"},
      {"ln", "ln"},
      {"scriptstyle", ""},
      {"displaystyle", ""},
      {"textstyle", ""},
  }};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size() || !is_ascii_letter(text[i + 1])) {
      out += text[i];
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && is_ascii_letter(text[end])) ++end;
    std::string_view command = text.substr(i + 1, end - i - 1);
    if (command == "begin") break;
    std::string sign(command);
    if (command == "sqrt") {
      sign = "\u221a" + operand(brace_group(text, end));
    } else if (command == "frac") {
      std::string numerator = operand(brace_group(text, end));
      sign = numerator + "/" + operand(brace_group(text, end));
    } else {
      for (auto [name, known] : SIGNS)
        if (name == command) sign = known;
    }
    out += sign;
    // A command that leaves nothing takes its separating space along.
    if (sign.empty())
      while (end < text.size() && text[end] == ' ') ++end;
    i = end - 1;
  }
  return out;
}

std::string balance_parentheses(std::string_view text) {
  std::string out;
  int open = 0;
  for (char c : text) {
    if (c == '(') ++open;
    if (c == ')') {
      if (open == 0 && !out.ends_with(":-")) continue;
      if (open > 0) --open;
    }
    out += c;
  }
  while (open > 0) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!out.empty() && out.back() == '(') {
      out.pop_back();
      --open;
      continue;
    }
    out.append(static_cast<size_t>(open), ')');
    open = 0;
  }
  return out;
}

}  // namespace vortelo::mkdata
