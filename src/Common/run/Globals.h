#pragma once

#include <memory>

#include "Common/run/SceneGlobals.h"
#include "host/Platform.h"

namespace engine {
class AnimationCache;
class Director;
class Node;
class Scheduler;
class SpriteFrameCache;
class TextureCache;
}  // namespace engine

class Action;
class LevelList;
class User;

// The game's run-wide globals in one place. The scene-flow and geometry globals live in
// Common/run/SceneGlobals.h (included here), `gMyServer` beside its class in
// Common/services/MyServer.h.

// The engine's singletons. The director and its scheduler are bound before main runs;
// the caches by bindEngineGlobals() once the runner has made them (null before). Not
// owned: the engine keeps them alive for the whole run.
extern engine::Director* gDirector;
extern engine::Scheduler* gScheduler;
extern engine::TextureCache* gTextureCache;
extern engine::SpriteFrameCache* gFrameCache;
extern engine::AnimationCache* gAnimCache;

// The platform the build plays (the runner's --platform); read once, never changed.
extern host::Platform targetPlatform;

// The one button-and-motion kit; made at start-up by the loading scene.
extern std::unique_ptr<Action> gAction;

// The world-map node and the friends' ranking strip: made once by the loading scene and
// re-parented into every screen that shows them, so they outlive scenes.
extern std::shared_ptr<engine::Node> gMapNode;
extern std::shared_ptr<engine::Node> gFBRankDlg;

// The player record (`User`; the class has that name) and the level records of the run.
// Not owned: the entry point owns both for the whole run; null outside it.
extern User* gUser;
extern LevelList* gLevelList;

// Points the cache globals at the caches the director holds now.
void bindEngineGlobals(engine::Director& director);
// The caches back to null, for the end of a run.
void unbindEngineGlobals();
