#include "tools/mkdata/dictd.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "tools/mkdata/gzip_file.h"

namespace vortelo::mkdata {
namespace {

int base64_digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

Result<std::string> read_text_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace

Result<uint64_t> decode_dictd_number(std::string_view digits) {
  if (digits.empty()) return fail("empty dictd number");
  uint64_t value = 0;
  for (char c : digits) {
    int digit = base64_digit(c);
    if (digit < 0) return fail("bad dictd digit in \"" + std::string(digits) + "\"");
    if (value > (UINT64_MAX >> 6)) return fail("dictd number too large");
    value = (value << 6) | static_cast<uint64_t>(digit);
  }
  return value;
}

Result<std::vector<std::string>> split_dictd_articles(std::string_view index,
                                                      std::span<const uint8_t> text) {
  std::vector<std::pair<uint64_t, uint64_t>> spans;
  size_t line_no = 0;
  while (!index.empty()) {
    size_t end = index.find('\n');
    std::string_view line = index.substr(0, end);
    index = end == std::string_view::npos ? std::string_view{} : index.substr(end + 1);
    ++line_no;
    if (line.empty()) continue;
    size_t tab1 = line.find('\t');
    size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos)
      return fail("index line " + std::to_string(line_no) + ": expected three fields");
    if (line.starts_with("00database")) continue;
    auto offset = decode_dictd_number(line.substr(tab1 + 1, tab2 - tab1 - 1));
    auto length = decode_dictd_number(line.substr(tab2 + 1));
    if (!offset || !length)
      return std::unexpected((offset ? length.error() : offset.error())
                                 .context("index line " + std::to_string(line_no)));
    if (*offset > text.size() || *length > text.size() - *offset)
      return fail("index line " + std::to_string(line_no) + ": article outside the text");
    spans.emplace_back(*offset, *length);
  }
  std::sort(spans.begin(), spans.end());
  spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
  std::vector<std::string> articles;
  articles.reserve(spans.size());
  for (auto [offset, length] : spans)
    articles.emplace_back(reinterpret_cast<const char*>(text.data()) + offset, length);
  return articles;
}

Result<std::vector<std::string>> read_dictd(const std::filesystem::path& dir,
                                            std::string_view name) {
  auto index = read_text_file(dir / (std::string(name) + ".index"));
  if (!index) return std::unexpected(index.error());
  auto text = read_gzip_file(dir / (std::string(name) + ".dict.dz"));
  if (!text) return std::unexpected(text.error());
  auto articles = split_dictd_articles(*index, *text);
  if (!articles) return std::unexpected(articles.error().context("reading " + std::string(name)));
  return articles;
}

}  // namespace vortelo::mkdata
