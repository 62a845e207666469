#include "term/input_decoder.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "text/utf8.h"

namespace vortelo::term {
namespace {

constexpr char ESC = '\x1b';
constexpr std::string_view PASTE_END = "\x1b[201~";
// A CSI sequence longer than this without its final byte is garbage; giving
// up on it keeps the held bytes bounded.
constexpr std::size_t MAX_SEQUENCE = 64;

// Overlong: a CSI sequence ran past `MAX_SEQUENCE` without its final byte;
// its bytes so far are dropped and so are the rest of its parameters.
enum class Status : std::uint8_t { Event, Skip, Incomplete, PasteStart, Overlong };

struct Parsed {
  Status status = Status::Skip;
  std::size_t consumed = 0;
  Event event;
};

Parsed incomplete() {
  return {Status::Incomplete, 0, {}};
}
Parsed skip(std::size_t n) {
  return {Status::Skip, n, {}};
}
Parsed emit(std::size_t n, Event e) {
  return {Status::Event, n, std::move(e)};
}
Parsed key(std::size_t n, KeyCode code, KeyModifiers m = {}) {
  return emit(n, KeyEvent::named(code, m));
}

KeyEvent char_key(char32_t c, KeyModifiers m = {}) {
  if (c >= 'A' && c <= 'Z') m.shift = true;
  return KeyEvent::character(c, m);
}

// One key that is not an escape sequence: a control byte or a character.
Parsed parse_plain(std::string_view buf, bool final) {
  const auto b = static_cast<unsigned char>(buf[0]);
  switch (b) {
    case '\r':
    case '\n':
      return key(1, KeyCode::Enter);
    case '\t':
      return key(1, KeyCode::Tab);
    case 0x7F:
    case 0x08:
      return key(1, KeyCode::Backspace);
    case 0x00:
      return emit(1, KeyEvent::character(U' ', {.ctrl = true}));
    default:
      break;
  }
  if (b <= 0x1A) return emit(1, KeyEvent::character(U'a' + (b - 1), {.ctrl = true}));
  if (b >= 0x1C && b <= 0x1F)
    return emit(1, KeyEvent::character(U'4' + (b - 0x1C), {.ctrl = true}));
  const Utf8Char c = decode_utf8(buf, 0);
  if (c.length > 0) return emit(c.length, char_key(c.cp));
  if (c.truncated) return final ? skip(buf.size()) : incomplete();
  return skip(1);
}

struct Param {
  std::uint32_t value = 0;
  bool present = false;   // digits were given
  std::uint32_t sub = 0;  // the first ':' sub-parameter, 0 when none
};

std::uint32_t add_digit(std::uint32_t v, char d) {
  // Saturates far above any real parameter so that nothing overflows.
  return std::min<std::uint32_t>(v * 10 + static_cast<std::uint32_t>(d - '0'), 1'000'000);
}

// ';'-separated decimal parameters with optional ':' sub-parameters; false
// for anything else (private markers, intermediates).
bool parse_params(std::string_view text, std::vector<Param>& out) {
  out.clear();
  if (text.empty()) return true;
  Param p;
  int field = 0;  // 0: the value, 1: the first sub-parameter, 2+: ignored
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9') {
      if (field == 0) {
        p.value = add_digit(p.value, ch);
        p.present = true;
      } else if (field == 1) {
        p.sub = add_digit(p.sub, ch);
      }
    } else if (ch == ':') {
      ++field;
    } else if (ch == ';') {
      out.push_back(p);
      p = Param{};
      field = 0;
    } else {
      return false;
    }
  }
  out.push_back(p);
  return true;
}

// The xterm modifier parameter: 1 + a bit set of Shift 1, Alt 2, Ctrl 4,
// Meta 8; its sub-parameter tells a press (1), repeat (2) or release (3).
void apply_modifier_param(const std::vector<Param>& params, KeyEvent& k) {
  if (params.size() < 2 || !params[1].present || params[1].value < 1) return;
  const std::uint32_t bits = params[1].value - 1;
  k.modifiers.shift = (bits & 1) != 0;
  k.modifiers.alt = (bits & 2) != 0;
  k.modifiers.ctrl = (bits & 4) != 0;
  k.modifiers.meta = (bits & 8) != 0;
  if (params[1].sub == 2) k.kind = KeyKind::Repeat;
  if (params[1].sub == 3) k.kind = KeyKind::Release;
}

std::uint16_t zero_based(std::uint32_t one_based) {
  if (one_based == 0) return 0;
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(one_based - 1, UINT16_MAX));
}

// The button byte shared by the three mouse encodings: bits 0-1 the button
// (3: none), 4 Shift, 8 Alt, 16 Ctrl, 32 motion, 64 wheel, 128 extra buttons.
Parsed mouse(std::size_t n, std::uint32_t cb, std::uint32_t x, std::uint32_t y, bool released) {
  MouseEvent m;
  m.column = zero_based(x);
  m.row = zero_based(y);
  m.modifiers.shift = (cb & 4) != 0;
  m.modifiers.alt = (cb & 8) != 0;
  m.modifiers.ctrl = (cb & 16) != 0;
  if (cb & 128) return skip(n);  // buttons 8-11: nothing the program knows
  const std::uint32_t low = cb & 3;
  if (cb & 64) {
    constexpr MouseKind WHEEL[] = {MouseKind::ScrollUp, MouseKind::ScrollDown,
                                   MouseKind::ScrollLeft, MouseKind::ScrollRight};
    m.kind = WHEEL[low];
    return emit(n, m);
  }
  constexpr MouseButton BUTTONS[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                     MouseButton::Left};
  m.button = BUTTONS[low];
  if (cb & 32) {
    m.kind = low == 3 ? MouseKind::Moved : MouseKind::Drag;
  } else if (low == 3) {
    m.kind = MouseKind::Up;  // the older encodings do not say which button rose
  } else {
    m.kind = released ? MouseKind::Up : MouseKind::Down;
  }
  return emit(n, m);
}

// CSI n ~: the keys by their number.
struct NumberedKey {
  std::uint32_t number;
  KeyCode code;
};
constexpr NumberedKey TILDE_KEYS[] = {
    {1, KeyCode::Home},   {2, KeyCode::Insert},   {3, KeyCode::Delete}, {4, KeyCode::End},
    {5, KeyCode::PageUp}, {6, KeyCode::PageDown}, {7, KeyCode::Home},   {8, KeyCode::End},
    {11, KeyCode::F1},    {12, KeyCode::F2},      {13, KeyCode::F3},    {14, KeyCode::F4},
    {15, KeyCode::F5},    {17, KeyCode::F6},      {18, KeyCode::F7},    {19, KeyCode::F8},
    {20, KeyCode::F9},    {21, KeyCode::F10},     {23, KeyCode::F11},   {24, KeyCode::F12},
};
constexpr std::uint32_t PASTE_START_NUMBER = 200;

Parsed tilde_key(std::size_t n, const std::vector<Param>& params) {
  if (params.empty() || !params[0].present) return skip(n);
  if (params[0].value == PASTE_START_NUMBER) return {Status::PasteStart, n, {}};
  const auto* found = std::ranges::find(TILDE_KEYS, params[0].value, &NumberedKey::number);
  if (found == std::end(TILDE_KEYS)) return skip(n);
  KeyEvent k = KeyEvent::named(found->code);
  apply_modifier_param(params, k);
  return emit(n, k);
}

// The keys that a final byte names directly (CSI A, CSI 1;5A, SS3 P).
struct LetterKey {
  char letter;
  KeyCode code;
};
constexpr LetterKey LETTER_KEYS[] = {
    {'A', KeyCode::Up},   {'B', KeyCode::Down}, {'C', KeyCode::Right}, {'D', KeyCode::Left},
    {'H', KeyCode::Home}, {'F', KeyCode::End},  {'P', KeyCode::F1},    {'Q', KeyCode::F2},
    {'R', KeyCode::F3},   {'S', KeyCode::F4},
};

bool letter_key(char fin, KeyCode& code) {
  const auto* found = std::ranges::find(LETTER_KEYS, fin, &LetterKey::letter);
  if (found == std::end(LETTER_KEYS)) return false;
  code = found->code;
  return true;
}

Parsed parse_csi(std::string_view buf, bool final) {
  if (buf.size() == 2) {
    return final ? emit(2, KeyEvent::character(U'[', {.alt = true})) : incomplete();
  }
  // X10 mouse: ESC [ M and three raw bytes, each 32 above its value.
  if (buf[2] == 'M') {
    if (buf.size() < 6) return final ? skip(buf.size()) : incomplete();
    const auto raw = [&](std::size_t i) { return static_cast<unsigned char>(buf[i]); };
    if (raw(3) < 32) return skip(6);
    return mouse(6, raw(3) - 32u, raw(4) < 32 ? 0u : raw(4) - 32u, raw(5) < 32 ? 0u : raw(5) - 32u,
                 false);
  }
  std::size_t i = 2;
  for (; i < buf.size(); ++i) {
    // Judged by position, not by how much has arrived, so that where the
    // reads were cut never changes what the bytes mean.
    if (i == MAX_SEQUENCE) return {Status::Overlong, i, {}};
    const auto b = static_cast<unsigned char>(buf[i]);
    if (b >= 0x20 && b <= 0x3F) continue;  // parameters and intermediates
    if (b >= 0x40 && b <= 0x7E) break;     // the final byte
    return skip(i);                        // broken: what follows is read afresh
  }
  if (i == buf.size()) return final ? skip(buf.size()) : incomplete();
  const std::size_t n = i + 1;
  const char fin = buf[i];
  std::string_view text = buf.substr(2, i - 2);
  std::vector<Param> params;

  if (!text.empty() && text[0] == '<') {  // SGR mouse: CSI < b ; x ; y M or m
    if ((fin != 'M' && fin != 'm') || !parse_params(text.substr(1), params) || params.size() != 3) {
      return skip(n);
    }
    return mouse(n, params[0].value, params[1].value, params[2].value, fin == 'm');
  }
  if (!parse_params(text, params)) return skip(n);

  KeyCode code;
  if (letter_key(fin, code)) {
    KeyEvent k = KeyEvent::named(code);
    apply_modifier_param(params, k);
    return emit(n, k);
  }
  switch (fin) {
    case '~':
      return tilde_key(n, params);
    case 'Z':
      return key(n, KeyCode::BackTab, {.shift = true});
    case 'M':  // 1015 mouse: CSI b ; x ; y M, b 32 above its value
      if (params.size() != 3 || params[0].value < 32) return skip(n);
      return mouse(n, params[0].value - 32, params[1].value, params[2].value, false);
    case 'I':
      return text.empty() ? emit(n, FocusGained{}) : skip(n);
    case 'O':
      return text.empty() ? emit(n, FocusLost{}) : skip(n);
    default:
      return skip(n);
  }
}

// ESC O and one byte: keys of the application cursor and keypad modes.
Parsed parse_ss3(std::string_view buf, bool final) {
  if (buf.size() == 2) return final ? emit(2, char_key(U'O', {.alt = true})) : incomplete();
  KeyCode code;
  if (letter_key(buf[2], code)) return key(3, code);
  const auto b = static_cast<unsigned char>(buf[2]);
  return skip(b >= 0x40 && b <= 0x7E ? 3 : 2);
}

Parsed parse(std::string_view buf, bool final) {
  if (buf[0] != ESC) return parse_plain(buf, final);
  if (buf.size() == 1) return final ? key(1, KeyCode::Esc) : incomplete();
  switch (buf[1]) {
    case '[':
      return parse_csi(buf, final);
    case 'O':
      return parse_ss3(buf, final);
    case ESC:
      return key(1, KeyCode::Esc);  // the second ESC starts afresh
    default:
      break;
  }
  // ESC before a key is that key with Alt.
  Parsed inner = parse_plain(buf.substr(1), final);
  if (inner.status == Status::Incomplete) return inner;
  if (inner.status != Status::Event) return key(1, KeyCode::Esc);
  std::get<KeyEvent>(inner.event).modifiers.alt = true;
  inner.consumed += 1;
  return inner;
}

// How many bytes at the end of `text` could begin the paste end marker.
std::size_t marker_prefix_at_end(std::string_view text) {
  for (std::size_t k = std::min(text.size(), PASTE_END.size() - 1); k > 0; --k) {
    if (text.substr(text.size() - k) == PASTE_END.substr(0, k)) return k;
  }
  return 0;
}

void append_to_paste(std::string& paste, std::string_view bytes) {
  const std::size_t room =
      InputDecoder::MAX_PASTE - std::min(paste.size(), InputDecoder::MAX_PASTE);
  paste.append(bytes.substr(0, room));
}

}  // namespace

void InputDecoder::feed(std::string_view bytes) {
  held_.append(bytes);
  drain(false);
}

void InputDecoder::settle() {
  drain(true);
}

Event InputDecoder::pop() {
  Event e = std::move(events_.front());
  events_.pop_front();
  return e;
}

void InputDecoder::drain(bool final) {
  const std::string_view all = held_;
  std::size_t pos = 0;
  while (pos < all.size()) {
    const std::string_view rest = all.substr(pos);
    if (in_paste_) {
      const std::size_t end = rest.find(PASTE_END);
      if (end != std::string_view::npos) {
        append_to_paste(paste_, rest.substr(0, end));
        events_.push_back(PasteEvent{std::move(paste_)});
        paste_.clear();
        in_paste_ = false;
        pos += end + PASTE_END.size();
        continue;
      }
      const std::size_t keep = final ? 0 : marker_prefix_at_end(rest);
      append_to_paste(paste_, rest.substr(0, rest.size() - keep));
      pos = all.size() - keep;
      break;
    }
    if (dropping_csi_) {
      const auto b = static_cast<unsigned char>(rest[0]);
      if (b >= 0x20 && b <= 0x3F) {
        ++pos;
        continue;
      }
      // The first byte that is no parameter ends the overlong sequence and
      // is read afresh, as after a broken one.
      dropping_csi_ = false;
    }
    Parsed p = parse(rest, final);
    if (p.status == Status::Incomplete) break;
    if (p.status == Status::Event) events_.push_back(std::move(p.event));
    if (p.status == Status::PasteStart) in_paste_ = true;
    if (p.status == Status::Overlong) dropping_csi_ = true;
    pos += p.consumed;
  }
  held_.erase(0, pos);
  if (final) dropping_csi_ = false;
  if (final && in_paste_) {
    events_.push_back(PasteEvent{std::move(paste_)});
    paste_.clear();
    in_paste_ = false;
  }
}

}  // namespace vortelo::term
