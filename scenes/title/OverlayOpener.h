#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "scenes/title/OverlayPanel.h"

// How a panel comes in and goes out.
enum class OverlayEntry {
  FromAbove,  // starts at (0, window height), slides down, slides back up
  FromBelow,  // starts at (0, -window height), slides up, slides back down
  InPlace,    // added at (0, 0) with no slide, removed at once
};

// The opener's side of the panel protocol, for the start-up screen and the title hub. It
// tracks one panel by its tag on the opener's node; the opener keeps its own touches off
// while the panel is open and drives the three calls from its per-frame step:
//
//   open<LangLayer>(this, 33, OverlayEntry::FromAbove, true);  // create, init, place, add, slide in
//   ...every frame: if (opener.isClosed()) opener.close(step, onGone);
//
// A panel whose init fails is never added; it reads as Closed and closes with no slide, so
// the opener goes on as after a close.
class OverlayOpener {
 public:
  static constexpr float kSlideSeconds = 0.2f;

  // Creates the panel (non-throwing), runs its init and adds it to parent with the tag as z
  // order at its start position (hidden while placed when hideWhilePlacing); unless it comes
  // in place, slides it to (0, 0), and the end of the slide opens the panel's touches. Null
  // when init failed.
  template <class Panel>
  Panel* open(engine::Node* parent, int tag, OverlayEntry entry, bool hideWhilePlacing) {
    begin(parent, tag, entry);
    Panel* panel = engine::createAutoreleased<Panel>();
    if (panel) add(panel, panel, hideWhilePlacing);
    return panel;
  }

  // The panel, found again by its tag; null once it has gone or when it was never added.
  OverlayPanel* panel() const;
  template <class Panel>
  Panel* panelAs() const {
    return dynamic_cast<Panel*>(panel());
  }

  // The panel reports Closed, or is not there.
  bool isClosed() const;

  // Once per panel: clears its touch flag, runs step (the opener's follow-up, skipped when
  // there is no panel), then takes the panel away: slide-in panels move back to their
  // start, hide, call onGone and are removed with clean-up; an in-place panel is removed by
  // its tag at once and onGone follows. Without a panel onGone runs at once.
  void close(const std::function<void()>& step, std::function<void()> onGone);

 private:
  void begin(engine::Node* parent, int tag, OverlayEntry entry);
  void add(engine::Node* node, OverlayPanel* panel, bool hideWhilePlacing);
  engine::Vec2 startPosition() const;

  engine::Node* m_parent = nullptr;  // the opener's node, which outlives its children
  int m_tag = engine::kInvalidTag;
  OverlayEntry m_entry = OverlayEntry::InPlace;
  bool m_closing = false;
};
