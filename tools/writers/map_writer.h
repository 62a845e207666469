#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error/error.h"

namespace vortelo {

// The file format versions a map can be written in. Version 1 has no input
// index and no checksum; version 2 adds the index for nodes of more than 32
// transitions; version 3 adds the checksum.
enum class MapVersion : uint8_t { V1 = 1, V2 = 2, V3 = 3 };

struct MapWriterOptions {
  MapVersion version = MapVersion::V3;
  uint64_t map_type = 0;
  // Cells of the registry of written nodes that later nodes may share. Bigger
  // finds more shared suffixes (a smaller map); a cell takes 16 bytes.
  size_t registry_cells = size_t{1} << 21;
};

// Builds a minimal transducer map in one pass from keys given in strictly
// ascending byte order. Memory is bounded by the registry and the longest
// key, not by the number of keys; the map bytes themselves grow as written.
class MapWriter {
 public:
  explicit MapWriter(MapWriterOptions options = {});
  ~MapWriter();
  MapWriter(MapWriter&&) noexcept;
  MapWriter& operator=(MapWriter&&) noexcept;

  // Fails, changing nothing, on a key not greater than the one before or
  // after `finish`.
  Result<void> insert(std::span<const uint8_t> key, uint64_t value);
  Result<void> insert(std::string_view key, uint64_t value);

  uint64_t key_count() const;

  // The whole map: header, nodes, footer. The writer is spent afterwards.
  std::vector<uint8_t> finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The map of `entries` (which must be in strictly ascending key order).
Result<std::vector<uint8_t>> build_transducer_map(
    std::span<const std::pair<std::string, uint64_t>> entries, MapWriterOptions options = {});

}  // namespace vortelo
