/*
 * Works the settings arch through taps on its named buttons and follows each toggle into the
 * user's flags, the audio volumes, the saved store and the mirror. SetUp builds from the bottom
 * up: store, saver with its mirror, user, then screen, host and widget. A test first presses the
 * gear to open the arch, then presses the buttons inside it, and reads the result back by node
 * name.
 */
#include <memory>
#include <string>
#include <vector>

#include "Common/dialogs/ScreenDlgHost.h"
#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/ProgressMirror.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "UiFixture.h"
#include "Widgets/SettingWidget.h"
#include "engine/audio/NullAudio.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"

namespace fui {
namespace {

class QuitHost final : public ScreenDlgHost<DlgHost> {
 public:
  explicit QuitHost(ScreenLayer& screen) : ScreenDlgHost(HostKind::Level, screen, {120, 200}) {}
  void showQuitDlg() override { ++quits; }
  int quits = 0;
};

// Mirrored values arrive as text, so switching sound off is seen as "Sound=false". Full saves are
// ignored and never show up in sent.
struct RecordingMirror final : ProgressMirror {
  std::vector<std::string> sent;
  void saveData(const std::string&, const std::string& key, const std::string& val) override {
    sent.push_back(key + "=" + val);
  }
  void saveAllData(const std::string&, const std::string&) override {}
};

class SettingWidgetTest : public UiTest {
 protected:
  // The base SetUp binds the engine globals, so it has to run before gDirector is used.
  void SetUp() override {
    UiTest::SetUp();
    gDirector->setAudio(&audio);
    store = engine::makeMemoryStore();
    saver = std::make_unique<GameSaver>(*store, Config.TEA_KEY);
    saver->setMirror(&mirror);
    user = std::make_unique<User>(*saver, levels, gDirector->clock());
    screen = std::make_shared<FakeScreen>("GameScene");
    host = std::make_shared<QuitHost>(*screen);
    screen->addChild(host, 100);
    widget = SettingWidget::create(*host, *user);
    host->addChild(widget, 101);
    scene->addChild(screen);
    step();
  }

  // Dropping these pointers does not yet destroy the nodes, since the scene holds them too; the
  // base TearDown resets the director. The widget was given the user by reference, so the user is
  // released only after that.
  void TearDown() override {
    widget.reset();
    host.reset();
    screen.reset();
    UiTest::TearDown();
    user.reset();
  }

  // Searches depth first with the root included and returns the first match, or null when no node
  // has the name.
  static std::shared_ptr<engine::Node> find(const std::shared_ptr<engine::Node>& root,
                                            const std::string& name) {
    if (root->getName() == name) return root;
    for (const auto& c : root->getChildren()) {
      if (auto f = find(c, name)) return f;
    }
    return nullptr;
  }
  // A tap on a named button, then time for the lock to reopen.
  void press(const char* name) {
    auto b = find(widget, name);
    ASSERT_TRUE(b) << name;
    tap(b->convertToWorldSpaceAR({0, 0}));
    stepSeconds(0.6);
  }
  bool visible(const char* name) { return find(widget, name)->isVisible(); }
  // Reads the button's state from its tint: a red channel of 255 is the full colour, and a lower
  // value means the button is dimmed. The gear is dimmed while the arch is open, a toggle while
  // its setting is off.
  bool bright(const char* name) { return find(widget, name)->getColor().r == 255; }

  engine::NullAudio audio;
  std::unique_ptr<engine::KeyValueStore> store;
  RecordingMirror mirror;
  std::unique_ptr<GameSaver> saver;
  LevelList levels;
  std::unique_ptr<User> user;
  std::shared_ptr<FakeScreen> screen;
  std::shared_ptr<QuitHost> host;
  std::shared_ptr<SettingWidget> widget;
};

TEST_F(SettingWidgetTest, TheGearOpensAndClosesTheArch) {
  EXPECT_FALSE(visible("Panel"));
  EXPECT_FALSE(visible("SettingWidgetArch"));
  EXPECT_TRUE(bright("BtnSetting"));
  user->Music = false;  // read each time the arch opens
  press("BtnSetting");
  EXPECT_TRUE(widget->settingEnable());
  EXPECT_TRUE(visible("Panel"));
  EXPECT_TRUE(visible("SettingWidgetArch"));
  EXPECT_FALSE(bright("BtnSetting"));
  EXPECT_FALSE(bright("BtnMusic"));
  EXPECT_TRUE(bright("BtnSound"));
  press("BtnSetting");
  EXPECT_FALSE(widget->settingEnable());
  EXPECT_FALSE(visible("Panel"));
  EXPECT_TRUE(bright("BtnSetting"));
}

TEST_F(SettingWidgetTest, SoundOffSilencesEffectsSavesAndMirrorsLeavingMusicAlone) {
  user->FacebookID = "fb-1";
  press("BtnSetting");
  press("BtnSound");
  EXPECT_EQ(audio.effectsVolume(), 0.0f);
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  EXPECT_FALSE(user->Sound);
  EXPECT_EQ(saver->readBool("Sound"), false);
  // The whole list is compared, so one press must cause exactly one send. This comes before the
  // second press so that only the switch-off is counted.
  EXPECT_EQ(mirror.sent, std::vector<std::string>{"Sound=false"});
  EXPECT_FALSE(bright("BtnSound"));
  press("BtnSound");
  EXPECT_EQ(audio.effectsVolume(), 1.0f);
  EXPECT_EQ(saver->readBool("Sound"), true);
}

TEST_F(SettingWidgetTest, MusicOffAndOnAgainRestartsNoTrack) {
  audio.playMusic("Music/background_map.ogg", true);
  // Drops the event of the playMusic call above, so the loop at the end sees only what the two
  // presses caused. The toggle is meant to change the volume and leave the track running.
  audio.clearEvents();
  press("BtnSetting");
  press("BtnMusic");
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  EXPECT_EQ(saver->readBool("Music"), false);
  press("BtnMusic");
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  for (const auto& e : audio.events()) {
    EXPECT_NE(e.kind, engine::AudioEvent::Kind::PlayMusic);
  }
  EXPECT_EQ(audio.currentMusic(), "Music/background_map.ogg");
}

TEST_F(SettingWidgetTest, QuitClosesTheArchAndAsksForTheQuitDialog) {
  press("BtnSetting");
  // The arch closes by itself on this press; the gear is not pressed a second time.
  press("BtnQuit");
  EXPECT_EQ(host->quits, 1);
  EXPECT_FALSE(widget->settingEnable());
  EXPECT_FALSE(visible("Panel"));
  EXPECT_TRUE(bright("BtnSetting"));
}

TEST_F(SettingWidgetTest, ADisabledGearIgnoresTapsButAnOpenArchStillWorks) {
  press("BtnSetting");
  widget->disableTouch();
  // Had the gear taken this tap, the open arch would have closed and settingEnable() would be
  // false.
  press("BtnSetting");
  EXPECT_TRUE(widget->settingEnable());
  press("BtnSound");
  EXPECT_FALSE(user->Sound);
  widget->enableTouch();
  press("BtnSetting");
  EXPECT_FALSE(widget->settingEnable());
}

}  // namespace
}  // namespace fui
