/*
 * Defines the run-wide pointers. Director and scheduler are taken from engine::director() during
 * static initialization, while the caches stay null until bindEngineGlobals copies them from the
 * director it is given.
 */
#include "Common/run/Globals.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"

engine::Director* gDirector = &engine::director();
engine::Scheduler* gScheduler = &engine::director().scheduler();
engine::TextureCache* gTextureCache = nullptr;
engine::SpriteFrameCache* gFrameCache = nullptr;
engine::AnimationCache* gAnimCache = nullptr;

host::Platform targetPlatform = host::Platform::Android;

std::shared_ptr<engine::Node> gMapNode;
std::shared_ptr<engine::Node> gFBRankDlg;

User* gUser = nullptr;
LevelList* gLevelList = nullptr;

void bindEngineGlobals(engine::Director& director) {
  gDirector = &director;
  gScheduler = &director.scheduler();
  gTextureCache = director.textureCache();
  gFrameCache = director.spriteFrameCache();
  gAnimCache = director.animationCache();
}

// The director and scheduler pointers keep their values; only the caches are cleared.
void unbindEngineGlobals() {
  gTextureCache = nullptr;
  gFrameCache = nullptr;
  gAnimCache = nullptr;
}
