#pragma once

#include <array>
#include <string_view>

namespace vortelo {

// One document of the viewer; all texts are constant for the whole run.
struct LegalDocument {
  std::string_view title;
  std::string_view content;  // plain text with hard line breaks
  std::string_view tab_label;
};

// The documents in viewing order; an index is the state's `legal_document`.
extern const std::array<LegalDocument, 4> LEGAL_DOCUMENTS;

// The viewer's title templates, longest first: the first two take the
// document's title, the last its tab label.
inline constexpr std::array<std::string_view, 3> LEGAL_TITLES = {
    " {}  ·  Tab: next document  ·  Esc: close ",
    " {}  ·  Tab  ·  Esc ",
    " {} ",
};

}  // namespace vortelo
