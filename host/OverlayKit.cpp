/*
 * Builds the pieces an overlay is put together from: a full-screen cover, a panel, a ribbon,
 * buttons and labels. The panel, ribbon and buttons use a picture from the sprite frame cache when
 * it is there and plain colour blocks of a fixed size when it is not, so an overlay can be drawn
 * without the game's art. The functions keep no state; each call returns a new node for the caller
 * to place.
 */
#include "host/OverlayKit.h"

#include "engine/core/Director.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"

namespace host::overlaykit {
namespace {

// These sizes serve the colour-block versions only; a piece made from a picture takes its size
// from the picture.
constexpr engine::Size kPanelSize{560, 420};
constexpr engine::Size kRibbonSize{420, 104};
constexpr engine::Size kButtonSize{240, 92};
constexpr float kRim = 8;

// `fill` is used only when the `frame` picture is missing, `outline` in both cases.
struct Tone {
  const char* frame;
  const char* pressed;
  engine::Color4B fill;     // the colour block standing in for the picture
  engine::Color4B outline;  // the title's rim, the button's own darkest shade
};

Tone toneOf(ButtonTone tone) {
  switch (tone) {
    case ButtonTone::Green:
      return {
          "btn_green_m.png", "btn_green_m_pressed.png", {110, 214, 74, 255}, {27, 110, 44, 255}};
    case ButtonTone::Blue:
      return {"btn_blue_m.png", "btn_blue_m_pressed.png", {72, 168, 245, 255}, {20, 78, 150, 255}};
    case ButtonTone::Orange:
      return {
          "btn_orange_m.png", "btn_orange_m_pressed.png", {255, 154, 46, 255}, {150, 70, 10, 255}};
  }
  // Reached only by a value outside the enum. The recursion ends at once, since Green returns from
  // the switch.
  return toneOf(ButtonTone::Green);
}

engine::Color4B opaque(engine::Color4B c) {
  return {c.r, c.g, c.b, 255};
}

}  // namespace

// Also false when the director has no frame cache, which sends the callers to their colour blocks.
bool hasFrame(const std::string& name) {
  const engine::SpriteFrameCache* frames = engine::director().spriteFrameCache();
  return frames && frames->hasSpriteFrame(name);
}

std::shared_ptr<engine::ColorLayer> screenCover(engine::Color4B color) {
  const engine::Director& d = engine::director();
  // A little past every edge, so no rounding leaves a line of the scene showing.
  const engine::Size size = d.getVisibleSize();
  // Two units extra on each side: a visible area of 960 by 640 at (0, 0) gets a cover of 964 by
  // 644 at (-2, -2).
  auto cover = engine::ColorLayer::create(color, size.width + 4, size.height + 4);
  cover->setPosition(d.getVisibleOrigin() - engine::Vec2{2, 2});
  return cover;
}

engine::Vec2 screenCentre() {
  const engine::Director& d = engine::director();
  const engine::Size size = d.getVisibleSize();
  // The origin has to be added because the visible area need not start at zero: 640 by 960 at (0,
  // 60) has its centre at (320, 540).
  return d.getVisibleOrigin() + engine::Vec2{size.width / 2, size.height / 2};
}

std::shared_ptr<engine::Node> smallPanel() {
  if (hasFrame("panel_s.png")) {
    auto panel = engine::Sprite::createWithSpriteFrameName("panel_s.png");
    panel->setAnchorPoint({0.5f, 0.5f});
    return panel;
  }
  auto panel = engine::Node::create();
  panel->setContentSize(kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  // The negative orders keep both blocks beneath content added later at the default order, with
  // the violet block under the cream sheet.
  panel->addChild(engine::ColorLayer::create(kViolet, kPanelSize.width, kPanelSize.height), -2);
  auto sheet =
      engine::ColorLayer::create(kCream, kPanelSize.width - 2 * kRim, kPanelSize.height - 2 * kRim);
  // The sheet is 544 by 404 and starts at (8, 8), which leaves a violet rim of 8 on all four
  // sides.
  sheet->setPosition(kRim, kRim);
  panel->addChild(sheet, -1);
  return panel;
}

std::shared_ptr<engine::Node> ribbon(const std::string& caption, const OverlayFonts& fonts) {
  std::shared_ptr<engine::Node> band;
  if (hasFrame("title_ribbon_s.png")) {
    band = engine::Sprite::createWithSpriteFrameName("title_ribbon_s.png");
  } else {
    band = engine::Node::create();
    band->setContentSize(kRibbonSize);
    auto fill =
        engine::ColorLayer::create({72, 168, 245, 255}, kRibbonSize.width, kRibbonSize.height - 24);
    // The block is 80 high and starts at 12, leaving 12 free above and below it inside the 104 of
    // the ribbon.
    fill->setPosition(0, 12);
    band->addChild(fill, -1);
  }
  band->setAnchorPoint({0.5f, 0.5f});
  // The small ribbon is ocean blue: its caption takes that blue's darkest shade as a rim.
  auto text = outlinedLabel(caption, fonts.title, 40, {255, 255, 255, 255}, {12, 42, 110, 255}, 3);
  // Read from the finished band, so the caption is centred on the picture or the block alike; on
  // the 420 by 104 block it goes to (210, 58).
  const engine::Size size = band->getContentSize();
  // The ribbon's band sits a little above its middle: the tails hang below it.
  text->setPosition(size.width / 2, size.height / 2 + 6);
  band->addChild(text, 1);
  return band;
}

std::shared_ptr<engine::Button> button(ButtonTone tone, const std::string& title,
                                       const OverlayFonts& fonts) {
  const Tone t = toneOf(tone);
  std::shared_ptr<engine::Button> b;
  if (hasFrame(t.frame)) {
    // A missing pressed picture does not rule out the normal one: the button is then created with
    // an empty name for that state.
    b = engine::Button::create(t.frame, hasFrame(t.pressed) ? t.pressed : "", "", true);
  } else {
    b = engine::Button::create("");
    // There is no picture to give the button a size, so it is set here to match the block laid
    // under the title.
    b->setContentSize(kButtonSize);
    b->addChild(engine::ColorLayer::create(opaque(t.fill), kButtonSize.width, kButtonSize.height),
                -2);
  }
  b->setTitleFontName(fonts.title);
  b->setTitleFontSize(40);
  b->setTitleText(title);
  b->getTitleLabel()->enableOutline(t.outline, 3);
  return b;
}

std::shared_ptr<engine::Label> label(const std::string& text, const std::string& font, float size,
                                     engine::Color4B color) {
  auto l = engine::Label::createWithTTF(text, font, size, {}, engine::TextHAlign::Center,
                                        engine::TextVAlign::Center);
  // With the anchor in the middle, setPosition places the centre of the text, which ribbon()
  // relies on.
  l->setAnchorPoint({0.5f, 0.5f});
  l->setTextColor(color);
  return l;
}

std::shared_ptr<engine::Label> outlinedLabel(const std::string& text, const std::string& font,
                                             float size, engine::Color4B color,
                                             engine::Color4B outline, int outlineWidth) {
  auto l = label(text, font, size, color);
  l->enableOutline(outline, outlineWidth);
  return l;
}

}  // namespace host::overlaykit
