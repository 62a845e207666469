// Writes keys and values taken from the input with the map writer, then
// reads the map back: every key must be found with its value, every other
// key probed must be absent, and the streams must give exactly the written
// keys in order, within a prefix and bounds taken from the input.
//
// Input: an options byte (bits 0-1 pick the version, the rest the size of
// the writer's registry of shared nodes, 1 to 1024 cells), a bound kinds
// byte as for the transducer map target, length-prefixed fields for the
// prefix and the two bound keys, then entries: a length-prefixed key, a
// byte giving the value's width (mod 9) and that many value bytes,
// little-endian. A key given twice keeps its last value.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/stream_bound.h"
#include "tools/writers/map_writer.h"
#include "transducer/transducer.h"

namespace {

using vortelo::KeyBound;
using vortelo::fuzz::bound_of;
using vortelo::fuzz::InputReader;
// Keys as strings: their order is that of unsigned bytes, as in the map.
using Model = std::map<std::string, uint64_t>;
using Items = std::vector<std::pair<std::string, uint64_t>>;

std::string text_of(std::span<const uint8_t> bytes) {
  return std::string(vortelo::fuzz::as_chars(bytes));
}

// The model's items that a stream with this prefix and these bounds gives.
Items expected_items(const Model& model, std::span<const uint8_t> prefix, const KeyBound& lower,
                     const KeyBound& upper) {
  Items items;
  for (const auto& [key, value] : model) {
    if (!key.starts_with(vortelo::fuzz::as_chars(prefix))) continue;
    if (lower.kind != KeyBound::Kind::Unbounded) {
      const int order = key.compare(vortelo::fuzz::as_chars(lower.key));
      if (order < 0 || (order == 0 && lower.kind == KeyBound::Kind::Excluded)) continue;
    }
    if (vortelo::bound_exceeded_by(upper, vortelo::byte_view(key))) break;
    items.emplace_back(key, value);
  }
  return items;
}

template <class Stream, class Next>
Items drain(Stream& stream, Next next, size_t limit) {
  Items items;
  while (items.size() <= limit) {
    const std::optional<vortelo::StreamItem> item = next(stream);
    if (!item) {
      FUZZ_CHECK(!next(stream));
      break;
    }
    items.emplace_back(text_of(item->key), item->value);
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader input(data, size);
  const uint8_t options = input.byte();
  const uint8_t kinds = input.byte();
  const std::span<const uint8_t> prefix = input.field();
  const std::span<const uint8_t> lower_key = input.field();
  const std::span<const uint8_t> upper_key = input.field();

  Model model;
  std::vector<std::string> probes;
  while (!input.empty()) {
    const std::string key = text_of(input.field());
    const uint64_t value = input.number(input.byte() % 9);
    model[key] = value;
    // Near misses of each key: one byte longer, one shorter, last byte bumped.
    probes.push_back(key + '\0');
    if (!key.empty()) {
      probes.push_back(key.substr(0, key.size() - 1));
      std::string bumped = key;
      bumped.back() = static_cast<char>(bumped.back() + 1);
      probes.push_back(std::move(bumped));
    }
  }
  probes.push_back(text_of(prefix));
  probes.push_back(text_of(lower_key));
  probes.push_back(text_of(upper_key));

  const auto version = static_cast<vortelo::MapVersion>(1 + (options & 3) % 3);
  vortelo::MapWriter writer(
      {.version = version, .registry_cells = size_t{1} << ((options >> 2) % 11)});
  for (const auto& [key, value] : model) FUZZ_CHECK(writer.insert(key, value).has_value());
  // A key out of order is refused and changes nothing.
  if (!model.empty()) {
    FUZZ_CHECK(!writer.insert(model.begin()->first, 1).has_value());
    FUZZ_CHECK(writer.key_count() == model.size());
  }
  const std::vector<uint8_t> bytes = writer.finish();

  const auto map = vortelo::open_transducer_map(bytes);
  FUZZ_CHECK(map.has_value());
  FUZZ_CHECK(map->version == static_cast<uint64_t>(version));
  FUZZ_CHECK(map->key_count == model.size());

  for (const auto& [key, value] : model) FUZZ_CHECK(vortelo::map_get(*map, key) == value);
  for (const std::string& probe : probes) {
    const auto found = model.find(probe);
    const std::optional<uint64_t> want =
        found == model.end() ? std::nullopt : std::optional(found->second);
    FUZZ_CHECK(vortelo::map_get(*map, probe) == want);
  }

  vortelo::KeyStream all = vortelo::key_stream_new(*map, {}, {});
  FUZZ_CHECK(drain(all, vortelo::key_stream_next, model.size()) ==
             Items(model.begin(), model.end()));

  const KeyBound lower = bound_of(kinds, lower_key);
  const KeyBound upper = bound_of(kinds >> 2, upper_key);
  const Items ranged = expected_items(model, {}, lower, upper);
  vortelo::KeyStream keys = vortelo::key_stream_new(*map, lower, upper);
  FUZZ_CHECK(drain(keys, vortelo::key_stream_next, ranged.size()) == ranged);

  const Items prefixed = expected_items(model, prefix, lower, upper);
  vortelo::PrefixStream ps = vortelo::prefix_stream_new(*map, prefix, lower, upper);
  FUZZ_CHECK(drain(ps, vortelo::prefix_stream_next, prefixed.size()) == prefixed);
  return 0;
}
