#include "tools/mkdata/suffix_articles.h"

#include <algorithm>

#include "tools/mkdata/clean_text.h"

namespace vortelo::mkdata {
namespace {

// The word that lost its first letter to become `cut`, among the words that
// translate to the suffix.
const std::string* whole_word(std::string_view cut, const std::vector<std::string>* words) {
  if (words == nullptr) return nullptr;
  for (const auto& word : *words)
    if (word.size() == cut.size() + 1 && std::string_view(word).substr(1) == cut) return &word;
  return nullptr;
}

}  // namespace

SuffixWords suffix_words(std::span<const SourceArticle> eng_fin) {
  SuffixWords words;
  for (const auto& article : eng_fin) {
    if (article.pos_tag == "suffix") continue;
    std::string english = clean_text(article.headword);
    for (const auto& sense : article.senses)
      for (const auto& item : split_list(sense.translations)) {
        if (!item.starts_with('-')) continue;
        auto& have = words[item];
        if (std::find(have.begin(), have.end(), english) == have.end()) have.push_back(english);
      }
  }
  return words;
}

SourceArticle keyed_suffix_article(const SourceArticle& article, const SuffixWords& words) {
  if (article.pos_tag != "suffix" || article.headword.empty() ||
      article.headword.starts_with('-') || article.headword.ends_with('-'))
    return article;
  SourceArticle keyed = article;
  keyed.headword = "-" + article.headword;
  auto found = words.find(keyed.headword);
  const std::vector<std::string>* known = found == words.end() ? nullptr : &found->second;

  std::vector<std::vector<std::string>> items;
  bool cut_words = false;
  for (const auto& sense : article.senses) {
    items.push_back(split_list(sense.translations));
    for (const auto& item : items.back())
      cut_words = cut_words || item.find(' ') != std::string::npos || whole_word(item, known);
  }
  for (size_t i = 0; i < keyed.senses.size(); ++i) {
    std::string translations;
    for (const auto& item : items[i]) {
      std::string repaired;
      if (item.starts_with('-'))
        repaired = item;
      else if (const std::string* word = whole_word(item, known))
        repaired = *word;
      else if (!cut_words)
        repaired = "-" + item;
      if (repaired.empty()) continue;
      if (!translations.empty()) translations += ", ";
      translations += repaired;
    }
    keyed.senses[i].translations = std::move(translations);
  }
  return keyed;
}

}  // namespace vortelo::mkdata
