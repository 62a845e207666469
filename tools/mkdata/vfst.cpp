#include "tools/mkdata/vfst.h"

#include <fstream>
#include <map>
#include <string_view>

#include "tools/mkdata/utf32.h"

namespace vortelo::mkdata {
namespace {

constexpr uint32_t COOKIE1 = 0x00013A6E;
constexpr uint32_t COOKIE2 = 0x000351FA;
constexpr size_t HEADER_SIZE = 16;
constexpr size_t CELL_SIZE = 8;
constexpr unsigned OVERFLOW_MARK = 255;

uint32_t u32_at(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t u16_at(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// "@P.FEATURE.VALUE@", "@C.FEATURE@", "@R.FEATURE@" and the like.
Result<FlagDiacritic> parse_flag(std::string_view symbol, std::map<std::string, uint16_t>& features,
                                 std::map<std::string, uint16_t>& values) {
  if (symbol.size() < 5 || symbol[2] != '.' || symbol.back() != '@')
    return fail("bad flag diacritic \"" + std::string(symbol) + "\"");
  FlagDiacritic flag;
  switch (symbol[1]) {
    case 'P':
      flag.op = FlagOp::Set;
      break;
    case 'C':
      flag.op = FlagOp::Clear;
      break;
    case 'U':
      flag.op = FlagOp::Unify;
      break;
    case 'R':
      flag.op = FlagOp::Require;
      break;
    case 'D':
      flag.op = FlagOp::Disallow;
      break;
    default:
      return fail("unknown flag operation in \"" + std::string(symbol) + "\"");
  }
  std::string_view body = symbol.substr(3, symbol.size() - 4);
  size_t dot = body.find('.');
  std::string feature(body.substr(0, dot));
  std::string value = dot == std::string_view::npos ? "@" : std::string(body.substr(dot + 1));
  auto [f, new_feature] = features.try_emplace(feature, static_cast<uint16_t>(features.size()));
  auto [v, new_value] = values.try_emplace(value, static_cast<uint16_t>(values.size()));
  flag.feature = f->second;
  flag.value = v->second;
  return flag;
}

}  // namespace

Result<Vfst> parse_vfst(std::span<const uint8_t> bytes) {
  if (bytes.size() < HEADER_SIZE + 2) return fail("transducer shorter than its header");
  if (u32_at(bytes, 0) != COOKIE1 || u32_at(bytes, 4) != COOKIE2)
    return fail("not a little-endian Voikko transducer");
  if (bytes[8] != 0) return fail("weighted transducers are not read");

  Vfst vfst;
  std::map<std::string, uint16_t> features;
  std::map<std::string, uint16_t> values{{"", FLAG_NEUTRAL}, {"@", FLAG_ANY}};
  uint16_t count = u16_at(bytes, HEADER_SIZE);
  size_t at = HEADER_SIZE + 2;
  for (uint16_t i = 0; i < count; ++i) {
    size_t end = at;
    while (end < bytes.size() && bytes[end] != 0) ++end;
    if (end == bytes.size()) return fail("symbol table runs past the end");
    std::string_view text(reinterpret_cast<const char*>(bytes.data()) + at, end - at);
    at = end + 1;
    FlagDiacritic flag;
    if (i > 0 && text.starts_with('@')) {
      auto parsed = parse_flag(text, features, values);
      if (!parsed) return std::unexpected(parsed.error());
      flag = *parsed;
    } else if (i > 0) {
      if (vfst.first_normal == 0) vfst.first_normal = i;
      if (text.starts_with('[') && vfst.first_multi == 0) vfst.first_multi = i;
      if (text.empty()) return fail("empty symbol after epsilon");
    }
    vfst.symbols.push_back(decode_utf8(text));
    vfst.flags.push_back(flag);
  }
  if (vfst.first_normal == 0) vfst.first_normal = count;
  if (vfst.first_multi == 0) vfst.first_multi = count;
  vfst.feature_count = static_cast<uint16_t>(features.size());

  size_t table = (at + CELL_SIZE - 1) / CELL_SIZE * CELL_SIZE;
  if (table > bytes.size()) return fail("transition table missing");
  size_t cells = (bytes.size() - table) / CELL_SIZE;
  if (cells == 0) return fail("no states");
  auto cell = [&](size_t index) { return table + index * CELL_SIZE; };

  vfst.states.assign(cells, {});
  std::vector<uint8_t> seen(cells, 0);
  std::vector<uint32_t> pending{0};
  seen[0] = 1;
  while (!pending.empty()) {
    uint32_t state = pending.back();
    pending.pop_back();
    uint32_t info = u32_at(bytes, cell(state) + 4);
    size_t total = (info >> 24) + 1;
    bool overflow = (info >> 24) == OVERFLOW_MARK;
    if (overflow) {
      if (state + 1 >= cells) return fail("overflow cell past the table");
      total = static_cast<size_t>(u32_at(bytes, cell(state + 1))) + 1;
    }
    if (state + total > cells) return fail("state " + std::to_string(state) + " past the table");
    vfst.states[state] = {static_cast<uint32_t>(vfst.transitions.size()), 0};
    for (size_t k = 0; k < total; ++k) {
      if (overflow && k == 1) continue;
      size_t c = cell(state + k);
      VfstTransition t{u16_at(bytes, c), u16_at(bytes, c + 2), u32_at(bytes, c + 4) & 0xFFFFFF};
      if (t.in != FINAL_SYMBOL) {
        if (t.in >= count || t.out >= count) return fail("symbol out of range");
        if (t.target >= cells) return fail("target state past the table");
        if (!seen[t.target]) {
          seen[t.target] = 1;
          pending.push_back(t.target);
        }
      }
      vfst.transitions.push_back(t);
      ++vfst.states[state].count;
    }
  }
  return vfst;
}

Result<Vfst> load_vfst(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  auto vfst = parse_vfst(bytes);
  if (!vfst) return std::unexpected(vfst.error().context("reading " + path.string()));
  return vfst;
}

}  // namespace vortelo::mkdata
