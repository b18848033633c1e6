// Update cost of one frame for a scene full of animated nodes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// Measures what a frame costs when many nodes run endless actions, once for the update alone and
// once with software drawing added. Both benchmarks get their scene from this function, which
// resets the shared director, makes the new scene the running one and picks one of four looping
// actions for each node by its index. From then on the director's tick drives the actions. A
// caller passes its own factory to fill the scene with sprites instead of plain nodes.
std::shared_ptr<Scene> buildScene(
    int nodeCount,
    const std::function<std::shared_ptr<Node>()>& make = [] { return Node::create(); }) {
  director().reset();
  auto scene = Scene::create("Bench");
  director().runWithScene(scene);
  for (int i = 0; i < nodeCount; ++i) {
    auto n = make();
    // Lays the nodes out in rows of 20: node 47 lands in column 7 of row 2, at (252, 100).
    n->setPosition(static_cast<float>(i % 20) * 36, static_cast<float>(i / 20) * 50);
    n->setContentSize({32, 32});
    scene->addChild(n, i % 5);
    // A mix like the game's: breathing buttons, nudging arrows, eased moves, fades.
    switch (i % 4) {
      case 0:
        n->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(1, 0.96f), ScaleTo::create(1, 1.0f))));
        break;
      case 1:
        // The two moves cancel out, so the node is back at its start every 0.8 seconds and never
        // drifts away.
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.4f, {0, 30}), MoveBy::create(0.4f, {0, -30}))));
        break;
      case 2:
        n->runAction(RepeatForever::create(Sequence::create(
            EaseIn::create(MoveBy::create(0.14f, {0, -50}), 1.08f),
            EaseOut::create(MoveBy::create(0.14f, {0, 50}), 1.08f), CallFunc::create([] {}))));
        break;
      default:
        // Both branches last 0.4 seconds, so neither idles while waiting for the other.
        n->runAction(RepeatForever::create(
            Spawn::create(Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.2f)),
                          Sequence::create(RotateBy::create(0.3f, 90), DelayTime::create(0.1f)))));
        break;
    }
  }
  return scene;
}

void BM_UpdateFrame(benchmark::State& state) {
  auto scene = buildScene(static_cast<int>(state.range(0)));
  // A fixed step advances the actions equally in every iteration, however long the last one took.
  for (auto _ : state) director().tick(Director::kFrameInterval);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  director().reset();
}
BENCHMARK(BM_UpdateFrame)->Arg(500);

// A whole headless frame (update and software drawing into the 720x1280 surface) for
// sprites with the same running actions. Reports the medians over the run's frames of the
// update, of the drawing and of the two together.
void BM_RenderFrame(benchmark::State& state) {
  GameRunOptions options = GameRunOptions::headless(720, 1280);
  options.fitScreen = true;
  GameRun run{options};
  SdlRenderer* renderer = run.renderer.get();
  auto picture = run.textures->addPixels("bubble", makeSolidImage(32, 32, {200, 120, 40, 230}));
  auto scene = buildScene(static_cast<int>(state.range(0)),
                          [&] { return Sprite::createWithTexture(picture); });
  using Ms = std::chrono::duration<double, std::milli>;
  std::vector<double> updates, draws, frames;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    director().tick(Director::kFrameInterval);
    // This one reading ends the update and starts the drawing, so the two parts add up to the
    // whole frame.
    auto updated = std::chrono::steady_clock::now();
    director().render(*renderer);
    auto drawn = std::chrono::steady_clock::now();
    updates.push_back(Ms(updated - start).count());
    draws.push_back(Ms(drawn - updated).count());
    frames.push_back(Ms(drawn - start).count());
  }
  // Reorders the vector it is given. An even count yields the upper middle value: of four times,
  // the third smallest.
  auto median = [](std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  state.counters["median_update_ms"] = median(updates);
  state.counters["median_render_ms"] = median(draws);
  state.counters["median_frame_ms"] = median(frames);
  state.counters["quads"] = static_cast<double>(renderer->drawCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Must come before the return, while the run that owns the renderer still exists.
  director().reset();
}
BENCHMARK(BM_RenderFrame)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
