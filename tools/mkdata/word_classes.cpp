#include "tools/mkdata/word_classes.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "tools/mkdata/pos_names.h"

namespace vortelo::mkdata {
namespace {

// libvoikko's word classes and the parts of speech they stand for; a class
// of both nouns and adjectives gives both.
constexpr std::pair<std::string_view, std::string_view> CLASSES[] = {
    {"nimisana", "noun"},      {"nimisana_laatusana", "noun"}, {"nimisana_laatusana", "adj"},
    {"laatusana", "adj"},      {"teonsana", "verb"},           {"kieltosana", "verb"},
    {"seikkasana", "adv"},     {"asemosana", "pron"},          {"suhdesana", "postp"},
    {"huudahdussana", "intj"}, {"sidesana", "conj"},           {"etunimi", "name"},
    {"sukunimi", "name"},      {"paikannimi", "name"},         {"nimi", "name"},
    {"lukusana", "num"},       {"lyhenne", "abbrev"},          {"etuliite", "prefix"},
};

}  // namespace

std::vector<unsigned> voikko_word_classes(const VoikkoAnalyzer& voikko, const std::string& word) {
  std::vector<unsigned> classes;
  for (const Analysis& analysis : voikko.analyse(word)) {
    if (analysis.baseform != word) continue;
    for (auto [word_class, pos] : CLASSES) {
      if (word_class != analysis.word_class) continue;
      unsigned index = *pos_index(pos);
      if (std::find(classes.begin(), classes.end(), index) == classes.end())
        classes.push_back(index);
    }
  }
  return classes;
}

}  // namespace vortelo::mkdata
