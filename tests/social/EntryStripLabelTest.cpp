// The ranking strip under the level entry dialog: its button reads Invite Friends once the
// player's Facebook id is known (also when the session was there from the start) and
// Connect otherwise, at each opening.
#include "Common/run/Globals.h"
#include "Common/ui/GameLayout.h"
#include "WorldScene/Dialogs/EnterDlg.h"
#include "engine/nodes/Label.h"
#include "map_dialogs/MapDialogFixture.h"

namespace social_test {
namespace {

class EntryStripLabelTest : public mapdlg::MapDialogTest {
 protected:
  void SetUp() override {
    MapDialogTest::SetUp();
    kept = gFBRankDlg;
    gFBRankDlg = loadGameLayout("Common/FBRankDlg").root;
    ASSERT_TRUE(gFBRankDlg);
  }
  void TearDown() override {
    if (gFBRankDlg) gFBRankDlg->removeFromParent();
    gFBRankDlg = kept;
    MapDialogTest::TearDown();
  }
  std::string buttonText() {
    auto label =
        std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(gFBRankDlg, "FBLabel"));
    return label ? label->getString() : "<none>";
  }
  std::shared_ptr<engine::Node> kept;
};

TEST_F(EntryStripLabelTest, TheButtonSaysInviteOnlyWhileTheFacebookIdIsKnown) {
  auto dlg = make<EnterDlg>();
  struct Step {
    const char* facebookId;
    const char* text;
  };
  const Step steps[] = {{"", "Connect"}, {"100000000000001", "Invite Friends"}, {"", "Connect"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.facebookId);
    f.user.FacebookID = s.facebookId;
    dlg->show(1);
    run(0.5);
    EXPECT_EQ(buttonText(), s.text);
    dlg->hide({});
    run(0.5);
  }
}

}  // namespace
}  // namespace social_test
