#include "tools/mkdata/clean_text.h"

#include "tools/mkdata/wiki_leftovers.h"

#include <array>
#include <utility>

namespace vortelo::mkdata {
namespace {

bool is_ascii_upper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool is_ascii_alpha(char c) {
  return (c >= 'a' && c <= 'z') || is_ascii_upper(c);
}

// "[[target|label]]" gives "label", "[[target]]" gives "target"; stray
// brackets of a broken link are dropped.
std::string unlink_wiki(std::string_view s) {
  std::string out;
  while (!s.empty()) {
    size_t open = s.find("[[");
    size_t close = s.find("]]");
    if (open == std::string_view::npos && close == std::string_view::npos) break;
    if (close < open) {
      out += s.substr(0, close);
      s.remove_prefix(close + 2);
      continue;
    }
    out += s.substr(0, open);
    s.remove_prefix(open + 2);
    size_t end = s.find("]]");
    std::string_view link = s.substr(0, end);
    size_t bar = link.rfind('|');
    out += bar == std::string_view::npos ? link : link.substr(bar + 1);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end + 2);
  }
  out += s;
  return out;
}

// "(topic}}" is what is left of a topic template: it becomes "(topic)";
// other template braces are dropped.
std::string drop_template_braces(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    bool pair = i + 1 < s.size() && s[i + 1] == s[i];
    if (pair && s[i] == '}') {
      size_t open = out.rfind('(');
      if (open != std::string::npos && out.find(')', open) == std::string::npos) out += ')';
      ++i;
    } else if (pair && s[i] == '{') {
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string decode_entities(std::string_view s) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> ENTITIES{{
      {"&ndash;", "\u2013"},
      {"&mdash;", "\u2014"},
      {"&nbsp;", " "},
      {"&quot;", "\""},
      {"&apos;", "'"},
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&amp;", "&"},
  }};
  std::string out;
  for (size_t i = 0; i < s.size();) {
    bool replaced = false;
    if (s[i] == '&') {
      for (auto [name, text] : ENTITIES) {
        if (s.substr(i).starts_with(name)) {
          out += text;
          i += name.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += s[i++];
  }
  return out;
}

// Tags such as "<sub>" and "</i>"; a "<" that opens no tag (as in "x < 0")
// stays.
std::string drop_html_tags(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      size_t j = i + 1;
      if (j < s.size() && s[j] == '/') ++j;
      size_t name = j;
      while (j < s.size() && is_ascii_alpha(s[j])) ++j;
      if (j > name && j < s.size() && s[j] == '>') {
        i = j;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Wiktionary's "#Englanti" section anchors, glued to a word or alone.
std::string drop_anchors(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '#' && i + 1 < s.size() && is_ascii_alpha(s[i + 1])) {
      size_t j = i + 1;
      while (j < s.size() && is_ascii_alpha(s[j])) ++j;
      if (j == s.size() || s[j] == ' ' || s[j] == ',' || s[j] == ';') {
        i = j - 1;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// External links in single brackets, "[http://... label]".
std::string drop_external_links(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '[' && s.substr(i + 1).starts_with("http")) {
      size_t close = s.find(']', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string collapse_space(std::string_view s) {
  std::string out;
  for (char c : s) {
    bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (space) {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    // No space before a closing mark, none after an opening one.
    if ((c == ',' || c == ';' || c == ')') && !out.empty() && out.back() == ' ') out.pop_back();
    // What was between two separators is gone: one of them is enough.
    if ((c == ',' || c == ';') && !out.empty() && (out.back() == ',' || out.back() == ';'))
      continue;
    out += c;
  }
  return out;
}

std::string drop_empty_parentheses(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') {
      size_t j = i + 1;
      while (j < s.size() && s[j] == ' ') ++j;
      if (j < s.size() && s[j] == ')') {
        i = j;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string_view trim_separators(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == ',' || s.front() == ';'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == ',' || s.back() == ';' || s.back() == ':'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::string clean_text(std::string_view text) {
  std::string s = unlink_wiki(plain_formulas(text));
  s = drop_image_captions(s);
  s = drop_template_parameters(s);
  s = drop_template_braces(s);
  s = decode_entities(s);
  s = drop_html_tags(s);
  s = drop_anchors(s);
  s = drop_external_links(s);
  s = drop_empty_parentheses(s);
  s = collapse_space(s);
  s = balance_parentheses(s);
  return std::string(trim_separators(s));
}

std::vector<std::string> split_list(std::string_view text) {
  std::vector<std::string> items;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    char c = i < text.size() ? text[i] : ',';
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    if (c == ',' && (depth == 0 || i == text.size())) {
      std::string item = clean_text(text.substr(start, i - start));
      if (!item.empty()) items.push_back(std::move(item));
      start = i + 1;
    }
  }
  return items;
}

}  // namespace vortelo::mkdata
