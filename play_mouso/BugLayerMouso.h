#pragma once

#include "engine/Layer.h"

// The delusion candle farm. This is its least form: the entry points the play layer calls and
// the close that hands control back; the farm itself is built over the shared farm piece.
class BugLayerMouso : public engine::Layer {
 public:
  // An autoreleased farm, or null when its initialisation fails.
  static BugLayerMouso* create();

  bool init() override;
  // Called once, right after create and before the farm is added to the host layer.
  void BugLayerEnter(int level, bool hasBlink, bool isTutorial);
  // Leaves the farm: hands control back to the live play layer, which removes the farm.
  void close();

  int getLevel() const { return m_doll_level; }

 protected:
  BugLayerMouso() = default;
  ~BugLayerMouso() override = default;

 private:
  template <class T>
  friend T* engine::createAutoreleased();

  int m_doll_level = 0;
};
