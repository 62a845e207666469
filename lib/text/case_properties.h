#pragma once

namespace vortelo {

// The Cased property of the Unicode Standard (section 3.13): Lowercase,
// Uppercase or general category Lt.
bool is_cased(char32_t c);

// The Case_Ignorable property: general category Mn, Me, Cf, Lm or Sk, or
// Word_Break MidLetter, MidNumLet or Single_Quote.
bool is_case_ignorable(char32_t c);

}  // namespace vortelo
