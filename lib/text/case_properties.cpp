#include "text/case_properties.h"

#include <utf8proc.h>
#include <algorithm>
#include <iterator>

namespace vortelo {
namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

// utf8proc gives general categories but not the Other_Lowercase and
// Other_Uppercase parts of the Lowercase and Uppercase properties; these are
// those parts (Unicode 15.0, the version of utf8proc's tables), sorted.
constexpr CodeRange OTHER_CASED[] = {
    {0x00AA, 0x00AA},   {0x00BA, 0x00BA},   {0x02B0, 0x02B8},   {0x02C0, 0x02C1},
    {0x02E0, 0x02E4},   {0x0345, 0x0345},   {0x037A, 0x037A},   {0x1D2C, 0x1D6A},
    {0x1D78, 0x1D78},   {0x1D9B, 0x1DBF},   {0x2071, 0x2071},   {0x207F, 0x207F},
    {0x2090, 0x209C},   {0x2160, 0x217F},   {0x24B6, 0x24E9},   {0x2C7C, 0x2C7D},
    {0xA69C, 0xA69D},   {0xA770, 0xA770},   {0xA7F8, 0xA7F9},   {0xAB5C, 0xAB5F},
    {0x10780, 0x10780}, {0x10783, 0x10785}, {0x10787, 0x107B0}, {0x107B2, 0x107BA},
    {0x1E030, 0x1E06D}, {0x1F130, 0x1F149}, {0x1F150, 0x1F169}, {0x1F170, 0x1F189},
};

// Word_Break MidLetter, MidNumLet and Single_Quote, sorted.
constexpr char32_t WORD_BREAK_IGNORABLE[] = {
    0x0027, 0x002E, 0x003A, 0x00B7, 0x0387, 0x055F, 0x05F4, 0x2018, 0x2019,
    0x2024, 0x2027, 0xFE13, 0xFE52, 0xFE55, 0xFF07, 0xFF0E, 0xFF1A,
};

bool is_other_cased(char32_t c) {
  const auto* it = std::lower_bound(std::begin(OTHER_CASED), std::end(OTHER_CASED), c,
                                    [](const CodeRange& r, char32_t v) { return r.last < v; });
  return it != std::end(OTHER_CASED) && it->first <= c;
}

utf8proc_category_t category(char32_t c) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(c));
}

}  // namespace

bool is_cased(char32_t c) {
  switch (category(c)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
      return true;
    default:
      return is_other_cased(c);
  }
}

bool is_case_ignorable(char32_t c) {
  switch (category(c)) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_SK:
      return true;
    default:
      return std::binary_search(std::begin(WORD_BREAK_IGNORABLE), std::end(WORD_BREAK_IGNORABLE),
                                c);
  }
}

}  // namespace vortelo
