#pragma once

#include <string>
#include <string_view>

namespace vortelo::mkdata {

// What the FreeDict conversion left of wiki markup it did not understand,
// taken out of a source text before the rest of its cleaning.

// A template parameter glued to its closing braces ("k=fi}}"): the
// parameter goes, the braces stay for the template cleaning.
std::string drop_template_parameters(std::string_view text);

// An image's "thumb|caption" and footnote marks ("[1]").
std::string drop_image_captions(std::string_view text);

// TeX formulas: the few commands the sources use become their signs
// ("\sqrt {-1}" gives "√(-1)", "\frac{m}{n}" gives "m/n"); a matrix, which
// has no one-line form, cuts the text where it begins.
std::string plain_formulas(std::string_view text);

// A closing parenthesis with no opening one is dropped (a smiley's ":-)"
// stays); parentheses left open are closed at the end of the text.
std::string balance_parentheses(std::string_view text);

}  // namespace vortelo::mkdata
