#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/EventListenerTouch.h"
#include "engine/core/Node.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/TouchEventType.h"

namespace engine {

class TouchInterceptor;

// A push button: a normal, pressed and disabled picture (files or sprite frames) and an
// optional title. While held it shows the pressed picture (without one, the normal picture
// grown by a tenth); disabled, the disabled picture (without one, the normal one greyed).
// It swallows the touches it takes; a disabled or hidden button takes none.
//
// Every phase goes to one callback. Ended fires only when the touch ends on the button;
// a touch that ends elsewhere, or that a scroll view takes over for a drag, gives Canceled.
class Button : public Node {
 public:
  using TouchCallback = std::function<void(Button& sender, TouchEventType phase)>;

  static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                        const std::string& disabled = "",
                                        bool fromSpriteFrames = false);
  Button();
  ~Button() override;

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled, bool fromSpriteFrames = false);

  void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setSwallowTouches(bool swallow);
  bool isHighlighted() const { return highlighted_; }
  // Ends the touch in progress as Canceled (the scroll view's takeover).
  void cancelTouch();

  // The title: a label centred on the button, made on first use.
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& fontFile);
  void setTitleFontSize(float size);
  void setTitleColor(Color3B color);
  const std::shared_ptr<Label>& getTitleLabel();

  bool hitTest(Vec2 worldPoint) const;

  void setContentSize(Size size) override;
  void onEnter() override;
  void onExit() override;

 private:
  std::shared_ptr<SpriteFrame> loadFrame(const std::string& name, bool fromSpriteFrame) const;
  void refreshLook();
  void layoutChildren();
  TouchInterceptor* interceptor() const;
  void report(TouchEventType phase);
  bool onBegan(const Touch& touch);
  void onMoved(const Touch& touch);
  void onEnded(const Touch& touch, bool cancelled);

  std::shared_ptr<SpriteFrame> normal_, pressed_, disabled_;
  std::shared_ptr<Sprite> picture_;
  std::shared_ptr<Label> title_;
  std::string titleFont_;
  float titleSize_ = 24;
  std::shared_ptr<EventListenerTouch> listener_;
  TouchCallback callback_;
  bool enabled_ = true;
  bool swallow_ = true;
  bool tracking_ = false;    // this touch is still ours
  bool forwarding_ = false;  // this touch reaches the interceptor
  bool highlighted_ = false;
};

}  // namespace engine
