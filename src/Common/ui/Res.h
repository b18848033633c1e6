/*
 * Gives the game's code fixed names for its layouts, score font, music and effects, and the bit
 * masks of its physics bodies. A caller picks a key and hands its path on; what becomes of the
 * path depends on its kind, as when soundFile swaps the extension of a sound. A new key also needs
 * its Entry in allResources, which promises the whole set. The masks are read in pairs, so
 * changing one bit can alter how several kinds of body meet.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsMasks.h"

// Shared resource files under fixed keys, relative to the resource folder. Layouts are
// named by their path without the layout format's extension.
namespace Res {

// Layouts.
inline constexpr const char* SwitchLoadingSceneUI_csb = "LoadingScene/SwitchLoadingScene";
inline constexpr const char* WorldSceneMapBtn_csb = "WorldScene/MapButtons";
inline constexpr const char* GameSceneTopUI_csb = "GameScene/TopUI";
inline constexpr const char* GameSceneBottomUI_csb = "GameScene/BottomUI";
inline constexpr const char* GameSceneLauncher_csb = "GameScene/Launcher";
// The key's prefix does not give the folder: this widget and its Arch variant lie under Common.
inline constexpr const char* WorldSceneSettingWidget_csb = "Common/SettingWidget";
inline constexpr const char* WorldSceneSettingWidgetArch_csb = "Common/SettingWidgetArch";

// Bitmap font of the score popups.
inline constexpr const char* GameScoreFont = "Fonts/zhandoufenshu.fnt";

// Music.
inline constexpr const char* MainBg = "Music/background_map.mp3";
inline constexpr const char* StarModeMusic = "Music/background_normalmode.mp3";
inline constexpr const char* PetModeMusic = "Music/background_savemode.mp3";
inline constexpr const char* GameWinMusic = "Music/game_win.mp3";
inline constexpr const char* GameFailMusic = "Music/game_fail.mp3";
inline constexpr const char* RewardShootMusic = "Music/reward_shoot_music_.mp3";
inline constexpr const char* StoryBgMusic = "Music/story_danger.mp3";

// Sound effects.
inline constexpr const char* CLICK_EFFECT = "Sound/click_generic.mp3";
inline constexpr const char* ShootBubbleEffect = "Sound/shoot_ball.mp3";
inline constexpr const char* SwitchBubbleEffect = "Sound/ball_swipe.mp3";
inline constexpr const char* AttachBubbleEffect = "Sound/attach_bubble.mp3";
inline constexpr const char* HitBubbleEffect1 = "Sound/ball_match_1.mp3";
// Each step has its own key and file, and there is no key past 7, so a caller that counts hits has
// to stop there.
inline constexpr const char* AddScoreHitEffect1 = "Sound/combo1.mp3";
inline constexpr const char* AddScoreHitEffect2 = "Sound/combo2.mp3";
inline constexpr const char* AddScoreHitEffect3 = "Sound/combo3.mp3";
inline constexpr const char* AddScoreHitEffect4 = "Sound/combo4.mp3";
inline constexpr const char* AddScoreHitEffect5 = "Sound/combo5.mp3";
inline constexpr const char* AddScoreHitEffect6 = "Sound/combo6.mp3";
inline constexpr const char* AddScoreHitEffect7 = "Sound/combo7.mp3";
inline constexpr const char* HitBucket2Effect = "Sound/ball_enter_bucket_2.mp3";
inline constexpr const char* CollectStarEffect = "Sound/star_gui_counter_pling.mp3";
inline constexpr const char* PetSavedEffect = "Sound/cat_rescue.mp3";
inline constexpr const char* ChainBreakEffect = "Sound/padlock_explosion.mp3";
inline constexpr const char* HitDecBubbleEffect = "Sound/blocker_blackhole.mp3";
inline constexpr const char* HitAddBubbleEffect = "Sound/extraBubbleHelper_hit.mp3";
inline constexpr const char* DeathBubbleEffect = "Sound/death_bubble.mp3";
inline constexpr const char* CloudBubbleEffect = "Sound/affair_cloudball.mp3";
inline constexpr const char* IceBreakEffect = "Sound/icebreak.mp3";
inline constexpr const char* IronBreakEffect = "Sound/ironballbreak.mp3";
inline constexpr const char* VaryBubbleChangeEffect = "Sound/hitMode_change_shield_color.mp3";
inline constexpr const char* FireEffect = "Sound/feedback_hotpot.mp3";
inline constexpr const char* FlashEffect = "Sound/lightning.mp3";
inline constexpr const char* IceEffect = "Sound/icefrozen.mp3";
inline constexpr const char* WindEffect = "Sound/blocker_cloud.mp3";
inline constexpr const char* ColorBubbleEffect = "Sound/goldenbubble_map.mp3";
// Same file as ColorBubbleEffect: replacing the recording changes both moments, while pointing
// this key elsewhere changes only one.
inline constexpr const char* ColorBubbleExplodeEffect = "Sound/goldenbubble_map.mp3";
inline constexpr const char* DragonBubbleEffect = "Sound/phoenix.mp3";
inline constexpr const char* BubbleChangeEffect = "Sound/skill_bubble_appear.mp3";
inline constexpr const char* Get1StarEffect = "Sound/get_star1.mp3";
inline constexpr const char* Get2StarEffect = "Sound/get_star2.mp3";
inline constexpr const char* Get3StarEffect = "Sound/get_star3.mp3";
inline constexpr const char* SkillReadyEffect = "Sound/skill_ready.mp3";
inline constexpr const char* SkillFlyEffect = "Sound/affair_skill.mp3";
inline constexpr const char* SpiderInEffect = "Sound/spider_in_1.mp3";
inline constexpr const char* WinStarEffect = "Sound/star.mp3";
inline constexpr const char* BoosterUnlockEffect = "Sound/potion_appear.mp3";
// Shares its file with HitAddBubbleEffect.
inline constexpr const char* LevelOpenEffect = "Sound/extraBubbleHelper_hit.mp3";
inline constexpr const char* CrystalBreakEffect = "Sound/crystalballbreak.mp3";
inline constexpr const char* DlgInEffect = "Sound/swipe_in.mp3";
inline constexpr const char* DlgOutEffect = "Sound/swipe_out.mp3";

// The kind tells how to read a path: a Layout has no extension, a Font names its file in full, and
// Music and Effect end in ".mp3", which soundFile turns into the built ".ogg". A check for files
// on disk has to treat them apart.
enum class Kind { Layout, Font, Music, Effect };

// Holds bare pointers and owns no text, so the strings must outlive the entry, as the literals
// above do.
struct Entry {
  const char* key;
  const char* path;
  Kind kind;
};

// Every key above with its file, in the order they are declared.
const std::vector<Entry>& allResources();

}  // namespace Res

// Physics masks of the level's bodies. Two bodies collide when each one's category shares
// a bit with the other's collision mask, and report a contact likewise with the contact
// masks. Bucket rims use the bucket's category and collision with no contact bits; a
// lowered peg has all three at 0.
inline constexpr uint32_t bucket_CategoryBitmask = 0x140;
// Bucket against falling bubble: 0x140 & 0x440 leaves 0x40 and 0x880 & 0x80 leaves 0x80. Both are
// non-zero, so they collide.
inline constexpr uint32_t bucket_CollisionBitmask = 0x80;
// The contact test with a falling bubble passes too: 0x140 & 0x320 leaves 0x100 and 0x880 & 0x920
// leaves 0x800. A rim with 0 here still bounces the bubble but fails the second half, so it
// reports nothing.
inline constexpr uint32_t bucket_ContactTestBitmask = 0x920;
// The three values equal the bucket's, so masks alone cannot tell a peg from a bucket; a contact
// handler needs something else to do so.
inline constexpr uint32_t elasticSprite_CategoryBitmask = 0x140;
inline constexpr uint32_t elasticSprite_CollisionBitmask = 0x80;
inline constexpr uint32_t elasticSprite_ContactTestBitmask = 0x920;
inline constexpr uint32_t dropBubble_CategoryBitmask = 0x880;
// Shares no bit with the bubbles' own category (0x880 & 0x440 is 0), so falling bubbles pass
// through one another.
inline constexpr uint32_t dropBubble_CollisionBitmask = 0x440;
inline constexpr uint32_t dropBubble_ContactTestBitmask = 0x320;
// The low eight bits meet each category here: 0x40 of bucket and peg, 0x80 of a falling bubble,
// 0x08 of the edge.
inline constexpr uint32_t rewardBubble_CollisionBitmask = 0xFF;
inline constexpr uint32_t rewardBubble_ContactTestBitmask = 0xFF;
// Against a falling bubble, 0x880 & 0xE08 leaves 0x800 and 0xE08 & 0x440 leaves 0x400, so the edge
// stops it. Against a bucket or peg, 0x140 & 0xE08 is 0, so those can overlap the edge.
inline constexpr uint32_t edgeBox_CategoryBitmask = 0xE08;
inline constexpr uint32_t edgeBox_CollisionBitmask = 0xE08;
inline constexpr uint32_t edgeBox_ContactTestBitmask = 0xE08;

// The pair rules the masks are read by are the physics world's own.
using engine::masksCollide;
using engine::masksReportContact;
using engine::PhysicsMasks;
