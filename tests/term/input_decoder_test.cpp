#include "term/input_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace vortelo::term {
namespace {

std::vector<std::string> drain(InputDecoder& d) {
  std::vector<std::string> out;
  while (d.has_event()) out.push_back(describe(d.pop()));
  return out;
}

// Feeds each piece in turn, then settles as after a quiet spell.
std::vector<std::string> decode(const std::vector<std::string>& pieces, bool settle = true) {
  InputDecoder d;
  for (const std::string& p : pieces) d.feed(p);
  if (settle) d.settle();
  return drain(d);
}

using Events = std::vector<std::string>;

struct Case {
  const char* name;
  std::vector<std::string> pieces;
  Events events;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class Decodes : public ::testing::TestWithParam<Case> {};

TEST_P(Decodes, BytesIntoEvents) {
  const Case& c = GetParam();
  EXPECT_EQ(decode(c.pieces), c.events);
}

const Case CASES[] = {
    // Keys
    {"letters", {"aZä"}, {"key 'a'", "key Shift+'Z'", "key 'ä'"}},
    {"control keys",
     {"\r\n\t\x7f\x08"},
     {"key Enter", "key Enter", "key Tab", "key Backspace", "key Backspace"}},
    {"ctrl letters", {"\x03\x06\x0c"}, {"key Ctrl+'c'", "key Ctrl+'f'", "key Ctrl+'l'"}},
    {"alt x", {"\x1bx"}, {"key Alt+'x'"}},
    {"alt ctrl c", {"\x1b\x03"}, {"key Ctrl+Alt+'c'"}},
    {"arrows", {"\x1b[A\x1b[B\x1bOC\x1bOD"}, {"key Up", "key Down", "key Right", "key Left"}},
    {"ctrl up", {"\x1b[1;5A"}, {"key Ctrl+Up"}},
    {"shift alt down", {"\x1b[1;4B"}, {"key Alt+Shift+Down"}},
    {"ctrl down release", {"\x1b[1;5:3B"}, {"key Ctrl+Down release"}},
    {"tilde keys",
     {"\x1b[2~\x1b[3;5~\x1b[5~\x1b[6~\x1b[1~\x1b[4~"},
     {"key Insert", "key Ctrl+Delete", "key PageUp", "key PageDown", "key Home", "key End"}},
    {"function keys",
     {"\x1bOP\x1b[15~\x1b[24~\x1b[1;2Q"},
     {"key F1", "key F5", "key F12", "key Shift+F2"}},
    {"every numbered key, unknown numbers dropped",
     {"\x1b[7~\x1b[8~\x1b[9~\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[16~\x1b[17~\x1b[18~\x1b[19~"
      "\x1b[20~\x1b[21~\x1b[22~\x1b[23~\x1b[25~"},
     {"key Home", "key End", "key F1", "key F2", "key F3", "key F4", "key F6", "key F7", "key F8",
      "key F9", "key F10", "key F11"}},
    {"every lettered key",
     {"\x1bOA\x1bOB\x1b[C\x1b[D\x1bOH\x1bOF\x1b[P\x1bOR\x1b[S\x1b[E"},
     {"key Up", "key Down", "key Right", "key Left", "key Home", "key End", "key F1", "key F3",
      "key F4"}},
    {"back tab", {"\x1b[Z"}, {"key Shift+BackTab"}},
    {"home end", {"\x1b[H\x1b[F"}, {"key Home", "key End"}},
    // A lone ESC, and ESC ESC
    {"lone esc after the quiet spell", {"\x1b"}, {"key Esc"}},
    {"two escs", {"\x1b\x1b"}, {"key Esc", "key Esc"}},
    {"esc then csi", {"\x1b\x1b[A"}, {"key Esc", "key Up"}},
    // Sequences cut across feeds
    {"csi split", {"\x1b[1;", "5A"}, {"key Ctrl+Up"}},
    {"esc alone then its sequence", {"\x1b", "[B"}, {"key Down"}},
    {"utf-8 split", {"\xc3", "\xa4"}, {"key 'ä'"}},
    {"sgr mouse split", {"\x1b[<0;1", "0;5M"}, {"mouse Down Left 9,4"}},
    // Mouse
    {"sgr press drag release",
     {"\x1b[<0;3;4M\x1b[<32;4;4M\x1b[<0;4;4m"},
     {"mouse Down Left 2,3", "mouse Drag Left 3,3", "mouse Up Left 3,3"}},
    {"sgr other buttons",
     {"\x1b[<1;1;1M\x1b[<2;1;1m"},
     {"mouse Down Middle 0,0", "mouse Up Right 0,0"}},
    {"sgr wheel",
     {"\x1b[<64;5;6M\x1b[<65;5;6M\x1b[<66;5;6M\x1b[<67;5;6M"},
     {"mouse ScrollUp Left 4,5", "mouse ScrollDown Left 4,5", "mouse ScrollLeft Left 4,5",
      "mouse ScrollRight Left 4,5"}},
    {"sgr motion and modifiers",
     {"\x1b[<35;7;8M\x1b[<16;1;1M"},
     {"mouse Moved Left 6,7", "mouse Ctrl+Down Left 0,0"}},
    {"sgr far coordinates saturate", {"\x1b[<0;70000;2M"}, {"mouse Down Left 65535,1"}},
    {"urxvt 1015",
     {"\x1b[32;10;20M\x1b[35;10;20M"},
     {"mouse Down Left 9,19", "mouse Up Left 9,19"}},
    {"x10", {"\x1b[M !\"\x1b[M#!\""}, {"mouse Down Left 0,1", "mouse Up Left 0,1"}},
    {"x10 split", {"\x1b[M ", "!\""}, {"mouse Down Left 0,1"}},
    // Focus and paste
    {"focus", {"\x1b[I\x1b[O"}, {"focus gained", "focus lost"}},
    {"paste", {"\x1b[200~hi \x1b[A there\x1b[201~x"}, {"paste \"hi \x1b[A there\"", "key 'x'"}},
    {"paste end split", {"\x1b[200~ab\x1b[2", "01~"}, {"paste \"ab\""}},
    {"unfinished paste is delivered", {"\x1b[200~abc"}, {"paste \"abc\""}},
    // Garbage
    {"unknown csi dropped",
     {"\x1b[99x\x1b[?1;2c"
      "a"},
     {"key 'a'"}},
    {"broken csi: the breaking byte is read afresh", {"\x1b[1;\x03"}, {"key Ctrl+'c'"}},
    {"invalid utf-8 dropped", {"\xff\xc3(b"}, {"key '('", "key 'b'"}},
    {"sgr mouse with too few numbers", {"\x1b[<0;1Mq"}, {"key 'q'"}},
    {"unfinished csi dropped when settled", {"\x1b[1;5"}, {}},
    {"esc [ alone is alt [", {"\x1b["}, {"key Alt+'['"}},
    {"unknown ss3 dropped", {"\x1bOzk"}, {"key 'k'"}},
    // An unfinished CSI may not grow without end: past its bound it is dropped.
    {"overlong unfinished csi dropped", {"\x1b[" + std::string(100, '1'), "A"}, {"key Shift+'A'"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Decodes, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& param_info) {
                           std::string name;
                           for (const char ch : std::string(param_info.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

TEST(InputDecoder, HoldsAnUnfinishedSequenceUntilSettled) {
  InputDecoder d;
  d.feed("a\x1b");
  EXPECT_EQ(drain(d), (Events{"key 'a'"}));
  EXPECT_TRUE(d.pending());
  d.feed("[");
  EXPECT_TRUE(d.pending());
  EXPECT_FALSE(d.has_event());
  d.feed("C");
  EXPECT_EQ(drain(d), (Events{"key Right"}));
  EXPECT_FALSE(d.pending());
}

TEST(InputDecoder, ByteByByteGivesTheSameAsAllAtOnce) {
  const std::string all = "x\x1b[1;5A\x1b[<0;3;4M\x1b[200~p\x1b[201~\x1b[3~\xc3\xa4\x1b[M !\"";
  std::vector<std::string> bytes;
  for (const char c : all) bytes.emplace_back(1, c);
  EXPECT_EQ(decode(bytes, false), decode({all}, false));
  EXPECT_EQ(decode({all}, false).size(), 7u);
}

TEST(InputDecoder, AnEndlessPasteKeepsABoundedText) {
  InputDecoder d;
  d.feed("\x1b[200~");
  const std::string piece(4096, 'x');
  for (std::size_t fed = 0; fed < 3 * InputDecoder::MAX_PASTE; fed += piece.size()) d.feed(piece);
  d.feed("\x1b[201~y");
  ASSERT_TRUE(d.has_event());
  const Event paste = d.pop();
  ASSERT_TRUE(std::holds_alternative<PasteEvent>(paste));
  EXPECT_EQ(std::get<PasteEvent>(paste).text, std::string(InputDecoder::MAX_PASTE, 'x'));
  EXPECT_EQ(drain(d), (Events{"key 'y'"}));
}

TEST(InputDecoder, GarbageInAnyCutNeitherCrashesNorDependsOnTheCut) {
  // Bytes drawn mostly from the ones that start or continue sequences.
  const std::string alphabet = "\x1b[O<;:0123456789~MmABIZu\x80\xc3\xa4\xff\x03\r a";
  std::mt19937 rng(6);
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const int n = std::uniform_int_distribution<int>(1, 80)(rng);
    for (int i = 0; i < n; ++i) {
      bytes += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    }
    std::vector<std::string> pieces;
    for (std::size_t pos = 0; pos < bytes.size();) {
      const std::size_t len = std::uniform_int_distribution<std::size_t>(1, 7)(rng);
      pieces.push_back(bytes.substr(pos, len));
      pos += len;
    }
    InputDecoder d;
    d.feed(bytes);
    d.settle();
    EXPECT_FALSE(d.pending());
    EXPECT_EQ(decode(pieces), drain(d)) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace vortelo::term
