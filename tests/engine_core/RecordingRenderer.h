/*
 * Lets tests inspect drawing without a graphics device. The renderer discards what it is asked to
 * draw and keeps only the number of frames begun and the last clear colour. Details come from the
 * probe nodes, which append an entry to a log owned by the test on each draw, so the log's order
 * is the drawing order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace coretest {

// Counts frames; drawing is recorded by the nodes below.
class RecordingRenderer final : public engine::Renderer {
 public:
  std::shared_ptr<engine::Texture> createTexture(const engine::PixelImage&) override {
    return nullptr;
  }
  void drawTexture(const engine::Texture&, const engine::Rect&, engine::Size, const engine::Affine&,
                   engine::Color4B, engine::BlendMode, bool, bool) override {}
  void fillRect(const engine::Rect&, const engine::Affine&, engine::Color4B,
                engine::BlendMode) override {}
  void beginStencil(float) override {}
  void beginClipped(bool) override {}
  void endClip() override {}
  void beginFrame(engine::Color4B clear) override {
    ++frames;
    lastClear = clear;
  }
  void endFrame() override {}
  engine::PixelImage readPixels() override { return {}; }

  int frames = 0;
  engine::Color4B lastClear;
};

struct Drawn {
  std::string name;
  float opacity;
  engine::Color3B tint;
  engine::Vec2 origin;  // world position of the local origin
};

// A node that notes what it was drawn with.
class ProbeNode final : public engine::Node {
 public:
  static std::shared_ptr<ProbeNode> create(const std::string& name, std::vector<Drawn>* log) {
    auto n = std::make_shared<ProbeNode>();
    n->setName(name);
    n->log_ = log;
    return n;
  }
  void draw(engine::Renderer&, const engine::Affine& toWorld, float opacity,
            engine::Color3B tint) override {
    // Transforming (0, 0) leaves just the translation, so scale and rotation do not show in the
    // entry.
    log_->push_back({getName(), opacity, tint, toWorld.apply({0, 0})});
  }

 private:
  // Not owned: the vector must outlive the node's last draw, which uses the pointer unchecked.
  std::vector<Drawn>* log_ = nullptr;
};

}  // namespace coretest
