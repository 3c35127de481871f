#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Node;

// A per-frame member function: schedule(&PlayLayer::updateGame) stores it as this type.
using SEL_SCHEDULE = void (Node::*)(float);

// A node of the scene graph.
//
// Children: a parent retains each child; children are kept in the order they were added.
// Drawing and touch priority follow the local z order (lower first, ties in the order of
// addition); getChildByTag gives the earliest-added child with that tag.
//
// Geometry: positions are in the parent's space, in design points with y up. The anchor point
// (0.5, 0.5 by default) is the node's own point that sits at its position and about which it
// scales and rotates; scenes and layers ignore it for positioning (their position is their
// lower-left corner). Rotation is in degrees, clockwise.
//
// Life cycle: a node is running between onEnter and onExit, that is while it belongs to the
// running scene (or to either scene of a running transition). Only running nodes are updated,
// step their actions and receive input. cleanup() stops the node's actions and callbacks and
// those of its children; removing a child with cleanup (the default) does it. The flag
// isEnterTransitionFinished() turns on when the screen's entering transition has ended (at
// once for a scene entered without a transition and for a node added to such a screen).
class Node : public Ref {
 public:
  Node();
  ~Node() override;
  static Node* create();
  virtual bool init() { return true; }

  // --- tree ---
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return m_children; }
  size_t getChildrenCount() const { return m_children.size(); }
  Node* getParent() const { return m_parent; }
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return m_local_z; }
  // Children in drawing order (z order, then order of addition).
  std::vector<Node*> getChildrenInDrawOrder() const;

  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }
  void setUserData(void* data) { m_user_data = data; }
  void* getUserData() const { return m_user_data; }

  // --- geometry ---
  virtual void setPosition(const Vec2& position) { m_position = position; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return m_position; }
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  virtual void setAnchorPoint(const Vec2& anchor) { m_anchor = anchor; }
  const Vec2& getAnchorPoint() const { return m_anchor; }
  Vec2 getAnchorPointInPoints() const { return {m_anchor.x * m_content_size.width, m_anchor.y * m_content_size.height}; }
  void setIgnoreAnchorPointForPosition(bool ignore) { m_ignore_anchor = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return m_ignore_anchor; }
  void setScale(float scale) { m_scale_x = m_scale_y = scale; }
  void setScale(float scaleX, float scaleY) { m_scale_x = scaleX; m_scale_y = scaleY; }
  void setScaleX(float scale) { m_scale_x = scale; }
  void setScaleY(float scale) { m_scale_y = scale; }
  float getScale() const { return m_scale_x; }  // the x scale when the two differ
  float getScaleX() const { return m_scale_x; }
  float getScaleY() const { return m_scale_y; }
  void setRotation(float degrees) { m_rotation = degrees; }
  float getRotation() const { return m_rotation; }
  virtual void setContentSize(const Size& size) { m_content_size = size; }
  const Size& getContentSize() const { return m_content_size; }
  // The content rectangle in the parent's space (the box around it when rotated).
  Rect getBoundingBox() const;
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

  // --- appearance (no cascading to children) ---
  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }
  virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
  uint8_t getOpacity() const { return m_opacity; }
  virtual void setColor(const Color3B& color) { m_color = color; }
  const Color3B& getColor() const { return m_color; }

  // --- life cycle ---
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  virtual void cleanup();
  bool isRunning() const { return m_running; }
  bool isEnterTransitionFinished() const { return m_transition_finished; }

  // --- actions (see Action.h for timing) ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- per-frame callbacks (see Scheduler.h) ---
  void scheduleUpdate();  // calls update(dt) every frame
  void unscheduleUpdate();
  virtual void update(float dt);
  template <class T>
  void schedule(void (T::*method)(float)) {
    scheduleSelector(static_cast<SEL_SCHEDULE>(method));
  }
  template <class T>
  void unschedule(void (T::*method)(float)) {
    unscheduleSelector(static_cast<SEL_SCHEDULE>(method));
  }
  template <class T>
  bool isScheduled(void (T::*method)(float)) const {
    return isSelectorScheduled(static_cast<SEL_SCHEDULE>(method));
  }
  void schedule(std::function<void(float)> callback, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();

 private:
  void scheduleSelector(SEL_SCHEDULE selector);
  void unscheduleSelector(SEL_SCHEDULE selector);
  bool isSelectorScheduled(SEL_SCHEDULE selector) const;
  void detachChild(size_t index, bool cleanup);

  Node* m_parent = nullptr;
  std::vector<Node*> m_children;
  uint64_t m_order_of_arrival = 0;
  int m_local_z = 0;
  int m_tag = -1;
  std::string m_name;
  void* m_user_data = nullptr;

  Vec2 m_position;
  Vec2 m_anchor{0.5f, 0.5f};
  bool m_ignore_anchor = false;
  float m_scale_x = 1.0f;
  float m_scale_y = 1.0f;
  float m_rotation = 0.0f;
  Size m_content_size;

  bool m_visible = true;
  uint8_t m_opacity = 255;
  Color3B m_color{255, 255, 255};

  bool m_running = false;
  bool m_transition_finished = false;
};

// The tag of a node made without one.
constexpr int kInvalidTag = -1;

}  // namespace engine
