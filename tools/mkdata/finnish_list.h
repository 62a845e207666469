#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vortelo::mkdata {

// The items of a comma-separated list of Finnish translations, as
// `split_list` gives them, except that a comma before a subordinate clause
// (", että", ", joka", ", kun", ", jotta"...), or before an indirect question
// (", mikä", ", onko") after the one word that asks it, stays inside its
// item: it never separates two translations.
std::vector<std::string> split_finnish_list(std::string_view text);

}  // namespace vortelo::mkdata
