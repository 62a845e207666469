#include "tools/mkdata/voikko_analyzer.h"

#include <libvoikko/voikko.h>

#include <utility>

#include "tools/mkdata/utf32.h"

namespace vortelo::mkdata {
namespace {

std::string attribute(const voikko_mor_analysis* analysis, const char* key) {
  char* value = voikko_mor_analysis_value_cstr(analysis, key);
  if (value == nullptr) return {};
  std::string text(value);
  voikko_free_mor_analysis_value_cstr(value);
  return text;
}

// "+juos(juosta)+s+ut(+ut)" gives "juosta".
std::string_view first_word_base(std::string_view wordbases) {
  size_t open = wordbases.find('(');
  size_t close = wordbases.find(')', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return {};
  return wordbases.substr(open + 1, close - open - 1);
}

}  // namespace

Result<VoikkoAnalyzer> VoikkoAnalyzer::open(
    const std::optional<std::filesystem::path>& dictionary_dir) {
  const char* error = nullptr;
  std::string dir = dictionary_dir ? dictionary_dir->string() : std::string();
  VoikkoHandle* handle = voikkoInit(&error, "fi", dictionary_dir ? dir.c_str() : nullptr);
  if (handle == nullptr)
    return fail(std::string("libvoikko: ") + (error != nullptr ? error : "cannot initialise"));
  return VoikkoAnalyzer(handle);
}

VoikkoAnalyzer::VoikkoAnalyzer(VoikkoAnalyzer&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

VoikkoAnalyzer& VoikkoAnalyzer::operator=(VoikkoAnalyzer&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) voikkoTerminate(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

VoikkoAnalyzer::~VoikkoAnalyzer() {
  if (handle_ != nullptr) voikkoTerminate(handle_);
}

std::vector<Analysis> VoikkoAnalyzer::analyse(const std::string& word) const {
  std::vector<Analysis> out;
  voikko_mor_analysis** list = voikkoAnalyzeWordCstr(handle_, word.c_str());
  if (list == nullptr) return out;
  for (size_t i = 0; list[i] != nullptr; ++i)
    out.push_back({attribute(list[i], "BASEFORM"), attribute(list[i], "STRUCTURE"),
                   attribute(list[i], "PARTICIPLE"), attribute(list[i], "WORDBASES"),
                   attribute(list[i], "CLASS")});
  voikko_free_mor_analysis(list);
  return out;
}

bool names_base(const Analysis& analysis, std::string_view headword) {
  if (analysis.baseform == headword) return true;
  return !analysis.participle.empty() && first_word_base(analysis.wordbases) == headword;
}

std::string apply_structure(std::string_view form, std::string_view structure) {
  std::u32string text = decode_utf8(form);
  size_t at = 0;
  for (char c : structure) {
    if (c == '=') continue;
    if (at == text.size()) return std::string(form);
    if (c == 'i' || c == 'j') text[at] = upper_case(text[at]);
    ++at;
  }
  if (at != text.size()) return std::string(form);
  return encode_utf8(text);
}

}  // namespace vortelo::mkdata
