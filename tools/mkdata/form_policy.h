#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tools/mkdata/form_walk.h"

namespace vortelo::mkdata {

// The clitic particles a form ends in, outermost first: suffixes such as
// "kin", "kaan", "ko", "han", "pa" and "s" whose removal leaves another form
// of the same walk ("talossakinhan": "han", then "kin").
std::vector<std::string_view> clitics_of(std::string_view surface,
                                         std::span<const WalkedForm> walked);

// Whether a walked form goes into the inflection map, given its clitics
// (outermost first): every case, number, comparison, possessive, verb and
// participle form; a possessive suffix on a participle only in the cases of
// its set phrases; one clitic on a form without
// a possessive suffix or participle; two only as "-kohan", "-kos" on a verb.
// Longer chains are too rare in running text to be worth their size.
bool keeps(const WalkedForm& form, std::span<const std::string_view> clitics);

// `keeps` for each walked form (which are in byte order of the surfaces).
std::vector<bool> select_forms(std::span<const WalkedForm> walked);

}  // namespace vortelo::mkdata
