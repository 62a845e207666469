#include "tools/mkdata/finnish_list.h"

#include <span>

#include "tools/mkdata/clean_text.h"

namespace vortelo::mkdata {
namespace {

// The words that open a subordinate clause: conjunctions and the relative
// pronoun in its cases.
constexpr std::string_view SUBORDINATORS[] = {
    "että",    "ettei",  "jotta",  "jottei", "kun",     "kunnes", "koska",      "jos",
    "jollei",  "ellei",  "ellet",  "vaikka", "vaikkei", "kuin",   "ennen kuin", "niin että",
    "jolloin", "joka",   "jonka",  "jota",   "jossa",   "josta",  "johon",      "jolla",
    "jolta",   "jolle",  "jona",   "joksi",  "jotka",   "joiden", "joita",      "joissa",
    "joista",  "joihin", "joilla", "joilta", "joille",  "joina",  "joiksi",     "jonne",
};

// The words that open an indirect question: the interrogative pronouns and
// adverbs, and question forms of a few common verbs. They open translations
// of their own too ("mitä kuuluu, mitä nyt").
constexpr std::string_view INTERROGATIVES[] = {
    "mikä",    "minkä",   "mitä",     "missä",   "mistä",   "mihin",   "millä", "miltä", "mille",
    "miksi",   "mitkä",   "minne",    "miten",   "milloin", "kuinka",  "kuka",  "kenen", "ketä",
    "kenessä", "kenestä", "keneen",   "kenellä", "keneltä", "kenelle", "ketkä", "onko",  "oliko",
    "olisiko", "ovatko",  "olivatko", "olenko",  "oletko",  "eikö",    "voiko", "saako",
};

// The length of the word of `words` that opens the item, or 0.
size_t opening_length(std::string_view item, std::span<const std::string_view> words) {
  for (std::string_view word : words)
    if (item.starts_with(word) && (item.size() == word.size() || item[word.size()] == ' '))
      return word.size();
  return 0;
}

bool is_one_word(std::string_view item) {
  return item.find(' ') == std::string_view::npos;
}

// A subordinate clause continues the item before it; its conjunction alone is
// a translation of its own ("kun, koska") unless it ends a phrase ("mennä
// niin pitkälle, että"). An indirect question continues only the one word
// that asks it ("näyttää, mihin pystyy").
bool continues(std::string_view previous, std::string_view item) {
  if (size_t length = opening_length(item, SUBORDINATORS))
    return item.size() > length || !is_one_word(previous);
  size_t length = opening_length(item, INTERROGATIVES);
  return length > 0 && item.size() > length && is_one_word(previous);
}

}  // namespace

std::vector<std::string> split_finnish_list(std::string_view text) {
  std::vector<std::string> items;
  for (auto& item : split_list(text)) {
    if (!items.empty() && continues(items.back(), item))
      items.back() += ", " + item;
    else
      items.push_back(std::move(item));
  }
  return items;
}

}  // namespace vortelo::mkdata
