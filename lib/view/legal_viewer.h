#pragma once

#include <cstddef>
#include <cstdint>

#include "tui/frame.h"
#include "tui/rect.h"

namespace vortelo {

// Draws document `legal_document` (an index into LEGAL_DOCUMENTS) over
// `area`: a bordered box titled with the document and the viewer's keys, the
// text wrapped to the inner width and scrolled by `legal_scroll` lines. An
// offset beyond the last page is lowered in place, so that scrolling back up
// starts from the page shown.
void render_legal_viewer(tui::Frame& frame, uint16_t& legal_scroll, std::size_t legal_document,
                         tui::Rect area);

}  // namespace vortelo
