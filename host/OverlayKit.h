#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Button;
class ColorLayer;
class Label;
class Node;
}  // namespace engine

namespace host {

// The two TrueType files the host's overlays write with: the rounded title face for
// captions and buttons, the body face for running text.
struct OverlayFonts {
  std::string title;
  std::string body;
};

// Pieces the host's overlays are built from: the kit pictures of the game's atlas when the
// director's sprite-frame cache holds them, plain colour blocks of the same size and tone
// otherwise, so an overlay works before (or without) any atlas.
namespace overlaykit {

// Above anything a scene puts on screen.
constexpr int kOverlayZ = 1'000'000;

// The tones of the kit.
constexpr engine::Color4B kNight{78, 62, 102, 255};    // body text on the cream sheet
constexpr engine::Color4B kCream{255, 241, 207, 255};  // panel sheet
constexpr engine::Color4B kViolet{138, 123, 245, 255};
constexpr engine::Color4B kGold{255, 200, 58, 255};

enum class ButtonTone { Green, Blue, Orange };

// The sprite-frame cache holds a frame of this name.
bool hasFrame(const std::string& name);

// A block covering the visible part of the screen (whatever the resolution policy cuts),
// placed in the coordinates of a full-screen parent.
std::shared_ptr<engine::ColorLayer> screenCover(engine::Color4B color);
// The middle of the visible part of the screen.
engine::Vec2 screenCentre();

// "panel_s" (560 x 420), or a cream sheet in a violet rim of that size. Anchored at its
// middle.
std::shared_ptr<engine::Node> smallPanel();
// "title_ribbon_s" (420 x 104) with `caption` on it, or a violet band of that size.
std::shared_ptr<engine::Node> ribbon(const std::string& caption, const OverlayFonts& fonts);
// A middle-sized push button (240 x 92) of that tone with a title.
std::shared_ptr<engine::Button> button(ButtonTone tone, const std::string& title,
                                       const OverlayFonts& fonts);

std::shared_ptr<engine::Label> label(const std::string& text, const std::string& font, float size,
                                     engine::Color4B color);
// The same with a rim of `outlineWidth` in `outline`.
std::shared_ptr<engine::Label> outlinedLabel(const std::string& text, const std::string& font,
                                             float size, engine::Color4B color,
                                             engine::Color4B outline, int outlineWidth);

}  // namespace overlaykit
}  // namespace host
