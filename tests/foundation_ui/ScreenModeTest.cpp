/*
 * Checks how the two screen modes fit the 720 x 1280 design surface to frames of other shapes. The
 * parameterised test switches to no-border, to fixed height and back again, comparing the shared
 * geometry globals after each switch. That order matters, because the last part looks for values
 * the fixed-height mode left behind. A separate test covers turning a node's origin into a world
 * point.
 */
#include "Common/run/Globals.h"
#include "Common/scenes/ScreenMode.h"
#include "UiFixture.h"
#include "engine/core/Node.h"

namespace fui {
namespace {

void expectNear(engine::Size got, engine::Size want) {
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}
void expectNear(engine::Vec2 got, engine::Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
}

// No-border scales by the larger of width / 720 and height / 1280, fixed height by height / 1280.
// For 1536 x 2048 these are 2.133 and 1.6: no-border shows 720 x 960 from y = (1280 - 960) / 2 =
// 160, and fixed height shows 960 x 1280 with offset (960 - 720) / 2 = 120.
struct ScreenCase {
  float width, height;
  engine::Size noBorderVisible;
  engine::Vec2 noBorderOrigin;
  engine::Size fixedVisible;
  float offsetX;
};

class ScreenModeTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenModeTest, BothModesSetTheGeometryGlobals) {
  const ScreenCase& c = GetParam();
  gDirector->setFrameSize(c.width, c.height);

  SwitchToNoBorderMode();
  expectNear(gVisibleSize, c.noBorderVisible);
  expectNear(gDirector->getVisibleOrigin(), c.noBorderOrigin);
  gVisibleOrigin = gDirector->getVisibleOrigin();
  auto bottomWidget = engine::Node::create();
  bottomWidget->setPosition(10, 20);
  AdaptNoBorderBottomPos(*bottomWidget);
  expectNear(bottomWidget->getPosition(), {10, 20 + c.noBorderOrigin.y});

  SwitchToFixedHeightMode();
  expectNear(gVisibleSize, c.fixedVisible);
  EXPECT_NEAR(gVisibleOffsetX, c.offsetX, 0.01f);
  EXPECT_EQ(gUpDlgPos, (engine::Vec2{360, 1920}));
  expectNear(gLeftDlgPos, {-360, c.fixedVisible.height / 2});
  EXPECT_EQ(gGameRectSize, (engine::Size{720, 1280}));
  auto levelLayer = engine::Node::create();
  AdaptFixHeightScreen(*levelLayer);
  EXPECT_NEAR(levelLayer->getPositionX(), c.offsetX, 0.01f);

  // Back on a no-border screen the level's globals keep their values.
  SwitchToNoBorderMode();
  expectNear(gVisibleSize, c.noBorderVisible);
  EXPECT_NEAR(gVisibleOffsetX, c.offsetX, 0.01f);
  EXPECT_EQ(gDirector->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenModeTest,
    ::testing::Values(
        // 4:3 tablet: the no-border mode cuts the top and bottom, the level widens.
        ScreenCase{1536, 2048, {720, 960}, {0, 160}, {960, 1280}, 120},
        // 9:16 phone: both modes show the design surface as it is.
        ScreenCase{1080, 1920, {720, 1280}, {0, 0}, {720, 1280}, 0},
        // A tall phone: the no-border mode cuts the sides, the level narrows.
        ScreenCase{1080, 2400, {576, 1280}, {72, 0}, {576, 1280}, -72}));

TEST_F(UiTest, ChangePointToWorldPointIsTheNodesOriginInTheWorld) {
  auto parent = engine::Node::create();
  parent->setPosition(100, 200);
  parent->setScale(2);
  auto child = engine::Node::create();
  child->setPosition(10, 5);
  parent->addChild(child);
  // The parent's scale applies to the child's position: 100 + 2 * 10 = 120 and 200 + 2 * 5 = 210.
  EXPECT_EQ(changePointToWorldPoint(*child), (engine::Vec2{120, 210}));
}

}  // namespace
}  // namespace fui
