// Feeds arbitrary bytes to the terminal input decoder. However the bytes
// are cut into reads, once the decoder has settled it must give the same
// events as for one read of them all, and hold nothing back.
//
// Input: one byte that seeds the cuts, then the terminal's bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "term/input_decoder.h"

namespace {

using vortelo::term::Event;
using vortelo::term::InputDecoder;

std::vector<Event> drain(InputDecoder& decoder) {
  std::vector<Event> events;
  while (decoder.has_event()) events.push_back(decoder.pop());
  return events;
}

// Small pseudo-random cut lengths, 1 to 16 bytes, the same for a seed.
struct Cuts {
  uint32_t state;
  size_t next() {
    state = state * 1103515245u + 12345u;
    return 1 + (state >> 16) % 16;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vortelo::fuzz::InputReader input(data, size);
  const uint8_t seed = input.byte();
  const std::string_view bytes = vortelo::fuzz::as_chars(input.rest());

  InputDecoder whole;
  whole.feed(bytes);
  std::vector<Event> expected = drain(whole);
  whole.settle();
  for (Event& e : drain(whole)) expected.push_back(std::move(e));
  FUZZ_CHECK(!whole.pending());

  // Cut into reads, events taken out between the reads as the loop does.
  InputDecoder cut;
  std::vector<Event> got;
  Cuts cuts{seed};
  for (size_t at = 0; at < bytes.size();) {
    const std::string_view chunk = bytes.substr(at, cuts.next());
    cut.feed(chunk);
    at += chunk.size();
    for (Event& e : drain(cut)) got.push_back(std::move(e));
  }
  cut.settle();
  for (Event& e : drain(cut)) got.push_back(std::move(e));
  FUZZ_CHECK(!cut.pending());
  FUZZ_CHECK(got == expected);

  // Quiet spells between reads change what the bytes mean, but the decoder
  // must still take any order of reads and settles.
  InputDecoder settled;
  for (size_t at = 0; at < bytes.size();) {
    const std::string_view chunk = bytes.substr(at, cuts.next());
    settled.feed(chunk);
    at += chunk.size();
    if (cuts.next() % 3 == 0) settled.settle();
    drain(settled);
  }
  settled.settle();
  drain(settled);
  FUZZ_CHECK(!settled.pending());
  return 0;
}
