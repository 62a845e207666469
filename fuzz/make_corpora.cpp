// Writes the seed corpora of the fuzz targets: small valid files made by
// the data writers, and terminal and layout texts, each in the input form
// its target reads. Usage: fuzz_corpora OUT_DIR (one folder per target).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dict/glosses.h"
#include "model/layout_text.h"
#include "tests/support/fixture_dictionary.h"
#include "tools/writers/glosses_bank_writer.h"
#include "tools/writers/map_writer.h"
#include "tools/writers/multi_file_writer.h"

namespace {

namespace fs = std::filesystem;
using vortelo::MapVersion;
using Bytes = std::vector<uint8_t>;
using Model = std::map<std::string, uint64_t>;

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "fuzz_corpora: %s\n", what.c_str());
  std::exit(1);
}

template <class T>
T must(vortelo::Result<T> result, std::string_view what) {
  if (!result) die(std::string(what) + ": " + result.error().report());
  return std::move(*result);
}
void must(vortelo::Result<void> result, std::string_view what) {
  if (!result) die(std::string(what) + ": " + result.error().report());
}

class Corpus {
 public:
  Corpus(const fs::path& root, std::string_view target) : dir_(root / target) {
    fs::create_directories(dir_);
  }

  void add(std::string_view name, std::span<const uint8_t> bytes) const {
    const fs::path path = dir_ / ("seed-" + std::string(name));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) die("cannot write " + path.string());
  }
  void add(std::string_view name, std::string_view text) const {
    add(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

 private:
  fs::path dir_;
};

void append(Bytes& out, std::string_view s) {
  out.insert(out.end(), s.begin(), s.end());
}
void append(Bytes& out, std::span<const uint8_t> s) {
  out.insert(out.end(), s.begin(), s.end());
}
// A field as the targets read it: its length in one byte, then its bytes.
void append_field(Bytes& out, std::string_view s) {
  out.push_back(static_cast<uint8_t>(s.size()));
  append(out, s);
}

Bytes write_map(const Model& model, MapVersion version) {
  vortelo::MapWriter writer({.version = version, .registry_cells = size_t{1} << 12});
  for (const auto& [key, value] : model) must(writer.insert(key, value), "map key");
  return writer.finish();
}

// Keys of the shapes the shipped maps have: shared prefixes, a key that is
// a prefix of others, spaces, punctuation and two-byte characters.
Model word_model() {
  return {{"'auhelawa", 417},
          {"-V", 1720},
          {"-Vn", 1809},
          {"tal", 9100000},
          {"talaan", 9183000},
          {"talo", 9183533},
          {"talo elää tavallaan, vieras tulee ajallaan", 9183613},
          {"taloa", 9183652},
          {"talohistoriikki", 9183683},
          {"talossa", 2147685478},
          {"Ä", 12},
          {"äiti", 99},
          {"öljy", 100}};
}

// A root of `n` transitions, one per first byte: more than 32 gives the
// input index from version 2 on, 256 the stored count byte 1.
Model wide_model(unsigned n) {
  Model model;
  for (unsigned b = 0; b < n; ++b) {
    model[std::string(1, static_cast<char>(b)) + "x"] = b * 7;
  }
  return model;
}

struct MapControl {
  std::string_view name;
  uint8_t kinds;  // bits 0-1 lower, bits 2-3 upper: 1 included, 2 excluded
  std::string_view prefix, lower, upper;
  std::vector<std::string_view> lookups;
};

void transducer_map_seeds(const fs::path& root) {
  const Corpus corpus(root, "transducer_map");
  const std::vector<MapControl> controls = {
      {"all", 0, "", "", "", {}},
      {"talo", 0, "talo", "", "", {"talo", "talossa", "tal", "!", ""}},
      {"range", 1 | (2 << 2), "", "talo", "talob", {"-Vn", "'auhe"}},
      {"after", 2 | (1 << 2), "ta", "tal", "taloa", {"taloa"}},
  };
  const std::vector<std::pair<std::string, Model>> models = {
      {"empty-key", {{"", 0}}},
      {"empty-and-more", {{"", 3}, {"a", 1}}},
      {"two-keys", {{"a", 5}, {"ab", 7}}},
      {"no-keys", {}},
      {"words", word_model()},
      {"wide", wide_model(40)},
      {"full", wide_model(256)},
      {"big-values", {{"a", ~uint64_t{0}}, {"ab", uint64_t{1} << 63}, {"b", 0x0102030405060708}}},
  };
  for (const auto& [model_name, model] : models) {
    for (const MapVersion version : {MapVersion::V1, MapVersion::V2, MapVersion::V3}) {
      const Bytes map = write_map(model, version);
      for (const MapControl& c : controls) {
        // Every control on the word map, one on the others to keep the corpus small.
        if (model_name != "words" && c.name != "talo") continue;
        Bytes control;
        control.push_back(c.kinds);
        append_field(control, c.prefix);
        append_field(control, c.lower);
        append_field(control, c.upper);
        for (const std::string_view k : c.lookups) append_field(control, k);
        Bytes input;
        input.push_back(static_cast<uint8_t>(control.size()));
        append(input, control);
        append(input, map);
        corpus.add(model_name + "-v" + std::to_string(static_cast<int>(version)) + "-" +
                       std::string(c.name),
                   input);
      }
    }
  }
}

// The round trip's input: options, bound kinds, prefix and bound keys, then
// the entries, each key with a value of its own width.
Bytes round_trip_input(uint8_t options, uint8_t kinds, std::string_view prefix,
                       std::string_view lower, std::string_view upper, const Model& model) {
  Bytes input = {options, kinds};
  append_field(input, prefix);
  append_field(input, lower);
  append_field(input, upper);
  for (const auto& [key, value] : model) {
    append_field(input, key);
    unsigned width = 0;
    while (width < 8 && (value >> (8 * width)) != 0) ++width;
    input.push_back(static_cast<uint8_t>(width));
    for (unsigned k = 0; k < width; ++k) input.push_back(static_cast<uint8_t>(value >> (8 * k)));
  }
  return input;
}

void round_trip_seeds(const fs::path& root) {
  const Corpus corpus(root, "map_round_trip");
  // Options: version in bits 0-1 (0 is version 1), registry size in bits 2-5.
  corpus.add("words-v3", round_trip_input(2 | (10 << 2), 0, "talo", "", "", word_model()));
  corpus.add("words-v1-range",
             round_trip_input(0 | (3 << 2), 1 | (2 << 2), "", "talo", "talob", word_model()));
  corpus.add("words-v2-tiny-registry",
             round_trip_input(1, 2 | (1 << 2), "ta", "tal", "taloa", word_model()));
  corpus.add("empty-key", round_trip_input(2, 0, "", "", "", {{"", 0}}));
  corpus.add("empty-key-valued", round_trip_input(0, 0, "", "", "", {{"", 9}, {"z", 1}}));
  corpus.add("wide", round_trip_input(1 | (8 << 2), 0, "", "", "", wide_model(40)));
  corpus.add("full", round_trip_input(2 | (8 << 2), 0, "\x80", "", "", wide_model(256)));
  corpus.add("big-values",
             round_trip_input(2 | (4 << 2), 0, "a", "", "",
                              {{"a", ~uint64_t{0}}, {"ab", uint64_t{1} << 63}, {"abc", 1}}));
  // Keys that share suffixes, so that written nodes are shared.
  corpus.add("shared-suffixes", round_trip_input(2 | (12 << 2), 0, "", "", "",
                                                 {{"kissa", 1},
                                                  {"kissalla", 2},
                                                  {"talossa", 1},
                                                  {"talolla", 2},
                                                  {"vene", 3},
                                                  {"veneessä", 1}}));
}

std::vector<std::string> shipped_pos_names() {
  return {"noun", "verb",    "adj",      "name",     "adv",    "pron",  "phrase",    "num",
          "intj", "proverb", "suffix",   "postp",    "prefix", "conj",  "character", "contraction",
          "prep", "det",     "particle", "interfix", "symbol", "punct", "abbrev",    "devlog"};
}

// The bank of a fixture dictionary and its record area as loaded from it.
struct FixtureBank {
  Bytes bank;
  Bytes area;
};

FixtureBank fixture_bank(const vortelo::test::FixtureDescription& description) {
  const vortelo::DataFiles files =
      must(vortelo::test::build_fixture_files(description), "fixture dictionary");
  const vortelo::Glosses glosses =
      must(vortelo::Glosses::load(files.glosses_fst, files.glosses_bin), "fixture glosses");
  return {files.glosses_bin, Bytes(glosses.records.begin(), glosses.records.end())};
}

void glosses_seeds(const fs::path& root) {
  const Corpus corpus(root, "glosses");
  // Headwords in key order, so that the records lie in this order.
  const FixtureBank shipped = fixture_bank({
      .headwords = {{"a", {{"noun", {"house", "building"}}}},
                    {"b",
                     {{"verb", {"to live"}},
                      {"phrase", {"talo elää tavallaan, vieras tulee ajallaan"}}}},
                    {"c", {}},
                    {"d", {{"devlog", {""}}, {"adj", {}}}},
                    {"e", {{"adv", {"ääni", "öljy", "€"}}}}},
      .forms = {},
      .pos_names = shipped_pos_names(),
  });
  corpus.add("bank", shipped.bank);

  // The record area itself as the frame, so that the records are decoded
  // with the bank's names.
  corpus.add("raw-area-bank", must(vortelo::assemble_glosses_bank(
                                       shipped_pos_names(),
                                       static_cast<uint32_t>(shipped.area.size()), shipped.area),
                                   "raw bank"));
  corpus.add("records", shipped.area);

  const std::vector<std::string> few = {"a", "", "bé"};
  const FixtureBank few_names = fixture_bank({
      .headwords = {{"x", {{"bé", {"x"}}, {"", {"y", "z"}}}}},
      .forms = {},
      .pos_names = few,
  });
  corpus.add("few-names",
             must(vortelo::assemble_glosses_bank(few, static_cast<uint32_t>(few_names.area.size()),
                                                 few_names.area),
                  "few-names bank"));
  corpus.add("no-names", must(vortelo::assemble_glosses_bank({}, 1, Bytes{0}), "no-names bank"));
  corpus.add("bad-utf8-name",
             must(vortelo::assemble_glosses_bank(std::vector<std::string>{"\xff"}, 0, {}),
                  "bad name bank"));
}

void multi_file_seeds(const fs::path& root) {
  const Corpus corpus(root, "multi_file");
  const std::vector<std::vector<uint32_t>> lists = {{0, 1},        {5, 242107}, {1, 2, 3},
                                                    {7, 8, 9, 10}, {0, 1},      {}};
  const vortelo::MultiFileImage image = must(vortelo::write_multi_file(lists), "multi file");
  corpus.add("entries", image.bytes);
  Bytes trailing = image.bytes;
  append(trailing, "\x02\x01\x00");
  corpus.add("trailing-bytes", trailing);
  corpus.add("empty", must(vortelo::write_multi_file({}), "empty multi file").bytes);
  std::vector<std::vector<uint32_t>> long_list(1);
  for (uint32_t id = 0; id < 255; ++id) long_list[0].push_back(id * 3);
  corpus.add("longest-entry", must(vortelo::write_multi_file(long_list), "long entry").bytes);
}

void input_decoder_seeds(const fs::path& root) {
  const Corpus corpus(root, "input_decoder");
  const std::vector<std::pair<std::string_view, std::string_view>> inputs = {
      {"typing", "talo\xc3\xa4\r\t\x7f\x08"},
      {"ctrl-keys", std::string_view("\x03\x06\x0c\x00\x1a", 5)},
      {"arrows", "\x1b[A\x1b[B\x1b[1;5A\x1b[1;5B\x1b[C\x1b[D\x1bOA"},
      {"tilde-keys", "\x1b[2~\x1b[3;5~\x1b[5~\x1b[6~\x1b[1~\x1b[4~\x1b[15~\x1b[24~"},
      {"function-keys", "\x1bOP\x1bOS\x1b[1;2Q\x1b[Z\x1b[H\x1b[F"},
      {"escapes", "\x1b\x1b\x1b[A\x1bx\x1b"},
      {"sgr-mouse", "\x1b[<0;3;4M\x1b[<32;4;4M\x1b[<0;4;4m\x1b[<64;5;6M\x1b[<65;5;6M\x1b[<35;7;8M"},
      {"sgr-far", "\x1b[<0;70000;2M\x1b[<2;1;1m"},
      {"urxvt-mouse", "\x1b[32;10;20M\x1b[35;10;20M"},
      {"x10-mouse", "\x1b[M !\"\x1b[M#!\""},
      {"focus", "\x1b[I\x1b[O"},
      {"paste", "\x1b[200~hi \x1b[A there\x1b[201~x"},
      {"unfinished-paste", "\x1b[200~abc"},
      {"garbage", "\x1b[99x\x1b[?1;2c\xff\xc3(b\x1b[<0;1Mq\x1bOzk\x1b[1;\x03"},
      {"overlong-csi", "\x1b[1111111111111111111111111111111111111111111111111111111111111111111A"},
  };
  for (const auto& [name, bytes] : inputs) {
    for (const uint8_t seed : {0, 7}) {
      Bytes input = {seed};
      append(input, bytes);
      corpus.add(std::string(name) + "-" + std::to_string(seed), input);
    }
  }
}

void layout_config_seeds(const fs::path& root) {
  const Corpus corpus(root, "layout_config");
  corpus.add("written", vortelo::layout_file_text({40, 60}));
  corpus.add("written-33-71", vortelo::layout_file_text({33, 71}));
  corpus.add("empty", "");
  corpus.add("comment-only", "# nothing here\n");
  corpus.add("held", "left_pct = 5\nmatches_pct = 95\n");
  corpus.add("quoted-keys", "\"left_pct\" = 20\n'matches_pct' = 0x1F\n");
  corpus.add("other-keys",
             "left_pct = 70\nmatches_pct = 30\ntheme = \"dark\"\nsizes = [1, 2.5, true]\n"
             "when = 1979-05-27T07:32:00Z\n[panes]\nleft_pct = 1\n");
  corpus.add("section", "[layout]\nleft_pct = 50\nmatches_pct = 50\n");
  corpus.add("wrong-types", "left_pct = 30.0\nmatches_pct = \"30\"\n");
  corpus.add("out-of-range", "left_pct = 70000\nmatches_pct = -1\n");
  corpus.add("twice", "left_pct = 20\nleft_pct = 30\n");
  corpus.add("inline-table", "left_pct = { a = 1 }\nmatches_pct = [1]\n");
  corpus.add("not-toml", "left_pct = \nmatches_pct ==\n[[[\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) die("usage: fuzz_corpora OUT_DIR");
  const fs::path root = argv[1];
  transducer_map_seeds(root);
  round_trip_seeds(root);
  glosses_seeds(root);
  multi_file_seeds(root);
  input_decoder_seeds(root);
  layout_config_seeds(root);
  return 0;
}
