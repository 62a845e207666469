#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"

struct VoikkoHandle;

namespace vortelo::mkdata {

// The attributes of one libvoikko analysis that the builder reads.
struct Analysis {
  std::string baseform;
  std::string structure;   // letter classes: "i" uppercase, "p" lowercase, "=" a boundary
  std::string participle;  // empty unless the form is a participle
  std::string wordbases;   // "+juos(juosta)+s+ut(+ut)"
  std::string word_class;  // "nimisana", "teonsana"...
};

// One libvoikko instance for Finnish. A handle must not be used by two
// threads at once: each worker opens its own.
class VoikkoAnalyzer {
 public:
  // `dictionary_dir` is searched before the standard places when given.
  static Result<VoikkoAnalyzer> open(const std::optional<std::filesystem::path>& dictionary_dir);

  VoikkoAnalyzer(VoikkoAnalyzer&& other) noexcept;
  VoikkoAnalyzer& operator=(VoikkoAnalyzer&& other) noexcept;
  VoikkoAnalyzer(const VoikkoAnalyzer&) = delete;
  VoikkoAnalyzer& operator=(const VoikkoAnalyzer&) = delete;
  ~VoikkoAnalyzer();

  std::vector<Analysis> analyse(const std::string& word) const;

 private:
  explicit VoikkoAnalyzer(VoikkoHandle* handle) : handle_(handle) {}
  VoikkoHandle* handle_ = nullptr;
};

// Whether the analysis makes `headword` the form's base word: its base form,
// or, for a participle, the verb it is made from (the first word base).
bool names_base(const Analysis& analysis, std::string_view headword);

// The form with the letters that the analysis marks uppercase in upper case;
// unchanged when the structure does not fit the form.
std::string apply_structure(std::string_view form, std::string_view structure);

}  // namespace vortelo::mkdata
