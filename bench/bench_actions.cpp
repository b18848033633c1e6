// Update cost of one frame for a scene full of animated nodes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/actions/Actions.h"

using namespace engine;

namespace {

std::shared_ptr<Scene> buildScene(int nodeCount) {
  director().reset();
  auto scene = Scene::create("Bench");
  director().runWithScene(scene);
  for (int i = 0; i < nodeCount; ++i) {
    auto n = Node::create();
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
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.4f, {0, 30}), MoveBy::create(0.4f, {0, -30}))));
        break;
      case 2:
        n->runAction(RepeatForever::create(Sequence::create(
            EaseIn::create(MoveBy::create(0.14f, {0, -50}), 1.08f),
            EaseOut::create(MoveBy::create(0.14f, {0, 50}), 1.08f), CallFunc::create([] {}))));
        break;
      default:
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
  for (auto _ : state) director().tick(Director::kFrameInterval);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  director().reset();
}
BENCHMARK(BM_UpdateFrame)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
