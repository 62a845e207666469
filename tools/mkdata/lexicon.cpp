#include "tools/mkdata/lexicon.h"
#include "text/utf8.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "text/utf8.h"
#include "tools/mkdata/clean_text.h"
#include "tools/mkdata/finnish_list.h"
#include "tools/mkdata/pos_names.h"
#include "tools/mkdata/suffix_articles.h"

namespace vortelo::mkdata {
namespace {

constexpr std::string_view DASH = " \u2014 ";

std::string join(std::span<const std::string> parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

// Cuts an over-long meaning at the last space that fits, marking the cut.
std::string bounded(std::string text) {
  if (text.size() <= MAX_MEANING_BYTES) return text;
  size_t cut = text.rfind(' ', MAX_MEANING_BYTES - 4);
  if (cut == std::string::npos || cut == 0) cut = MAX_MEANING_BYTES - 4;
  text.resize(char_start(text, cut));
  text += "\u2026";
  return text;
}

std::vector<std::string> clean_unique(std::span<const std::string> texts, size_t limit) {
  std::vector<std::string> out;
  for (const auto& text : texts) {
    std::string clean = clean_text(text);
    if (clean.empty() || std::find(out.begin(), out.end(), clean) != out.end()) continue;
    out.push_back(std::move(clean));
    if (out.size() == limit) break;
  }
  return out;
}

LexiconSense& sense_for(LexiconEntry& entry, unsigned pos) {
  for (auto& sense : entry.senses)
    if (sense.pos_index == pos) return sense;
  entry.senses.push_back({pos, {}});
  return entry.senses.back();
}

// The translations of a meaning: its text before the dash.
std::string_view translations_of(std::string_view meaning) {
  return meaning.substr(0, meaning.find(DASH));
}

void add_meaning(LexiconSense& sense, std::string meaning) {
  if (meaning.empty()) return;
  std::string_view translations = translations_of(meaning);
  // One translation given twice, once with a Finnish and once with an
  // English definition, is one meaning with both.
  for (auto& have : sense.meanings) {
    if (translations_of(have) != translations) continue;
    if (translations.size() == meaning.size()) return;
    std::string_view definitions =
        std::string_view(meaning).substr(translations.size() + DASH.size());
    if (have.find(definitions) != std::string::npos) return;
    have += have.size() == translations.size() ? DASH : std::string_view("; ");
    have = bounded(have + std::string(definitions));
    return;
  }
  if (sense.meanings.size() >= MAX_MEANINGS_PER_SENSE) return;
  sense.meanings.push_back(bounded(std::move(meaning)));
}

unsigned pos_of(const SourceArticle& article) {
  return *pos_index(pos_name_for_tag(article.pos_tag));
}

void add_fin_eng(Lexicon& lexicon, const SourceArticle& article, std::string_view only_prefix) {
  std::string headword = clean_text(article.headword);
  if (headword.empty() || !headword.starts_with(only_prefix)) return;
  LexiconEntry& entry = lexicon[headword];
  LexiconSense& sense = sense_for(entry, pos_of(article));
  sense.own = true;
  for (const auto& source : article.senses) {
    std::string translations = join(split_list(source.translations), ", ");
    std::string definitions =
        join(clean_unique(source.definitions, MAX_DEFINITIONS_PER_MEANING), "; ");
    if (translations.empty())
      add_meaning(sense, std::move(definitions));
    else if (definitions.empty())
      add_meaning(sense, std::move(translations));
    else
      add_meaning(sense, translations + std::string(DASH) + definitions);
  }
  if (sense.meanings.empty()) entry.senses.pop_back();
  if (entry.senses.empty()) lexicon.erase(headword);
}

// What one English word says of one Finnish word under one part of speech.
struct Reversal {
  std::string finnish;
  unsigned pos = 0;
  std::string english;
  size_t rank = 0;   // best place of the Finnish word among a sense's translations
  size_t order = 0;  // when it was first met
  std::vector<std::string> definitions;
};

bool reverses(unsigned pos) {
  // Affixes translate to affixes, which are no headwords to look up.
  return pos != *pos_index("suffix") && pos != *pos_index("prefix") &&
         pos != *pos_index("interfix");
}

void gather_reversals(const SourceArticle& article, std::string_view only_prefix,
                      std::vector<Reversal>& out, std::unordered_map<std::string, size_t>& at) {
  unsigned pos = pos_of(article);
  if (!reverses(pos)) return;
  std::string english = clean_text(article.headword);
  if (english.empty()) return;
  for (const auto& sense : article.senses) {
    // Cleaning only drops characters, so a slice's words are already there.
    if (sense.translations.find(only_prefix) == std::string::npos) continue;
    std::vector<std::string> items = split_finnish_list(sense.translations);
    std::vector<std::string> definitions;
    bool cleaned = false;
    for (size_t rank = 0; rank < items.size(); ++rank) {
      if (!items[rank].starts_with(only_prefix) || !is_headword_like(items[rank])) continue;
      if (!cleaned) definitions = clean_unique(sense.definitions, MAX_DEFINITIONS_PER_MEANING);
      cleaned = true;
      std::string key = items[rank] + '\0' + std::to_string(pos) + '\0' + english;
      auto [it, fresh] = at.try_emplace(key, out.size());
      if (fresh) out.push_back({items[rank], pos, english, rank, out.size(), {}});
      Reversal& reversal = out[it->second];
      reversal.rank = std::min(reversal.rank, rank);
      for (const auto& definition : definitions) {
        auto& have = reversal.definitions;
        if (have.size() < MAX_DEFINITIONS_PER_MEANING &&
            std::find(have.begin(), have.end(), definition) == have.end())
          have.push_back(definition);
      }
    }
  }
}

// Whether a meaning of the sense already names `english` among its
// translations (the text before the dash, comma separated).
bool translates_to(const LexiconSense& sense, std::string_view english) {
  for (const auto& meaning : sense.meanings) {
    std::string_view translations = std::string_view(meaning).substr(0, meaning.find(DASH));
    while (!translations.empty()) {
      size_t comma = translations.find(", ");
      if (translations.substr(0, comma) == english) return true;
      translations =
          comma == std::string_view::npos ? std::string_view{} : translations.substr(comma + 2);
    }
  }
  return false;
}

// The word classes of each word asked, asked once.
struct ClassCache {
  const WordClasses& classes;
  std::unordered_map<std::string, std::vector<unsigned>> known;

  const std::vector<unsigned>& of(const std::string& word) {
    auto it = known.find(word);
    if (it == known.end())
      it = known.emplace(word, classes ? classes(word) : std::vector<unsigned>{}).first;
    return it->second;
  }
};

// Whether a word of these classes can translate a word of this part of
// speech: a verb no noun or adjective, nor a word that is no verb a verb.
// Unknown words and other parts of speech are given the benefit of the doubt.
bool fits(unsigned pos, std::span<const unsigned> classes) {
  if (classes.empty()) return true;
  const unsigned noun = *pos_index("noun"), adj = *pos_index("adj"), verb = *pos_index("verb");
  bool a_verb = std::find(classes.begin(), classes.end(), verb) != classes.end();
  if (pos == verb) return a_verb;
  return (pos != noun && pos != adj) || !a_verb || classes.size() > 1;
}

void add_reversals(Lexicon& lexicon, std::vector<Reversal> reversals, ClassCache& classes) {
  std::sort(reversals.begin(), reversals.end(), [](const Reversal& a, const Reversal& b) {
    return std::tie(a.finnish, a.pos, a.rank, a.order) <
           std::tie(b.finnish, b.pos, b.rank, b.order);
  });
  size_t taken = 0;
  for (size_t i = 0; i < reversals.size(); ++i) {
    const Reversal& r = reversals[i];
    bool first_of_group =
        i == 0 || reversals[i - 1].finnish != r.finnish || reversals[i - 1].pos != r.pos;
    if (first_of_group) taken = 0;
    if (taken == MAX_REVERSED_MEANINGS_PER_SENSE) continue;
    if (!fits(r.pos, classes.of(r.finnish))) continue;
    ++taken;
    LexiconSense& sense = sense_for(lexicon[r.finnish], r.pos);
    std::vector<std::string> definitions;
    for (const auto& definition : r.definitions)
      if (definition != r.english) definitions.push_back(definition);
    // A bare English word that the Finnish side already gives says nothing new.
    if (definitions.empty() && translates_to(sense, r.english)) continue;
    std::string meaning = r.english;
    if (!definitions.empty()) meaning += std::string(DASH) + join(definitions, "; ");
    add_meaning(sense, std::move(meaning));
  }
}

// The Finnish–English senses first, the one of the part of speech that the
// morphology puts first before the others; otherwise as first met.
void order_senses(LexiconEntry& entry, std::span<const unsigned> classes) {
  auto rank = [&](const LexiconSense& sense) {
    size_t place = std::find(classes.begin(), classes.end(), sense.pos_index) - classes.begin();
    return std::pair(!sense.own, place);
  };
  std::stable_sort(entry.senses.begin(), entry.senses.end(),
                   [&](const LexiconSense& a, const LexiconSense& b) { return rank(a) < rank(b); });
}

// The code point of the UTF-8 sequence at `i`, advancing past it. A broken
// sequence is read as the builder always has: by its lead byte's length,
// U+FFFD where a continuation byte is missing.
char32_t next_code_point(std::string_view s, size_t& i) {
  if (const Utf8Char c = decode_utf8(s, i); c.length != 0) {
    i += c.length;
    return c.cp;
  }
  unsigned char lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

bool is_latin_letter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

}  // namespace

bool is_headword_like(std::string_view item) {
  constexpr size_t MAX_WORDS = 4;
  constexpr size_t MAX_BYTES = 60;
  if (item.empty() || item.size() > MAX_BYTES || item.front() == '-') return false;
  bool letter = false;
  size_t words = 1;
  for (size_t i = 0; i < item.size();) {
    char32_t c = next_code_point(item, i);
    if (c == ' ') {
      ++words;
    } else if (is_latin_letter(c)) {
      letter = true;
    } else if (c == '.') {
      if (i != item.size()) return false;
    } else if (c != '-' && c != '\'' && c != 0x2019) {
      return false;
    }
  }
  return letter && words <= MAX_WORDS;
}

Lexicon build_lexicon(std::span<const SourceArticle> fin_eng,
                      std::span<const SourceArticle> eng_fin, std::string_view only_prefix,
                      const WordClasses& classes) {
  Lexicon lexicon;
  SuffixWords suffixes = suffix_words(eng_fin);
  for (const auto& article : fin_eng)
    add_fin_eng(lexicon, keyed_suffix_article(article, suffixes), only_prefix);
  std::vector<Reversal> reversals;
  std::unordered_map<std::string, size_t> at;
  for (const auto& article : eng_fin) gather_reversals(article, only_prefix, reversals, at);
  ClassCache cache{classes, {}};
  add_reversals(lexicon, std::move(reversals), cache);
  for (auto& [headword, entry] : lexicon) order_senses(entry, cache.of(headword));
  return lexicon;
}

}  // namespace vortelo::mkdata
