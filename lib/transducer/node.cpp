#include "transducer/node.h"

#include <cstring>

#include "transducer/bytes.h"

namespace vortelo {

namespace {

constexpr std::string_view kCommonInputs =
    "te/oasripcnw.hlm-du012g=:bf3y5&_4v9678k%?xCDASFIBEjPTzRNM+LOqHG";

constexpr std::array<uint8_t, 64> make_common_input_table() {
  std::array<uint8_t, 64> table{};
  for (size_t c = 1; c < table.size(); ++c) table[c] = static_cast<uint8_t>(kCommonInputs[c - 1]);
  return table;
}

constexpr uint64_t kIndexSize = 256;

unsigned target_width(uint8_t sizes_byte) {
  return sizes_byte >> 4;
}
unsigned output_width(uint8_t sizes_byte) {
  return sizes_byte & 0x0F;
}
uint8_t input_code(uint8_t state_byte) {
  return state_byte & 0x3F;
}
// 1 when a one-transition node stores its input byte below the state byte.
uint64_t has_stored_input(uint8_t state_byte) {
  return input_code(state_byte) == 0 ? 1 : 0;
}
// 1 when an AnyTrans node stores its transition count below the state byte.
uint64_t has_stored_count(uint8_t state_byte) {
  return input_code(state_byte) == 0 ? 1 : 0;
}

uint64_t index_size(const MapNode& node) {
  return node.version >= 2 && node.ntrans > INDEX_THRESHOLD ? kIndexSize : 0;
}

// The input byte of a one-transition node: its common code, or the stored byte.
uint8_t one_input(const MapNode& node) {
  const uint8_t code = input_code(node.state_byte);
  return code != 0 ? common_input_table[code] : node.data[node.start_addr - 1];
}

// Address just above the input bytes of an AnyTrans node.
uint64_t any_trans_base(const MapNode& node) {
  return node.start_addr - 1 - has_stored_count(node.state_byte) - index_size(node);
}

uint64_t read_output(const MapNode& node, uint64_t addr, unsigned width) {
  return width == 0 ? 0 : unpack_uint(node.data.subspan(addr), width);
}

}  // namespace

const std::array<uint8_t, 64> common_input_table = make_common_input_table();

std::optional<MapNode> decode_node(uint64_t version, uint64_t addr, std::span<const uint8_t> data) {
  MapNode node;
  node.version = version;
  if (addr == EMPTY_NODE_ADDR) return node;
  if (addr >= data.size()) return std::nullopt;

  // From here on every size test keeps the node's bytes within [0, addr], so
  // later reads of its parts need no test of their own.
  node.data = data.first(addr + 1);
  node.start_addr = addr;
  node.state_byte = data[addr];
  node.is_final = false;
  const uint8_t s = node.state_byte;

  if ((s >> 6) == 3) {
    node.kind = NodeKind::OneTransNext;
    node.ntrans = 1;
    const uint64_t il = has_stored_input(s);
    if (addr < il) return std::nullopt;
    node.end_addr = addr - il;
    return node;
  }

  if ((s >> 6) == 2) {
    node.kind = NodeKind::OneTrans;
    node.ntrans = 1;
    const uint64_t il = has_stored_input(s);
    if (addr < 1 + il) return std::nullopt;
    node.sizes_byte = data[addr - 1 - il];
    const unsigned t = target_width(node.sizes_byte);
    const unsigned o = output_width(node.sizes_byte);
    if (t < 1 || t > 8 || o > 8 || addr - 1 - il < t + o) return std::nullopt;
    node.end_addr = addr - 1 - il - t - o;
    return node;
  }

  node.kind = NodeKind::AnyTrans;
  node.is_final = (s & 0x40) != 0;
  const uint64_t l = has_stored_count(s);
  if (l == 1) {
    if (addr < 1) return std::nullopt;
    const uint8_t stored = data[addr - 1];
    node.ntrans = stored == 1 ? 256 : stored;
  } else {
    node.ntrans = input_code(s);
  }
  if (addr < 1 + l) return std::nullopt;
  node.sizes_byte = data[addr - 1 - l];
  const unsigned t = target_width(node.sizes_byte);
  const unsigned o = output_width(node.sizes_byte);
  if (o > 8 || (node.ntrans > 0 && (t < 1 || t > 8))) return std::nullopt;
  const uint64_t below =
      index_size(node) + node.ntrans * (1 + t + o) + (node.is_final ? uint64_t{o} : 0);
  if (addr - 1 - l < below) return std::nullopt;
  node.end_addr = addr - 1 - l - below;
  if (node.is_final) node.final_output = read_output(node, node.end_addr, o);
  return node;
}

std::optional<MapNode> map_node(const TransducerMap& map, uint64_t addr) {
  return decode_node(map.version, addr, map.data);
}

std::optional<MapNode> map_root(const TransducerMap& map) {
  return map_node(map, map.root_addr);
}

std::optional<uint64_t> root_final_output(const TransducerMap& map) {
  const std::optional<MapNode> root = map_root(map);
  if (!root || !root->is_final) return std::nullopt;
  return root->final_output;
}

std::optional<uint64_t> unpack_delta(std::span<const uint8_t> bytes, unsigned width,
                                     uint64_t end_addr) {
  const uint64_t delta = unpack_uint(bytes, width);
  if (delta == 0) return EMPTY_NODE_ADDR;
  if (delta > end_addr) return std::nullopt;
  return end_addr - delta;
}

std::optional<MapTransition> node_transition(const MapNode& node, uint64_t i) {
  if (i >= node.ntrans) return std::nullopt;
  switch (node.kind) {
    case NodeKind::OneTransNext: {
      // The target is the node written just below this one.
      if (node.end_addr < 1) return std::nullopt;
      return MapTransition{one_input(node), 0, node.end_addr - 1};
    }
    case NodeKind::OneTrans: {
      const unsigned t = target_width(node.sizes_byte);
      const unsigned o = output_width(node.sizes_byte);
      const uint64_t target_at = node.end_addr + o;
      const std::optional<uint64_t> target =
          unpack_delta(node.data.subspan(target_at), t, node.end_addr);
      if (!target) return std::nullopt;
      return MapTransition{one_input(node), read_output(node, node.end_addr, o), *target};
    }
    case NodeKind::AnyTrans: {
      const unsigned t = target_width(node.sizes_byte);
      const unsigned o = output_width(node.sizes_byte);
      const uint64_t n = node.ntrans;
      const uint64_t base = any_trans_base(node);
      const uint64_t target_at = base - n - (i + 1) * t;
      const std::optional<uint64_t> target =
          unpack_delta(node.data.subspan(target_at), t, node.end_addr);
      if (!target) return std::nullopt;
      const uint64_t output_at = base - n - n * t - (i + 1) * o;
      return MapTransition{node.data[base - 1 - i], read_output(node, output_at, o), *target};
    }
    case NodeKind::EmptyFinal:
      break;
  }
  return std::nullopt;
}

std::optional<uint64_t> find_input(const MapNode& node, uint8_t byte) {
  switch (node.kind) {
    case NodeKind::OneTransNext:
    case NodeKind::OneTrans:
      if (one_input(node) == byte) return 0;
      return std::nullopt;
    case NodeKind::EmptyFinal:
      return std::nullopt;
    case NodeKind::AnyTrans:
      break;
  }
  const uint64_t n = node.ntrans;
  if (index_size(node) != 0) {
    const uint64_t index_at = node.start_addr - 1 - has_stored_count(node.state_byte) - kIndexSize;
    const uint64_t x = node.data[index_at + byte];
    if (x < n) return x;
    return std::nullopt;
  }
  // Inputs ascend with the transition number from the highest address down,
  // so the byte found at distance j above the lowest is transition n-1-j.
  const uint64_t lowest = any_trans_base(node) - n;
  const void* hit = std::memchr(node.data.data() + lowest, byte, n);
  if (hit == nullptr) return std::nullopt;
  const uint64_t j =
      static_cast<uint64_t>(static_cast<const uint8_t*>(hit) - node.data.data()) - lowest;
  return n - 1 - j;
}

}  // namespace vortelo
