#include "tools/writers/map_node_encoding.h"

#include <algorithm>
#include <array>
#include <bit>

#include "transducer/node.h"

namespace vortelo {

namespace {

constexpr uint8_t NO_TRANSITION = 255;

// Bytes needed for `value`; 0 for 0.
unsigned width_of(uint64_t value) {
  return value == 0 ? 0 : static_cast<unsigned>((std::bit_width(value) + 7) / 8);
}

void append_uint(std::vector<uint8_t>& out, uint64_t value, unsigned width) {
  for (unsigned k = 0; k < width; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

// The input code of a byte in the common input table, 0 when it has none.
uint8_t common_code(uint8_t input) {
  static const std::array<uint8_t, 256> codes = [] {
    std::array<uint8_t, 256> table{};
    for (size_t c = 1; c < common_input_table.size(); ++c) {
      table[common_input_table[c]] = static_cast<uint8_t>(c);
    }
    return table;
  }();
  return codes[input];
}

// The delta from `end` (the node's lowest address) down to `target`.
uint64_t delta_to(uint64_t end, uint64_t target) {
  return target == 0 ? 0 : end - target;
}

uint64_t append_one_trans_next(std::vector<uint8_t>& out, uint8_t input) {
  const uint8_t code = common_code(input);
  if (code == 0) out.push_back(input);
  out.push_back(static_cast<uint8_t>(0xC0 | code));
  return out.size() - 1;
}

uint64_t append_one_trans(std::vector<uint8_t>& out, const BuiltTransition& t) {
  const uint64_t end = out.size();
  const uint64_t delta = delta_to(end, t.target);
  const unsigned tw = std::max(1u, width_of(delta));
  const unsigned ow = width_of(t.output);
  append_uint(out, t.output, ow);
  append_uint(out, delta, tw);
  out.push_back(static_cast<uint8_t>(tw << 4 | ow));
  const uint8_t code = common_code(t.input);
  if (code == 0) out.push_back(t.input);
  out.push_back(static_cast<uint8_t>(0x80 | code));
  return out.size() - 1;
}

uint64_t append_any_trans(std::vector<uint8_t>& out, const BuiltNode& node, MapVersion version) {
  const auto& ts = node.transitions;
  const size_t n = ts.size();
  const uint64_t end = out.size();
  unsigned tw = 1;
  unsigned ow = node.is_final ? width_of(node.final_output) : 0;
  for (const BuiltTransition& t : ts) {
    tw = std::max(tw, width_of(delta_to(end, t.target)));
    ow = std::max(ow, width_of(t.output));
  }
  // Lowest first: final output, then outputs, deltas and inputs, each block
  // from the last transition to the first.
  if (node.is_final) append_uint(out, node.final_output, ow);
  for (size_t i = n; i-- > 0;) append_uint(out, ts[i].output, ow);
  for (size_t i = n; i-- > 0;) append_uint(out, delta_to(end, ts[i].target), tw);
  for (size_t i = n; i-- > 0;) out.push_back(ts[i].input);
  if (version != MapVersion::V1 && n > INDEX_THRESHOLD) {
    std::array<uint8_t, 256> index;
    index.fill(NO_TRANSITION);
    for (size_t i = 0; i < n; ++i) index[ts[i].input] = static_cast<uint8_t>(i);
    out.insert(out.end(), index.begin(), index.end());
  }
  out.push_back(static_cast<uint8_t>(tw << 4 | ow));
  const uint8_t final_flag = node.is_final ? 0x40 : 0;
  if (n >= 1 && n <= 63) {
    out.push_back(static_cast<uint8_t>(final_flag | n));
  } else {
    // A stored count of 1 stands for 256, which a byte cannot hold.
    out.push_back(n == 256 ? 1 : static_cast<uint8_t>(n));
    out.push_back(final_flag);
  }
  return out.size() - 1;
}

}  // namespace

uint64_t append_node(std::vector<uint8_t>& out, const BuiltNode& node, MapVersion version) {
  if (!node.is_final && node.transitions.size() == 1) {
    const BuiltTransition& t = node.transitions.front();
    // The target's state byte is the last byte written: no delta needed.
    if (t.output == 0 && t.target != 0 && t.target + 1 == out.size()) {
      return append_one_trans_next(out, t.input);
    }
    return append_one_trans(out, t);
  }
  return append_any_trans(out, node, version);
}

bool written_node_equals(const std::vector<uint8_t>& out, uint64_t addr, const BuiltNode& node,
                         MapVersion version) {
  const std::optional<MapNode> written =
      decode_node(static_cast<uint64_t>(version), addr, std::span<const uint8_t>(out));
  if (!written || written->is_final != node.is_final ||
      written->ntrans != node.transitions.size()) {
    return false;
  }
  if (node.is_final && written->final_output != node.final_output) return false;
  for (size_t i = 0; i < node.transitions.size(); ++i) {
    const std::optional<MapTransition> t = node_transition(*written, i);
    const BuiltTransition& want = node.transitions[i];
    if (!t || t->input != want.input || t->output != want.output || t->target_addr != want.target) {
      return false;
    }
  }
  return true;
}

}  // namespace vortelo
