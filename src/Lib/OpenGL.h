#pragma once

namespace engine {
class Node;
}

// Shading helpers. Every sprite of the game draws with the renderer's one textured
// shading and nothing gives a node another, so giving a node back the standard shading
// (what the board asks for each bubble at every shot) leaves it as it is.
class OpenGL final {
 public:
  static void cancelDark(engine::Node&) {}
};
