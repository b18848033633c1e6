/*
 * Turns a tree of layout descriptions into nodes. buildLayoutNode lets make create the right node
 * type with its own settings, then applies the properties shared by all types, and last builds the
 * children by calling itself. The font resolver is passed down the tree unchanged and is used just
 * for labels and for buttons with a title.
 */
#include "engine/layout/LayoutBuilder.h"

#include "engine/layout/Panel.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

using Type = LayoutNodeDesc::Type;

// An empty resolver means the default rule. An empty answer also falls back to the default font,
// so the path handed on is not empty.
std::string fontFile(const LayoutNodeDesc& d, const FontResolver& fonts) {
  std::string file = fonts ? fonts(d.font) : defaultLayoutFont(d.font);
  return file.empty() ? kDefaultLayoutFont : file;
}

std::shared_ptr<Node> make(const LayoutNodeDesc& d, const FontResolver& fonts) {
  switch (d.type) {
    case Type::Node: {
      auto n = Node::create();
      if (d.size) n->setContentSize(*d.size);
      return n;
    }
    case Type::Sprite: {
      std::shared_ptr<Sprite> s;
      // The empty name is tested first, so fromFrame matters only when there is a name to look up
      // as a frame or a file.
      if (d.picture.empty())
        s = Sprite::create();
      else if (d.fromFrame)
        s = Sprite::createWithSpriteFrameName(d.picture);
      else
        s = Sprite::create(d.picture);
      s->setFlippedX(d.flipX);
      s->setFlippedY(d.flipY);
      if (d.additive) s->setBlendMode(BlendMode::Additive);
      // Without a size in the layout, the sprite keeps the one it was created with.
      if (d.size) s->setContentSize(*d.size);
      return s;
    }
    case Type::Text: {
      auto l = Label::createWithTTF(d.text, fontFile(d, fonts), d.fontSize, d.size.value_or(Size{}),
                                    d.hAlign, d.vAlign);
      l->setTextColor(d.textColor);
      if (d.outlineWidth > 0) l->enableOutline(d.outlineColor, d.outlineWidth);
      return l;
    }
    case Type::Button: {
      auto b = Button::create(d.normal, d.pressed, d.disabled, d.fromFrame);
      // Without a text, the title settings are skipped and no font is resolved.
      if (!d.text.empty()) {
        b->setTitleFontName(fontFile(d, fonts));
        b->setTitleFontSize(d.fontSize);
        // Only red, green and blue are handed on to the title.
        b->setTitleColor({d.textColor.r, d.textColor.g, d.textColor.b});
        b->setTitleText(d.text);
      }
      b->setEnabled(d.enabled);
      if (d.size) b->setContentSize(*d.size);
      return b;
    }
    case Type::LoadingBar: {
      auto bar = LoadingBar::create(d.picture, d.percent, d.fromFrame);
      bar->setDirection(d.fromRight ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
      if (d.size) bar->setContentSize(*d.size);
      return bar;
    }
    case Type::Panel: {
      auto p = Panel::create(d.background, d.clipping);
      if (d.size) p->setContentSize(*d.size);
      return p;
    }
    case Type::ScrollView: {
      using Dir = ScrollView::Direction;
      // Whatever is neither Horizontal nor Both becomes Vertical.
      const Dir dir = d.direction == LayoutNodeDesc::Scroll::Horizontal ? Dir::Horizontal
                      : d.direction == LayoutNodeDesc::Scroll::Both     ? Dir::Both
                                                                        : Dir::Vertical;
      auto v = ScrollView::create(d.size.value_or(Size{}), dir);
      if (d.innerSize) v->setInnerContainerSize(*d.innerSize);
      v->setBounceEnabled(d.bounce);
      v->setInertiaScrollEnabled(d.inertia);
      return v;
    }
    case Type::LabelAtlas:
      return LabelAtlas::create(d.text, d.charMap, d.itemWidth, d.itemHeight, d.startChar);
  }
  // Reached only if type holds a value that no case handles; a plain node then spares the caller a
  // null pointer.
  return Node::create();
}

}  // namespace

std::shared_ptr<Node> buildLayoutNode(const LayoutNodeDesc& d, const FontResolver& fonts) {
  std::shared_ptr<Node> n = make(d, fonts);
  n->setName(d.name);
  n->setTag(d.tag);
  if (d.anchor) n->setAnchorPoint(*d.anchor);
  n->setPosition(d.position);
  n->setScale(d.scale.x, d.scale.y);
  n->setRotation(d.rotation);
  // The cast does not clamp, so opacity must already lie within 0 to 255.
  n->setOpacity(static_cast<uint8_t>(d.opacity));
  n->setVisible(d.visible);
  n->setColor(d.color);
  Node* parent = n.get();
  // Children of a scroll view go into its inner container, whose size innerSize sets; other nodes
  // take their children directly.
  if (auto* view = dynamic_cast<ScrollView*>(n.get())) parent = view->getInnerContainer().get();
  // Each child is complete with its own subtree before it is added, and c.z goes to addChild
  // beside it. The recursion runs as deep as the layout is nested.
  for (const LayoutNodeDesc& c : d.children) parent->addChild(buildLayoutNode(c, fonts), c.z);
  return n;
}

}  // namespace engine
