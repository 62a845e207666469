#include "app/event_loop.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "app/key_action.h"
#include "view/mouse.h"
#include "view/screen.h"

namespace vortelo {

namespace {

Outcome handle_key(const term::KeyEvent& key, AppState& state) {
  auto action = key_action(key);
  if (!action) return Outcome::Idle;
  // Esc and Ctrl+c quit unless they close a document.
  if (std::holds_alternative<action::Close>(*action) && !state.legal_document) {
    return Outcome::Quit;
  }
  state.apply(std::move(*action));
  return Outcome::Draw;
}

Outcome handle_left_button(const term::MouseEvent& mouse, AppState& state, ViewCache& view,
                           const SaveLayout& save_layout) {
  switch (mouse.kind) {
    case term::MouseKind::Down: {
      if (begin_divider_drag(view, state, mouse.column, mouse.row)) return Outcome::Idle;
      if (auto action = hit_test(view, state, mouse.column, mouse.row)) {
        state.apply(std::move(*action));
      }
      return Outcome::Draw;
    }
    case term::MouseKind::Drag:
      return drag_divider(view, state, mouse.column, mouse.row) ? Outcome::Draw : Outcome::Idle;
    case term::MouseKind::Up: {
      const bool was_dragging = view.dragging.has_value();
      view.dragging.reset();
      // Saved also when the divider never moved.
      if (was_dragging) save_layout(state.layout_config);
      return Outcome::Idle;
    }
    default:
      return Outcome::Idle;
  }
}

Outcome handle_mouse(const term::MouseEvent& mouse, AppState& state, ViewCache& view,
                     const SaveLayout& save_layout) {
  switch (mouse.kind) {
    case term::MouseKind::ScrollDown:
      state.apply(action::Scroll{+1});
      return Outcome::Draw;
    case term::MouseKind::ScrollUp:
      state.apply(action::Scroll{-1});
      return Outcome::Draw;
    case term::MouseKind::Down:
    case term::MouseKind::Drag:
    case term::MouseKind::Up:
      if (mouse.button != term::MouseButton::Left) return Outcome::Idle;
      return handle_left_button(mouse, state, view, save_layout);
    default:
      return Outcome::Idle;
  }
}

}  // namespace

Outcome handle_event(const term::Event& event, AppState& state, ViewCache& view,
                     const SaveLayout& save_layout) {
  return std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, term::KeyEvent>) {
          return handle_key(e, state);
        } else if constexpr (std::is_same_v<E, term::MouseEvent>) {
          return handle_mouse(e, state, view, save_layout);
        } else if constexpr (std::is_same_v<E, term::ResizeEvent>) {
          // The draw asks the terminal for its size itself.
          return Outcome::Draw;
        } else if constexpr (std::is_same_v<E, term::ContinuedEvent>) {
          return Outcome::Redraw;
        } else {
          // Focus changes and pasted text are dropped.
          return Outcome::Idle;
        }
      },
      event);
}

Result<void> run_loop(term::Terminal& terminal, term::EventSource& events, AppState& state,
                      ViewCache& view, const SaveLayout& save_layout) {
  const term::Terminal::DrawCallback render = [&](tui::Frame& frame) {
    draw_screen(frame, state, view);
  };
  bool draw = true;
  while (true) {
    // Events that came in one read (a paste, a burst of mouse reports) are
    // all handled before the next draw: a long paste costs a frame per read,
    // not one per character.
    if (draw && !events.has_queued()) {
      if (auto drawn = terminal.draw(render); !drawn) return drawn;
      draw = false;
    }
    auto ready = events.poll(POLL_TIMEOUT);
    if (!ready) return std::unexpected(ready.error());
    if (!*ready) continue;
    auto event = events.read();
    if (!event) return std::unexpected(event.error());
    switch (handle_event(*event, state, view, save_layout)) {
      case Outcome::Quit:
        return {};
      case Outcome::Redraw:
        terminal.forget_screen();
        draw = true;
        break;
      case Outcome::Draw:
        draw = true;
        break;
      case Outcome::Idle:
        break;
    }
  }
}

}  // namespace vortelo
