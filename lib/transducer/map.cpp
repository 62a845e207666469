#include "transducer/map.h"

#include "transducer/bytes.h"

namespace vortelo {

std::string_view map_error_text(const TransducerMapError& /*error*/) {
  return "FST error";
}

void map_error_display(const TransducerMapError& error, std::string& sink) {
  sink += map_error_text(error);
}

std::expected<TransducerMap, TransducerMapError> open_transducer_map(
    std::span<const uint8_t> data) {
  const uint64_t len = data.size();
  const auto bad_format = [len] {
    return std::unexpected(
        TransducerMapError{.kind = TransducerMapError::Kind::BadFormat, .size = len});
  };
  // The length comes first: every later read relies on it.
  if (len < MIN_MAP_SIZE) return bad_format();

  TransducerMap map;
  map.data = data;
  map.version = read_u64_le(data);
  if (map.version < 1 || map.version > 3) {
    return std::unexpected(TransducerMapError{.kind = TransducerMapError::Kind::UnsupportedVersion,
                                              .expected = MAP_FORMAT_VERSION,
                                              .got = map.version});
  }
  map.map_type = read_u64_le(data.subspan(8));
  uint64_t end = len;
  if (map.version >= 3) {
    map.checksum = read_u32_le(data.subspan(len - 4));
    end = len - 4;
  }
  map.root_addr = read_u64_le(data.subspan(end - 8));
  map.key_count = read_u64_le(data.subspan(end - 16));
  // Root 0 is the empty final node; only the bare version-3 map may have it.
  if (map.root_addr == EMPTY_NODE_ADDR && !(len == MIN_MAP_SIZE && map.version >= 3)) {
    return bad_format();
  }
  return map;
}

}  // namespace vortelo
