#include "engine/runner/Application.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runner/Script.h"
#include "engine/runner/ScriptPlayer.h"
#include "engine/runner/Trace.h"
#include "engine/runner/WindowRenderer.h"
#include "engine/settings/Settings.h"

namespace engine {
namespace {

Application*& currentApp() {
  static Application* app = nullptr;
  return app;
}

constexpr const char* kNoDisplay =
    "no display available: use --headless, or run under a virtual display";

enum TouchPhase { kDown = 0, kMove = 1, kUp = 2 };

// Whether `name` is the script's `pattern`: the same name, or with a pattern ending in "*"
// any name that starts with what comes before it.
bool nameMatches(const std::string& name, const std::string& pattern) {
  if (!pattern.empty() && pattern.back() == '*') {
    return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  }
  return name == pattern;
}

// Where each shown node under `node` (itself included) that `pattern` names stands, in
// world points; a hidden node hides all it holds.
void findShownNodes(const Node& node, const std::string& pattern, std::vector<Vec2>& found) {
  if (!node.isVisible()) return;
  if (nameMatches(node.getName(), pattern)) {
    const Node* parent = node.getParent();
    found.push_back(parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition());
  }
  for (const auto& child : node.getChildren()) findShownNodes(*child, pattern, found);
}

// Without a display server SDL would try each driver in turn, and some print their own
// complaints; a driver chosen by name is left to SDL.
bool displayLikely() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// A window that fits the display, in the portrait shape of the design surface.
void fitToDisplay(int& w, int& h) {
  SDL_Rect usable{0, 0, 720, 1280};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    usable = {0, 0, 720, 1280};
  }
  h = static_cast<int>(usable.h * 0.9);
  w = h * 9 / 16;
  if (w > usable.w * 0.9) {
    w = static_cast<int>(usable.w * 0.9);
    h = w * 16 / 9;
  }
  w = std::max(w, 90);
  h = std::max(h, 160);
}

}  // namespace

// Script points go to screen pixels by the policy in force and come back through the same
// path as the mouse, so a script tests the real input mapping.
class Application::ScriptInput final : public ScriptSink {
 public:
  explicit ScriptInput(Application& app) : app_(app) {}

  void touchDown(Vec2 p) override { send(kDown, p); }
  void touchMove(Vec2 p) override { send(kMove, p); }
  void touchUp(Vec2 p) override { send(kUp, p); }
  void backKey() override { director().eventDispatcher().backKeyReleased(); }
  void screenshot(const std::string& file) override { screenshots.push_back(file); }
  // "nodes NAME N X,Y ...", printed whether or not tracing is on: the script asked for it.
  void countNodes(const std::string& pattern) override {
    std::vector<Vec2> found;
    if (auto scene = director().getRunningScene()) findShownNodes(*scene, pattern, found);
    std::printf("nodes %s %zu", pattern.c_str(), found.size());
    for (const Vec2& at : found) std::printf(" %ld,%ld", std::lround(at.x), std::lround(at.y));
    std::printf("\n");
    std::fflush(stdout);
  }
  void quit() override {
    quitByScript = true;
    app_.quit(0);
  }

  std::vector<std::string> screenshots;
  bool quitByScript = false;

 private:
  void send(int phase, Vec2 design) {
    const ScreenLayout& layout = director().getScreenLayout();
    Vec2 upPixel = layout.designToScreen(design);
    app_.deliverScreenTouch(phase, upPixel.x, layout.frameSize.height - upPixel.y);
  }
  Application& app_;
};

Application::Application(RunnerOptions options) : options_(std::move(options)) {}

Application::~Application() {
  tearDown();
}

Application* Application::current() {
  return currentApp();
}

void Application::quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

bool Application::openScreen(std::string& error) {
  if (options_.headless) {
    // The software renderer draws into memory: no video device is touched.
    if (SDL_Init(0) != 0) {
      error = SDL_GetError();
      return false;
    }
    sdlStarted_ = true;
    renderer_ = SdlRenderer::createHeadless(options_.screenWidth, options_.screenHeight, error);
    return renderer_ != nullptr;
  }
  if (!displayLikely()) {
    error = kNoDisplay;
    return false;
  }
  // Whatever SDL's reason, the player gets the one line that says what to do.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = kNoDisplay;
    return false;
  }
  sdlStarted_ = true;
  // The dummy and off-screen drivers open windows nobody can see.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
    error = kNoDisplay;
    return false;
  }
  int w = options_.screenWidth, h = options_.screenHeight;
  if (w <= 0 || h <= 0) fitToDisplay(w, h);
  std::string why;
  renderer_ = SdlRenderer::createWindow(title_, w, h, windowWantsSoftware(), why);
  if (!renderer_) {
    error = kNoDisplay;
    return false;
  }
  return true;
}

bool Application::windowWantsSoftware() const {
  const Settings settings = Settings::load(options_.dataDir + "/settings.json");
  const std::string text = settings.getString("window.renderer", "auto");
  std::optional<WindowRenderer> choice = parseWindowRenderer(text);
  if (!choice) {
    ENGINE_LOG_W("settings: window.renderer \"%s\" is not auto, software or accelerated; auto",
                 text.c_str());
    choice = WindowRenderer::Auto;
  }
  return useSoftwareRenderer(*choice, std::getenv("SDL_RENDER_DRIVER"), machineHasGpu());
}

void Application::setUpDirector() {
  Director& d = director();
  if (options_.headless) {
    d.setClock(Clock::makeVirtual(options_.clockEpoch.value_or(kDefaultVirtualEpoch)));
  } else if (!options_.scriptFile.empty()) {
    // A script in a window still runs on virtual time, from the real now.
    d.setClock(Clock::makeVirtual(Clock().epochSeconds()));
  } else {
    d.setClock(Clock());
  }
  uint64_t seed = options_.seed ? *options_.seed : static_cast<uint64_t>(Clock().epochSeconds());
  d.seedRandom(seed);

  textures_ = std::make_unique<TextureCache>(*renderer_, searchPaths_);
  frames_cache_ = std::make_unique<SpriteFrameCache>(*textures_);
  animations_ = std::make_unique<AnimationCache>();
  textures_->setCallbackErrorHandler([](const std::string& message) {
    director().callbackErrors().report(message, "picture loaded callback", {});
  });
  d.setTextureCache(textures_.get());
  d.setSpriteFrameCache(frames_cache_.get());
  d.setAnimationCache(animations_.get());

  setTraceEnabled(options_.trace);
  if (options_.trace) {
    d.setSceneEnterObserver([](const std::string& name) { traceLine("scene " + name); });
  }
  syncScreen();
}

// The renderer follows the director's policy; called every frame since scenes switch
// policies and windows resize.
void Application::syncScreen() {
  Director& d = director();
  Size frame{static_cast<float>(renderer_->screenWidth()),
             static_cast<float>(renderer_->screenHeight())};
  if (d.getFrameSize() != frame) d.setFrameSize(frame.width, frame.height);
  const ScreenLayout& l = d.getScreenLayout();
  renderer_->setWorldToScreen({l.scale, 0, 0, -l.scale, l.offset.x, frame.height - l.offset.y});
}

void Application::deliverScreenTouch(int phase, float pixelX, float pixelY) {
  EventDispatcher& events = director().eventDispatcher();
  Vec2 p = director().getScreenLayout().screenTopDownToDesign({pixelX, pixelY});
  switch (phase) {
    case kDown:
      if (!mouseDown_) events.touchBegan(p);
      mouseDown_ = true;
      break;
    case kMove:
      if (mouseDown_) events.touchMoved(p);
      break;
    case kUp:
      if (mouseDown_) events.touchEnded(p);
      mouseDown_ = false;
      break;
  }
}

bool Application::pollWindowEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEMOTION && !(e.motion.state & SDL_BUTTON_LMASK)) break;
        // Window points to renderer pixels (they differ on high-density screens).
        int ww = 1, wh = 1;
        SDL_GetWindowSize(renderer_->window(), &ww, &wh);
        float rx = static_cast<float>(renderer_->screenWidth()) / std::max(1, ww);
        float ry = static_cast<float>(renderer_->screenHeight()) / std::max(1, wh);
        int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        int phase = e.type == SDL_MOUSEBUTTONDOWN ? kDown
                    : e.type == SDL_MOUSEBUTTONUP ? kUp
                                                  : kMove;
        deliverScreenTouch(phase, static_cast<float>(x) * rx, static_cast<float>(y) * ry);
        break;
      }
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
            e.key.keysym.sym == SDLK_AC_BACK) {
          director().eventDispatcher().backKeyReleased();
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->updateScreenSize();
        // The window's pixels may be gone: the next frame is drawn and shown whole.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) renderer_->invalidate();
        break;
      default:
        break;
    }
  }
  return true;
}

void Application::frame(float dt) {
  Director& d = director();
  try {
    textures_->pumpAsync();
    d.tick(dt);
    syncScreen();
    d.render(*renderer_);
  } catch (const std::exception& e) {
    // Callbacks are guarded one by one; this only catches what the engine itself threw.
    d.callbackErrors().report(e.what(), "frame", {});
  } catch (...) {
    d.callbackErrors().report("unknown exception", "frame", {});
  }
  ++frames_;
}

bool Application::takeScreenshot(const std::string& file) {
  std::string error;
  if (savePng(renderer_->readPixels(), file, error)) return true;
  std::fprintf(stderr, "screenshot %s: %s\n", file.c_str(), error.c_str());
  return false;
}

int Application::run(const SceneFactory& firstScene) {
#ifdef __GLIBC__
  // Pictures are large blocks that come and go with screens. A fixed threshold keeps each
  // in a mapping of its own, returned to the system when freed; glibc would otherwise raise
  // it after the first such free and keep later pictures in a heap that does not shrink.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::vector<ScriptCommand> commands;
  std::string error;
  if (!options_.scriptFile.empty() && !loadScript(options_.scriptFile, commands, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (!prepareDataDir(options_, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!openScreen(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    tearDown();
    return 1;
  }
  currentApp() = this;
  setUpDirector();

  std::shared_ptr<Scene> scene;
  try {
    scene = firstScene ? firstScene() : Scene::create("EmptyScene");
  } catch (const std::exception& e) {
    director().callbackErrors().report(e.what(), "start-up", {});
  } catch (...) {
    director().callbackErrors().report("unknown exception", "start-up", {});
  }
  if (!scene) {
    std::fprintf(stderr, "start-up made no scene\n");
    tearDown();
    return 1;
  }
  director().runWithScene(scene);

  const bool hasScript = !options_.scriptFile.empty();
  ScriptPlayer player(commands);
  ScriptInput input(*this);
  bool screenshotsFailed = false;
  const bool virtualTime = director().clock().isVirtual();
  double elapsed = 0;
  double lastUptime = director().clock().uptime();
  quitRequested_ = false;
  exitCode_ = 0;

  // Why the run ended while a script still had lines to go.
  const char* endedBy = "the game quit";
  while (!quitRequested_) {
    if (!options_.headless && !pollWindowEvents()) {
      endedBy = "the window was closed";
      break;
    }
    if (hasScript) player.runFrame(input);
    if (quitRequested_) {
      // "screenshot a.png" then "quit" in one frame: draw what is there, without a step.
      if (!input.screenshots.empty()) {
        syncScreen();
        director().render(*renderer_);
        for (const auto& file : input.screenshots) screenshotsFailed |= !takeScreenshot(file);
      }
      break;
    }

    float dt = Director::kFrameInterval;
    if (!virtualTime) {
      double now = director().clock().uptime();
      dt = static_cast<float>(std::clamp(now - lastUptime, 0.0, 0.1));
      lastUptime = now;
    }
    frame(dt);
    elapsed += dt;

    for (const auto& file : input.screenshots) screenshotsFailed |= !takeScreenshot(file);
    input.screenshots.clear();

    if (hasScript && player.finished()) break;
    if (options_.maxSeconds && elapsed >= *options_.maxSeconds - 1e-9) {
      endedBy = "--max-seconds ran out";
      break;
    }
    if (!options_.headless) {
      // Pace a window to about 60 frames a second (vsync may already have waited).
      double spent = director().clock().uptime() - lastUptime;
      double wait = Director::kFrameInterval - spent;
      if (!virtualTime && wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
      if (virtualTime) SDL_Delay(16);
    }
  }

  if (hasScript && !player.finished() && !input.quitByScript) {
    std::fprintf(stderr, "script %s: the run ended at line %d, before the script did (%s)\n",
                 options_.scriptFile.c_str(), player.lineInProgress(), endedBy);
  }
  int code = exitCode_;
  if (screenshotsFailed && code == 0) code = 1;
  int errors = director().getCallbackErrorCount();
  if (options_.strict && errors > 0) {
    std::fprintf(stderr, "strict: %d callback error%s during the run\n", errors,
                 errors == 1 ? "" : "s");
    if (code == 0) code = 1;
  }
  tearDown();
  return code;
}

void Application::tearDown() {
  if (currentApp() == this) {
    // Scenes and their textures go before the caches and the renderer.
    director().reset();
    currentApp() = nullptr;
  }
  animations_.reset();
  frames_cache_.reset();
  textures_.reset();
  renderer_.reset();
  if (sdlStarted_) {
    SDL_Quit();
    sdlStarted_ = false;
  }
}

int runApplication(const RunnerOptions& options, const Application::SceneFactory& firstScene) {
  Application app(options);
  return app.run(firstScene);
}

int runApplication(int argc, const char* const* argv, const Application::SceneFactory& firstScene) {
  RunnerOptions options;
  std::string error;
  if (!parseRunnerOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(),
                 usageText(argc > 0 ? argv[0] : "plinkora").c_str());
    return 2;
  }
  return runApplication(options, firstScene);
}

}  // namespace engine
