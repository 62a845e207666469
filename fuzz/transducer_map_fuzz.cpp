// Opens arbitrary bytes as a transducer map, then looks keys up and walks
// both streams with a prefix and bounds taken from the input.
//
// Input: one byte K, then K control bytes, then the map bytes. Control: a
// byte whose bits 0-1 pick the lower bound's kind and bits 2-3 the upper
// bound's (0 or 3 unbounded, 1 included, 2 excluded), then length-prefixed
// fields: the prefix, the lower bound's key, the upper bound's key and any
// number of keys to look up.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/stream_bound.h"
#include "transducer/transducer.h"

namespace {

using vortelo::KeyBound;
using vortelo::fuzz::bound_of;
using vortelo::fuzz::InputReader;

// Enough to walk well past any seed's keys; a malformed map may hold far
// more paths than its bytes suggest, so walks are cut here.
constexpr size_t kMaxItems = 4096;

bool starts_with(std::span<const uint8_t> key, std::span<const uint8_t> prefix) {
  return key.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), key.begin());
}

// Reads the stream to its end or the item limit. Every item must lie within
// the upper bound and begin with the prefix (empty for a key stream), and a
// stream that has ended must stay ended.
template <class Stream, class Next>
void walk(Stream& stream, Next next, const KeyBound& upper, std::span<const uint8_t> prefix) {
  for (size_t n = 0; n < kMaxItems; ++n) {
    const std::optional<vortelo::StreamItem> item = next(stream);
    if (!item) {
      FUZZ_CHECK(!next(stream));
      FUZZ_CHECK(!next(stream));
      return;
    }
    FUZZ_CHECK(!vortelo::bound_exceeded_by(upper, item->key));
    FUZZ_CHECK(starts_with(item->key, prefix));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader input(data, size);
  InputReader control(input.take(input.byte()));
  const std::span<const uint8_t> map_bytes = input.rest();

  const auto map = vortelo::open_transducer_map(map_bytes);
  if (!map) {
    const vortelo::TransducerMapError& e = map.error();
    if (map_bytes.size() < vortelo::MIN_MAP_SIZE) {
      FUZZ_CHECK(e.kind == vortelo::TransducerMapError::Kind::BadFormat);
      FUZZ_CHECK(e.size == map_bytes.size());
    }
    FUZZ_CHECK(vortelo::map_error_text(e) == "FST error");
    return 0;
  }
  FUZZ_CHECK(map->version >= 1 && map->version <= 3);
  FUZZ_CHECK(map->checksum.has_value() == (map->version == 3));
  FUZZ_CHECK(map->data.data() == map_bytes.data() && map->data.size() == map_bytes.size());

  const uint8_t kinds = control.byte();
  const std::span<const uint8_t> prefix = control.field();
  const std::span<const uint8_t> lower_key = control.field();
  const std::span<const uint8_t> upper_key = control.field();
  const KeyBound upper = bound_of(kinds >> 2, upper_key);

  (void)vortelo::map_get(*map, prefix);
  (void)vortelo::map_get(*map, lower_key);
  (void)vortelo::map_get(*map, upper_key);
  while (!control.empty()) (void)vortelo::map_get(*map, control.field());

  vortelo::KeyStream keys = vortelo::key_stream_new(*map, bound_of(kinds, lower_key), upper);
  walk(keys, vortelo::key_stream_next, upper, {});

  vortelo::PrefixStream prefixed =
      vortelo::prefix_stream_new(*map, prefix, bound_of(kinds, lower_key), upper);
  walk(prefixed, vortelo::prefix_stream_next, upper, prefix);

  // The form the program itself uses: no bounds at all.
  vortelo::KeyStream all = vortelo::key_stream_from_request(
      {.map = &*map, .lower_bound = {}, .upper_bound = {}, .prefix = {}});
  walk(all, vortelo::key_stream_next, KeyBound::unbounded(), {});
  vortelo::PrefixStream searched = vortelo::prefix_stream_from_request(
      {.map = &*map, .lower_bound = {}, .upper_bound = {}, .prefix = prefix});
  walk(searched, vortelo::prefix_stream_next, KeyBound::unbounded(), prefix);
  return 0;
}
