#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/SearchPaths.h"
#include "engine/runner/RunnerOptions.h"

namespace engine {

class AnimationCache;
class Scene;
class SdlRenderer;
class SpriteFrameCache;
class TextureCache;

// The frame loop of a run, headless or in a window.
//
// run() opens the screen (the off-screen surface, or a window), sets up the director
// (clock, random seed, screen size, caches, --trace), calls `firstScene` and runs it until
// the script ends, `quit`, --max-seconds, the window closes or quit() is called.
// Each frame: input (the script's, or the window's mouse and keys), pictures loaded in the
// background, director tick (1/60 s headless), drawing, then the script's screenshots.
//
// Exit codes: 0 normal end; 1 no display, a screenshot not written, or (--strict) a
// callback error; 2 a bad script (nothing is started then).
class Application final {
 public:
  using SceneFactory = std::function<std::shared_ptr<Scene>()>;

  explicit Application(RunnerOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The running application, or null outside run().
  static Application* current();

  int run(const SceneFactory& firstScene);
  // Ends the run after the current frame with this exit code (the game's "end the game").
  void quit(int exitCode = 0);

  const RunnerOptions& options() const { return options_; }
  // Folders for pictures, atlases, fonts and data; the game adds its own before run().
  SearchPaths& searchPaths() { return searchPaths_; }
  // Null outside run().
  SdlRenderer* renderer() const { return renderer_.get(); }
  TextureCache* textureCache() const { return textures_.get(); }
  uint64_t framesRun() const { return frames_; }

  // The window title; the game's short name.
  void setTitle(std::string title) { title_ = std::move(title); }

 private:
  class ScriptInput;
  bool openScreen(std::string& error);
  // From the settings file (`window.renderer`) and the machine.
  bool windowWantsSoftware() const;
  void setUpDirector();
  void tearDown();
  void syncScreen();
  void deliverScreenTouch(int phase, float pixelX, float pixelY);
  bool pollWindowEvents();
  void frame(float dt);
  bool takeScreenshot(const std::string& file);

  RunnerOptions options_;
  std::string title_ = "Plinkora";
  SearchPaths searchPaths_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SpriteFrameCache> frames_cache_;
  std::unique_ptr<AnimationCache> animations_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool mouseDown_ = false;
  uint64_t frames_ = 0;
  bool sdlStarted_ = false;
};

// Parses argv, runs `firstScene` and returns the exit code; prints usage and gives 2 on a
// bad command line. A minimal entry point for a game with no options of its own.
int runApplication(int argc, const char* const* argv, const Application::SceneFactory& firstScene);
int runApplication(const RunnerOptions& options, const Application::SceneFactory& firstScene);

}  // namespace engine
