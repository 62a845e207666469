#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map_test_support.h"
#include "transducer/transducer.h"

namespace vortelo {
namespace {

using testing::Model;

// What a step on one byte gives when the node is decoded whole, its input
// found and its transition read: the step that skips the decoding must agree.
std::optional<InputStep> decoded_step(uint64_t version, std::span<const uint8_t> data,
                                      uint64_t addr, uint8_t byte) {
  if (addr == EMPTY_NODE_ADDR) return std::nullopt;
  const std::optional<MapNode> node = decode_node(version, addr, data);
  if (!node) return std::nullopt;
  const std::optional<uint64_t> i = find_input(*node, byte);
  if (!i) return std::nullopt;
  const std::optional<MapTransition> t = node_transition(*node, *i);
  if (!t) return std::nullopt;
  return InputStep{t->target_addr, t->output};
}

// Nodes of every kind and size: one-transition chains, stored and common
// inputs, outputs of several widths, 17 to 32 transitions, and more than 32
// (an input index from version 2 on).
Model varied_model() {
  Model model = {{"", 3}, {"a", 0}, {"kala", 70000}, {"kalassa", 1}, {"talo", 5}, {"\xFF", 9}};
  for (int b = 0; b < 20; ++b) model["m" + std::string(1, static_cast<char>('A' + b))] = b;
  for (int b = 0; b < 40; ++b) model["x" + std::string(1, static_cast<char>(b))] = 1000 * b;
  for (int b = 0; b < 300; b += 7) model["q" + std::to_string(b)] = uint64_t{1} << (b % 60);
  return model;
}

// Every address of the map is tried as a node, so most steps read bytes
// that were never written as one: malformed nodes of every kind.
TEST(InputStep, AgreesWithTheDecodedNodeAtEveryAddressAndByte) {
  for (const MapVersion version : {MapVersion::V1, MapVersion::V2, MapVersion::V3}) {
    const std::vector<uint8_t> bytes = testing::write_map(varied_model(), version);
    const auto map = open_transducer_map(bytes);
    ASSERT_TRUE(map);
    for (uint64_t addr = 0; addr <= bytes.size(); ++addr) {
      for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        const std::optional<InputStep> want = decoded_step(map->version, map->data, addr, byte);
        const std::optional<InputStep> got = step_on_input(map->version, map->data, addr, byte);
        ASSERT_EQ(got.has_value(), want.has_value()) << "addr " << addr << ", byte " << b;
        if (!want) continue;
        ASSERT_EQ(got->target, want->target) << "addr " << addr << ", byte " << b;
        ASSERT_EQ(got->output, want->output) << "addr " << addr << ", byte " << b;
      }
    }
  }
}

}  // namespace
}  // namespace vortelo
