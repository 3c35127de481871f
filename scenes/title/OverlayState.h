#pragma once

// The values of an overlay panel's m_state. The panel alone writes it; its opener reads it
// every frame and takes the panel away at Closed.
struct OverlayState {
  enum : int {
    Build = 0,   // the next update builds the content
    Built = 1,   // the next update makes the panel Active
    Active = 2,  // touches are taken while the opener allows them
    // 3 is not used
    Closed = 4,  // done: the opener slides the panel out and removes it
  };
};
