#include "view/legal_viewer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "model/legal.h"
#include "tui/block.h"
#include "tui/paragraph.h"
#include "tui/text.h"
#include "view/titles.h"
#include "view/wrap_document.h"

namespace vortelo {

namespace {

std::string fill(std::string_view tmpl, std::string_view value) {
  std::string out(tmpl);
  const std::size_t at = out.find("{}");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

}  // namespace

void render_legal_viewer(tui::Frame& frame, uint16_t& legal_scroll, std::size_t legal_document,
                         tui::Rect area) {
  // The state only ever names one of the documents.
  if (legal_document >= LEGAL_DOCUMENTS.size()) std::abort();
  const LegalDocument& doc = LEGAL_DOCUMENTS[legal_document];

  const std::array<std::string, 3> titles = {
      fill(LEGAL_TITLES[0], doc.title),
      fill(LEGAL_TITLES[1], doc.title),
      fill(LEGAL_TITLES[2], doc.tab_label),
  };
  // Zero-sized when the area is narrower or lower than 2 cells.
  const tui::Rect inner = tui::block_inner(area);

  std::vector<std::string> lines = wrap_document(doc.content, inner.width);
  const std::size_t extra = lines.size() > inner.height ? lines.size() - inner.height : 0;
  const auto max_scroll = static_cast<uint16_t>(extra);
  legal_scroll = std::min(legal_scroll, max_scroll);

  tui::Text text;
  text.lines.reserve(lines.size());
  for (std::string& line : lines) text.lines.push_back(tui::Line::raw(std::move(line)));

  tui::Paragraph paragraph;
  paragraph.text = std::move(text);
  paragraph.block = tui::Block{tui::Line::raw(fit_title(titles, area.width)), {}, {}};
  paragraph.scroll = legal_scroll;
  frame.render_widget(paragraph, area);
}

}  // namespace vortelo
