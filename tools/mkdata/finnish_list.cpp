#include "tools/mkdata/finnish_list.h"

#include "tools/mkdata/clean_text.h"

namespace vortelo::mkdata {
namespace {

// The words that open a subordinate or question clause: conjunctions, the
// relative and interrogative pronouns in their cases, and question forms
// of a few common verbs.
constexpr std::string_view kClauseWords[] = {
    "että",    "ettei",  "jotta",   "jottei",  "kun",     "kunnes",   "koska",      "jos",
    "jollei",  "ellei",  "ellet",   "vaikka",  "vaikkei", "kuin",     "ennen kuin", "niin että",
    "jolloin", "joka",   "jonka",   "jota",    "jossa",   "josta",    "johon",      "jolla",
    "jolta",   "jolle",  "jona",    "joksi",   "jotka",   "joiden",   "joita",      "joissa",
    "joista",  "joihin", "joilla",  "joilta",  "joille",  "joina",    "joiksi",     "jonne",
    "mikä",    "minkä",  "mitä",    "missä",   "mistä",   "mihin",    "millä",      "miltä",
    "mille",   "miksi",  "mitkä",   "minne",   "miten",   "milloin",  "kuinka",     "kuka",
    "kenen",   "ketä",   "kenessä", "kenestä", "keneen",  "kenellä",  "keneltä",    "kenelle",
    "ketkä",   "onko",   "oliko",   "olisiko", "ovatko",  "olivatko", "olenko",     "oletko",
    "eikö",    "voiko",  "saako",
};

// The length of the clause word that opens the item, or 0.
size_t clause_word_length(std::string_view item) {
  for (std::string_view word : kClauseWords)
    if (item.starts_with(word) && (item.size() == word.size() || item[word.size()] == ' '))
      return word.size();
  return 0;
}

// With words after it, a clause word opens a clause; alone it is a
// translation of its own ("mikä, mitä") unless it ends a phrase ("mennä
// niin pitkälle, että").
bool continues(std::string_view previous, std::string_view item) {
  size_t length = clause_word_length(item);
  if (length == 0) return false;
  return item.size() > length || previous.find(' ') != std::string_view::npos;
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
