#include "dict/seen_set.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vortelo {
namespace {

constexpr std::size_t FIRST_SLOTS = 16;

unsigned length_bit(std::size_t length) {
  return static_cast<unsigned>(std::min<std::size_t>(length, 63));
}

uint32_t space_bit(std::string_view text, std::size_t counted) {
  const auto spaces = static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
  return spaces < counted ? 1u << spaces : 0u;
}

uint64_t mix(uint64_t h) {
  h *= 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 29);
}

template <class Word>
uint64_t load(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Eight bytes at a time, as the keys are short, the last eight overlapping
// those before; shorter keys are read as two overlapping halves or three
// single bytes. Never 0, which marks an empty slot.
uint64_t hash_of(std::string_view text) {
  const char* const p = text.data();
  const std::size_t n = text.size();
  uint64_t h = n;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) h = mix(h ^ load<uint64_t>(p + i));
    h = mix(h ^ load<uint64_t>(p + n - 8));
  } else if (n >= 4) {
    h = mix(h ^ (load<uint32_t>(p) << 32 | load<uint32_t>(p + n - 4)));
  } else if (n > 0) {
    const auto byte = [p](std::size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
    h = mix(h ^ (byte(0) << 16 | byte(n / 2) << 8 | byte(n - 1)));
  }
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ULL;
  h ^= h >> 32;
  return h | (uint64_t{1} << 63);
}

}  // namespace

std::size_t SeenSet::slot_of(std::string_view text, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash == 0) return i;
    if (slot.hash == hash && std::string_view(bytes_.data() + slot.start, slot.length) == text) {
      return i;
    }
  }
}

bool SeenSet::contains(std::string_view text) const {
  if ((lengths_ >> length_bit(text.size()) & 1u) == 0) return false;
  return slots_[slot_of(text, hash_of(text))].hash != 0;
}

void SeenSet::insert(std::string_view text) {
  space_counts_ |= space_bit(text, COUNTED);
  if (2 * (used_ + 1) > slots_.size()) grow();
  const uint64_t hash = hash_of(text);
  Slot& slot = slots_[slot_of(text, hash)];
  if (slot.hash != 0) return;
  slot = {hash, bytes_.size(), text.size()};
  bytes_ += text;
  lengths_ |= uint64_t{1} << length_bit(text.size());
  ++used_;
}

void SeenSet::grow() {
  const std::vector<Slot> old =
      std::exchange(slots_, std::vector<Slot>(std::max(FIRST_SLOTS, 2 * slots_.size())));
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.hash == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].hash != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace vortelo
