#include "tools/writers/map_writer.h"

#include <algorithm>

#include "tools/writers/map_node_encoding.h"
#include "tools/writers/node_registry.h"
#include "transducer/bytes.h"
#include "transducer/map.h"

namespace vortelo {

namespace {

void append_u64(std::vector<uint8_t>& out, uint64_t value) {
  for (unsigned k = 0; k < 8; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

// Any deterministic digest will do: readers keep the checksum but never verify it.
uint32_t fnv1a(std::span<const uint8_t> bytes) {
  uint32_t h = 2166136261u;
  for (const uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

}  // namespace

// Keys arrive in ascending order, so only the path of the last key is still
// open: `path[d]` is the node reached by its first d bytes, and each path node
// above the deepest has a last transition whose target is not yet written.
// When a key leaves that path, the nodes below the common prefix are final
// and get written (or found already written) deepest first.
struct MapWriter::Impl {
  MapWriterOptions options;
  NodeRegistry registry;
  std::vector<uint8_t> out;
  std::vector<BuiltNode> path;  // grown, never shrunk, so vectors are reused
  size_t depth = 1;             // nodes of `path` in use: last key's length + 1
  std::vector<uint8_t> last_key;
  uint64_t key_count = 0;
  bool finished = false;

  explicit Impl(MapWriterOptions opts) : options(opts), registry(opts.registry_cells) {
    append_u64(out, static_cast<uint64_t>(options.version));
    append_u64(out, options.map_type);
    path.resize(1);
  }

  // Writes (or shares) the node and returns its address.
  uint64_t freeze(const BuiltNode& node) {
    if (node.is_final && node.final_output == 0 && node.transitions.empty()) return 0;
    const uint64_t h = NodeRegistry::hash(node);
    if (const std::optional<uint64_t> addr = registry.find(out, node, h, options.version)) {
      return *addr;
    }
    const uint64_t addr = append_node(out, node, options.version);
    registry.insert(h, addr);
    return addr;
  }

  // Closes every path node deeper than `keep`.
  void freeze_below(size_t keep) {
    while (depth > keep + 1) {
      --depth;
      path[depth - 1].transitions.back().target = freeze(path[depth]);
    }
  }

  void reset_node(size_t d) {
    if (d >= path.size()) path.resize(d + 1);
    path[d].is_final = false;
    path[d].final_output = 0;
    path[d].transitions.clear();
  }

  void add(std::span<const uint8_t> key, uint64_t value) {
    const size_t common = static_cast<size_t>(
        std::mismatch(key.begin(), key.end(), last_key.begin(), last_key.end()).first -
        key.begin());
    freeze_below(common);
    // Keep on each shared transition only what both keys agree on, pushing
    // the rest one node down, so outputs sit as near the root as they can.
    for (size_t d = 0; d < common; ++d) {
      BuiltTransition& t = path[d].transitions.back();
      const uint64_t shared = std::min(t.output, value);
      const uint64_t rest = t.output - shared;
      t.output = shared;
      value -= shared;
      if (rest == 0) continue;
      BuiltNode& next = path[d + 1];
      for (BuiltTransition& u : next.transitions) u.output += rest;
      if (next.is_final) next.final_output += rest;
    }
    if (key.empty()) {
      path[0].is_final = true;
      path[0].final_output = value;
    } else {
      path[common].transitions.push_back({key[common], value, 0});
      for (size_t d = common + 1; d <= key.size(); ++d) {
        reset_node(d);
        if (d < key.size()) path[d].transitions.push_back({key[d], 0, 0});
      }
      path[key.size()].is_final = true;
    }
    depth = key.size() + 1;
    last_key.assign(key.begin(), key.end());
    ++key_count;
  }

  std::vector<uint8_t> finish() {
    finished = true;
    freeze_below(0);
    const BuiltNode& root = path[0];
    uint64_t root_addr = 0;
    // The bare version-3 map stands for the empty key alone; earlier
    // versions cannot use address 0 for the root and store the node.
    const bool root_is_empty_final =
        root.is_final && root.final_output == 0 && root.transitions.empty();
    if (!(root_is_empty_final && options.version == MapVersion::V3)) {
      // The map of no keys is one 3-byte node, which leaves a version-1 or
      // version-2 map a byte short of the smallest length readers accept.
      const size_t footer = 16;
      if (out.size() + 3 + footer < MIN_MAP_SIZE && options.version != MapVersion::V3) {
        out.push_back(0);
      }
      root_addr = append_node(out, root, options.version);
    }
    append_u64(out, key_count);
    append_u64(out, root_addr);
    if (options.version == MapVersion::V3) {
      const uint32_t sum = fnv1a(out);
      for (unsigned k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(sum >> (8 * k)));
    }
    return std::move(out);
  }
};

MapWriter::MapWriter(MapWriterOptions options) : impl_(std::make_unique<Impl>(options)) {}
MapWriter::~MapWriter() = default;
MapWriter::MapWriter(MapWriter&&) noexcept = default;
MapWriter& MapWriter::operator=(MapWriter&&) noexcept = default;

Result<void> MapWriter::insert(std::span<const uint8_t> key, uint64_t value) {
  if (impl_->finished) return fail("map writer already finished");
  if (impl_->key_count > 0) {
    const auto order = std::lexicographical_compare_three_way(
        key.begin(), key.end(), impl_->last_key.begin(), impl_->last_key.end());
    if (order == 0) return fail("duplicate key in map: " + std::string(text_view(key)));
    if (order < 0) return fail("key out of order in map: " + std::string(text_view(key)));
  }
  impl_->add(key, value);
  return {};
}

Result<void> MapWriter::insert(std::string_view key, uint64_t value) {
  return insert(byte_view(key), value);
}

uint64_t MapWriter::key_count() const {
  return impl_->key_count;
}

std::vector<uint8_t> MapWriter::finish() {
  if (impl_->finished) return {};
  return impl_->finish();
}

Result<std::vector<uint8_t>> build_transducer_map(
    std::span<const std::pair<std::string, uint64_t>> entries, MapWriterOptions options) {
  MapWriter writer(options);
  for (const auto& [key, value] : entries) {
    if (Result<void> added = writer.insert(key, value); !added)
      return std::unexpected(added.error());
  }
  return writer.finish();
}

}  // namespace vortelo
