#pragma once

#include "engine/Layer.h"

// The candle farm. This is its least form: the entry points the play layer calls and the
// close that hands control back; the farm itself (candle slots, spawning, collecting, the
// farm tutorial, ads and the fever) is built with the farm screen.
class BugLayer : public engine::Layer {
 public:
  // An autoreleased farm, or null when its initialisation fails.
  static BugLayer* create();

  bool init() override;
  // Called once, right after create and before the farm is added to the host layer.
  void BugLayerEnter(int level, bool hasBlink, bool isTutorial);
  // Leaves the farm: hands control back to the live play layer, which removes the farm.
  void close();

  int getLevel() const { return m_level; }
  bool hasBlink() const { return m_has_blink; }
  bool isTutorial() const { return m_is_tutorial; }

 protected:
  BugLayer() = default;
  ~BugLayer() override = default;

 private:
  template <class T>
  friend T* engine::createAutoreleased();

  int m_level = 0;
  bool m_has_blink = false;
  bool m_is_tutorial = false;
};
