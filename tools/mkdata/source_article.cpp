#include "tools/mkdata/source_article.h"

#include <cctype>

namespace vortelo::mkdata {
namespace {

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "12. rest" gives "rest"; anything else gives nothing.
bool strip_sense_number(std::string_view line, std::string_view& rest) {
  size_t dot = line.find(". ");
  if (dot == std::string_view::npos || !all_digits(line.substr(0, dot))) return false;
  rest = line.substr(dot + 2);
  return true;
}

// dictfmt numbers the further definitions of a sense from 2 and puts the "2."
// at the end of the translations line and the later numbers on lines of
// their own (" 3."); neither is text.
bool is_definition_number(std::string_view line) {
  return line.size() >= 3 && line.front() == ' ' && line.back() == '.' &&
         all_digits(line.substr(1, line.size() - 2));
}

std::string_view without_trailing_number(std::string_view line) {
  size_t space = line.rfind(' ');
  if (space == std::string_view::npos) return line;
  std::string_view tail = line.substr(space + 1);
  if (tail.size() >= 2 && tail.back() == '.' && all_digits(tail.substr(0, tail.size() - 1)))
    return line.substr(0, space);
  return line;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

void parse_head_line(std::string_view line, SourceArticle& article) {
  line = trim(line);
  if (line.ends_with('>')) {
    size_t open = line.rfind(" <");
    if (open != std::string_view::npos) {
      article.pos_tag = std::string(line.substr(open + 2, line.size() - open - 3));
      line = line.substr(0, open);
    }
  }
  size_t ipa = line.find(" /");
  if (ipa != std::string_view::npos) line = line.substr(0, ipa);
  article.headword = std::string(trim(line));
}

}  // namespace

Result<SourceArticle> parse_source_article(std::string_view text) {
  SourceArticle article;
  size_t end = text.find('\n');
  parse_head_line(text.substr(0, end), article);
  if (article.headword.empty()) return fail("article without a headword");
  std::string_view body = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  while (!body.empty()) {
    size_t next = body.find('\n');
    std::string_view line = body.substr(0, next);
    body = next == std::string_view::npos ? std::string_view{} : body.substr(next + 1);
    if (is_definition_number(line)) continue;
    std::string_view rest;
    bool numbered = strip_sense_number(line, rest);
    if (numbered || article.senses.empty()) {
      if (!numbered) rest = line;
      if (trim(rest).empty() && !numbered) continue;
      article.senses.push_back({std::string(trim(without_trailing_number(trim(rest)))), {}});
      continue;
    }
    std::string_view definition = trim(line);
    if (!definition.empty()) article.senses.back().definitions.emplace_back(definition);
  }
  return article;
}

}  // namespace vortelo::mkdata
