/*
 * Keeps the scene tree, passes life-cycle events down it and turns node geometry into transforms.
 * Adds go through the three-argument addChild and removals through detachChild, which pair retain
 * with release and enter or exit the child to match its parent. Life-cycle events visit a snapshot
 * of the children, so handlers may edit the list. Actions and timed callbacks are kept by the
 * Director's managers, with the node as the key, which is why the destructor and cleanup must both
 * clear them there.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

// One counter serves all parents and never repeats a value, so two siblings cannot tie in the
// draw-order sort.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }

// Runs f on a retained copy of the children, so that f may add or remove children.
template <class F>
void forEachChild(const std::vector<Node*>& children, F f) {
  std::vector<RefPtr<Node>> copy(children.begin(), children.end());
  for (const RefPtr<Node>& child : copy) f(child.get());
}

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
  Director* director = Director::getInstance();
  director->getActionManager()->removeAllActionsFromTarget(this);
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getEventDispatcher()->removeEventListenersForTarget(this);
  for (Node* child : m_children) {
    // A child that someone else has retained outlives this node, so its parent pointer is cleared
    // before the release.
    child->m_parent = nullptr;
    child->release();
  }
}

// A null child is passed on here and rejected by the three-argument overload. That overload is
// virtual, so a subclass overriding it sees these calls too.
void Node::addChild(Node* child) { addChild(child, child ? child->m_local_z : 0, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child || child == this || child->m_parent) return;  // a node has one parent
  child->retain();
  m_children.push_back(child);
  child->m_parent = this;
  child->m_local_z = localZOrder;
  child->m_tag = tag;
  child->m_order_of_arrival = nextArrival();
  // The links are complete by now, so onEnter can already use the parent. Under a parent that is
  // not running, the child waits for the parent's own onEnter.
  if (m_running) {
    child->onEnter();
    if (m_transition_finished) child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : m_children)
    if (child->m_tag == tag) return child;
  return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it != m_children.end()) detachChild(static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Takes the last child first and tests the list afresh each time, because exit handlers may change
// it.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = m_children[index];
  // The exit events and the cleanup run while the child is still linked, so handlers can reach its
  // parent.
  if (child->m_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // onExit may itself have removed the child; find it again before erasing.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  m_children.erase(it);
  child->m_parent = nullptr;
  // Gives up the reference taken in addChild. This comes last because it may delete the child.
  child->release();
}

// The new arrival number moves the child behind siblings of equal z, even if its z is unchanged: A
// and B with numbers 1 and 2 draw as A, B; after reorderChild(A, 0) A has 3 and they draw as B, A.
// m_children keeps its order, so tag lookup is unaffected.
void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->m_parent != this) return;
  child->m_local_z = localZOrder;
  child->m_order_of_arrival = nextArrival();
}

void Node::setLocalZOrder(int z) {
  if (m_parent)
    m_parent->reorderChild(this, z);
  else
    m_local_z = z;
}

std::vector<Node*> Node::getChildrenInDrawOrder() const {
  std::vector<Node*> ordered = m_children;
  std::sort(ordered.begin(), ordered.end(), [](const Node* l, const Node* r) {
    if (l->m_local_z != r->m_local_z) return l->m_local_z < r->m_local_z;
    return l->m_order_of_arrival < r->m_order_of_arrival;
  });
  return ordered;
}

// Scales and rotates about the anchor, then moves the anchor to origin. A 100 x 50 node with a
// centred anchor, scale 2 and position (200, 100) has anchor (50, 25), so tx = 200 - 2 * 50 = 100
// and ty = 100 - 2 * 25 = 50. With the anchor ignored, origin shifts by (50, 25) and the corner
// lands on the position when scale is 1 and rotation 0.
AffineTransform Node::getNodeToParentTransform() const {
  const Vec2 anchor = getAnchorPointInPoints();
  const Vec2 origin = m_ignore_anchor ? m_position + anchor : m_position;
  const float radians = -m_rotation * static_cast<float>(M_PI) / 180.0f;  // clockwise
  const float cs = std::cos(radians), sn = std::sin(radians);
  AffineTransform t;
  t.a = cs * m_scale_x;
  t.b = sn * m_scale_x;
  t.c = -sn * m_scale_y;
  t.d = cs * m_scale_y;
  t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor's transform is applied after those below it. Nothing is cached, so the cost
  // grows with the depth of the node.
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform().concat(t);
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, m_content_size.width, m_content_size.height));
}

void Node::onEnter() {
  // Set before the children are visited: a child added by a handler is not in the snapshot, but
  // addChild then finds this node running and enters it. Overrides must call this base method, or
  // the flag stays false and the children are not entered.
  m_running = true;
  forEachChild(m_children, [](Node* child) {
    if (!child->m_running) child->onEnter();
  });
}

void Node::onEnterTransitionDidFinish() {
  m_transition_finished = true;
  forEachChild(m_children, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
  forEachChild(m_children, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
  // Cleared first, so that a child added during the exit is not entered.
  m_running = false;
  m_transition_finished = false;
  forEachChild(m_children, [](Node* child) {
    if (child->m_running) child->onExit();
  });
}

// Independent of onExit: a child removed without cleanup leaves the tree with its actions and
// callbacks still registered.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  forEachChild(m_children, [](Node* child) { child->cleanup(); });
}

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  actions().addAction(action, this);
  return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::scheduleUpdate() { scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }
void Node::update(float) {}
void Node::scheduleSelector(SEL_SCHEDULE selector) { scheduler().schedule(this, selector); }
void Node::unscheduleSelector(SEL_SCHEDULE selector) { scheduler().unschedule(this, selector); }
bool Node::isSelectorScheduled(SEL_SCHEDULE selector) const { return scheduler().isScheduled(this, selector); }
void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  scheduler().schedule(this, std::move(callback), key);
}
void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

}  // namespace engine
