#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Action;

// A node of the scene graph. Owned through std::shared_ptr (make them with create());
// a parent owns its children, the parent link is a plain pointer.
//
// Children are drawn and hit-tested by local z-order, then by order of arrival.
// Position is where the anchor point sits in the parent; rotation is in degrees,
// clockwise; a negative scale mirrors. Opacity and colour cascade to the children.
//
// Timers and actions of a node run only while it is in a running tree and not paused;
// those started on a detached node wait for it to enter. They hold the node weakly and
// never run after it is gone.
class Node : public std::enable_shared_from_this<Node> {
 public:
  static std::shared_ptr<Node> create();
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- tree ---
  void addChild(std::shared_ptr<Node> child);
  void addChild(std::shared_ptr<Node> child, int localZOrder);
  void addChild(std::shared_ptr<Node> child, int localZOrder, int tag);
  void addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name);
  // `cleanup` also stops the removed subtree's actions and timers (re-parented nodes that
  // must keep them pass false). A running subtree gets onExit first.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getParent() const { return parent_; }
  // In drawing order (z, then arrival). Copy it before changing the tree while iterating.
  const std::vector<std::shared_ptr<Node>>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  std::shared_ptr<Node> getChildByTag(int tag) const;
  std::shared_ptr<Node> getChildByName(const std::string& name) const;
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  // The root of the tree this node is in (itself when detached).
  Node* getRoot();

  // --- properties ---
  static constexpr int kInvalidTag = -1;
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  void setPosition(Vec2 position);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
  void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  // (0,0) lower-left .. (1,1) upper-right of the content.
  void setAnchorPoint(Vec2 anchor);
  Vec2 getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(Size size);
  Size getContentSize() const { return contentSize_; }
  void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float sx);
  void setScaleY(float sy);
  float getScale() const { return scaleX_; }  // the x scale, as engines report it
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degreesClockwise);
  float getRotation() const { return rotation_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(Color3B color) { color_ = color; }
  Color3B getColor() const { return color_; }
  // Opacity and colour as drawn: own values times the ancestors' (computed on demand).
  float getDisplayedOpacity() const;  // 0..1
  Color3B getDisplayedColor() const;

  // --- geometry ---
  // Local (content) coordinates to the parent's.
  Affine nodeToParentTransform() const;
  Affine parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
  // Local coordinates to world (design surface) coordinates, through every ancestor.
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 localPoint) const;
  // The same, relative to the anchor point instead of the lower-left corner.
  Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
  Vec2 convertToWorldSpaceAR(Vec2 localPoint) const;
  // The content rectangle in the parent's coordinates (axis-aligned hull).
  Rect getBoundingBox() const;
  // Whether a world point falls on the content rectangle.
  bool containsWorldPoint(Vec2 worldPoint) const;

  // --- lifecycle ---
  // onEnter: the node joins a running tree (it and its children are running when the
  // subclass code after Node::onEnter() and the enter hook run). onExit: it leaves.
  // Overrides must call the base.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  void setOnEnterCallback(std::function<void()> hook) { onEnterHook_ = std::move(hook); }
  void setOnExitCallback(std::function<void()> hook) { onExitHook_ = std::move(hook); }
  // Stops the actions and timers of this node and its descendants.
  virtual void cleanup();

  // --- drawing ---
  // Handles visibility, z-order, transforms and the cascade, then draw() for this node.
  // `parentOpacity` is 0..1; `parentTint` multiplies this node's colour.
  virtual void visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
                     Color3B parentTint);
  // Leaf drawing in local coordinates (0,0)..contentSize; nothing for a plain node.
  virtual void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint);

  // --- timers (on the director's scheduler) ---
  using TimerCallback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = 0xffffffffu;
  // Runs every `interval` seconds (0: every frame). A timer of the same key replaces the
  // old one. `repeat` counts runs after the first. The id also cancels it on the scheduler
  // (0 when the node is not owned by a shared pointer and nothing was scheduled).
  uint64_t schedule(TimerCallback callback, float interval, const std::string& key);
  uint64_t schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key);
  uint64_t scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame; lower priorities first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Pauses this node's timers, update and actions, and its listeners (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // --- actions (on the director's action manager) ---
  std::shared_ptr<Action> runAction(std::shared_ptr<Action> action);
  void stopAllActions();
  void stopAction(const std::shared_ptr<Action>& action);
  void stopActionByTag(int tag);
  std::shared_ptr<Action> getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // "Scene:WorldScene/map/#12": names (or tags) from the root, for error reports.
  std::string describePath() const;

  // --- state other modules keep on this node ---
  // One object of each type T, value-initialised on first use and destroyed with the node,
  // so a module's per-node bookkeeping lives on the node instead of in a table keyed by
  // node address (which a later node at the same address would inherit).
  template <class T>
  T& attached() {
    if (T* found = findAttached<T>()) return *found;
    auto object = std::make_shared<T>();
    T& made = *object;
    attached_.emplace_back(std::type_index(typeid(T)), std::move(object));
    return made;
  }
  // The object of type T kept on this node, or null when none was made yet.
  template <class T>
  T* findAttached() const {
    for (const auto& [type, object] : attached_) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(object.get());
    }
    return nullptr;
  }

 protected:
  // For visit() overrides: the transform and cascade this node draws with.
  Affine toWorldFrom(const Affine& parentToWorld) const {
    return parentToWorld * nodeToParentTransform();
  }
  float cascadeOpacity(float parentOpacity) const { return parentOpacity * opacity_ / 255.0f; }
  Color3B cascadeColor(Color3B parentTint) const;
  // Children with z < 0, then draw(), then the other children.
  void visitChildrenAndSelf(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint);
  void sortChildren() const;
  // Whether timers and actions of this node should run now.
  bool activeForUpdates() const { return running_ && !paused_; }

 private:
  void insertChild(std::shared_ptr<Node> child, int z);
  void detachChild(size_t index, bool cleanup);
  void applyPauseState();
  void enterChild(Node& child);
  void exitChild(Node& child);

  Node* parent_ = nullptr;
  mutable std::vector<std::shared_ptr<Node>> children_;
  mutable bool childrenDirty_ = false;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;
  uint64_t nextArrival_ = 0;  // for this node's children

  int tag_ = kInvalidTag;
  std::string name_;
  bool visible_ = true;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  uint8_t opacity_ = 255;
  Color3B color_;

  bool running_ = false;
  bool paused_ = false;
  bool hasTimers_ = false;  // spares the scheduler a search for nodes that never had one
  std::function<void()> onEnterHook_;
  std::function<void()> onExitHook_;
  // Few entries (one per module that keeps state here): a linear search beats a map.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> attached_;
};

}  // namespace engine
