#include "view/wrap_document.h"

#include <algorithm>
#include <cstddef>

#include "text/tokenize.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vortelo {

namespace {

// The lines of a text: cut at line feeds, a carriage return before a line
// feed dropped, and no further line after a final line feed.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The byte length of the leading white space.
std::size_t indent_bytes(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    const DecodedChar c = decode_char_at(line, pos);
    if (!is_white_space(c.code_point)) break;
    pos += c.length;
  }
  return pos;
}

// The byte length of the first `n` characters of `text`.
std::size_t prefix_bytes(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (; n > 0 && pos < text.size(); --n) pos += decode_char_at(text, pos).length;
  return pos;
}

// Wraps one line that holds at least one word.
void wrap_line(std::string_view indent, std::string_view rest, std::size_t w,
               std::vector<std::string>& out) {
  // An indent needs room for at least two characters after it.
  if (count_chars(indent) + 1 >= w) indent = {};
  const std::size_t indent_width = count_chars(indent);
  std::string line(indent);
  std::size_t width = indent_width;
  for (const Token& token : tokenize(rest)) {
    std::string_view word = token.text;
    std::size_t n = count_chars(word);
    if (width > indent_width) {
      if (width + 1 + n <= w) {
        line += ' ';
        line += word;
        width += 1 + n;
        continue;
      }
      out.push_back(std::move(line));
      line.assign(indent);
      width = indent_width;
    } else if (width + n <= w) {
      line += word;
      width += n;
      continue;
    }
    // A fresh line: cut the word while it is longer than the room.
    const std::size_t room = w - indent_width;
    while (indent_width + n > w) {
      const std::size_t cut = prefix_bytes(word, room);
      line += word.substr(0, cut);
      out.push_back(std::move(line));
      line.assign(indent);
      word.remove_prefix(cut);
      n -= room;
    }
    line += word;
    width = indent_width + n;
  }
  out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> wrap_document(std::string_view text, uint16_t width) {
  const std::size_t w = std::max<std::size_t>(width, 1);
  std::vector<std::string> out;
  for (const std::string_view line : split_lines(text)) {
    const std::size_t split = indent_bytes(line);
    const std::string_view rest = line.substr(split);
    if (rest.empty()) {
      out.emplace_back();
      continue;
    }
    wrap_line(line.substr(0, split), rest, w, out);
  }
  return out;
}

}  // namespace vortelo
