#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "term/event.h"

namespace vortelo::term {

// Turns terminal input bytes into events, however the bytes are cut into
// reads. A sequence that may still be growing (a lone ESC, a CSI without its
// final byte, an unfinished UTF-8 character or paste) is held until more
// bytes come or `settle` is called after a quiet spell; an unknown or broken
// sequence is dropped. Never waits and never fails.
class InputDecoder {
 public:
  // A paste keeps at most this many bytes; the rest are dropped, so that
  // endless input between the paste markers cannot fill the memory.
  static constexpr std::size_t MAX_PASTE = std::size_t{1} << 20;

  void feed(std::string_view bytes);
  // No more bytes came in time: a lone ESC becomes the Esc key, ESC and one
  // byte become that key with Alt, an unfinished paste is delivered as it
  // stands, and any other held bytes are dropped.
  void settle();

  // Bytes are held waiting for the rest of a sequence.
  bool pending() const { return !held_.empty() || in_paste_ || dropping_csi_; }
  bool has_event() const { return !events_.empty(); }
  // The oldest decoded event; only when `has_event`.
  Event pop();

 private:
  // Decodes what it can from the front of `held_`; with `final` nothing more
  // will come for the bytes held now.
  void drain(bool final);

  std::string held_{};
  std::deque<Event> events_;
  // Inside a bracketed paste: bytes go to `paste_` until its end marker.
  bool in_paste_ = false;
  std::string paste_{};
  // Inside a CSI sequence that grew too long: its remaining parameter bytes
  // are dropped as they come, until the quiet spell or another byte.
  bool dropping_csi_ = false;
};

}  // namespace vortelo::term
