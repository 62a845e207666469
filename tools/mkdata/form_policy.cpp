#include "tools/mkdata/form_policy.h"

#include <algorithm>
#include <array>

namespace vortelo::mkdata {
namespace {

constexpr std::array<std::string_view, 10> CLITICS{"kään", "kaan", "kin", "hän", "han",
                                                   "ko",   "kö",   "pa",  "pä",  "s"};

bool is_walked(std::string_view surface, std::span<const WalkedForm> walked) {
  auto it =
      std::lower_bound(walked.begin(), walked.end(), surface,
                       [](const WalkedForm& form, std::string_view s) { return form.surface < s; });
  return it != walked.end() && it->surface == surface;
}

}  // namespace

std::vector<std::string_view> clitics_of(std::string_view surface,
                                         std::span<const WalkedForm> walked) {
  std::vector<std::string_view> found;
  bool stripped = true;
  while (stripped) {
    stripped = false;
    for (std::string_view clitic : CLITICS) {
      if (surface.size() <= clitic.size() || !surface.ends_with(clitic)) continue;
      std::string_view rest = surface.substr(0, surface.size() - clitic.size());
      if (!is_walked(rest, walked)) continue;
      found.push_back(clitic);
      surface = rest;
      stripped = true;
      break;
    }
  }
  return found;
}

bool keeps(const WalkedForm& form, std::span<const std::string_view> clitics) {
  // A possessive suffix on a participle lives in a few set phrases.
  if (form.possessive && form.derived && !form.possessive_phrase_case) return false;
  if (form.derived && form.compared) return false;
  switch (clitics.size()) {
    case 0:
      return true;
    case 1:
      return !form.possessive && !form.derived;
    case 2:
      // "onkohan", "onkos", "eiköhän".
      return form.verb && !form.derived && !form.possessive &&
             (clitics[1] == "ko" || clitics[1] == "kö") &&
             (clitics[0] == "han" || clitics[0] == "hän" || clitics[0] == "s");
    default:
      return false;
  }
}

std::vector<bool> select_forms(std::span<const WalkedForm> walked) {
  std::vector<bool> keep(walked.size(), false);
  for (size_t i = 0; i < walked.size(); ++i)
    keep[i] = keeps(walked[i], clitics_of(walked[i].surface, walked));
  return keep;
}

}  // namespace vortelo::mkdata
