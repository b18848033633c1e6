#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The sound library's device probe writes its own lines straight to stderr (ALSA's "cannot
// find card" and the like) when there is no device; our one line says it better. Stderr
// goes to /dev/null while this lives.
class QuietStderr final {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

struct MusicFree {
  void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
struct ChunkFree {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

constexpr int kChannels = 16;

int mixerVolume(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

class SdlAudio final : public Audio {
 public:
  explicit SdlAudio(std::string resourceDir) : resourceDir_(std::move(resourceDir)) {}
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void preloadEffect(const std::string& file) override { effect(file); }
  void playEffect(const std::string& file) override;
  void stopAllEffects() override { Mix_HaltChannel(-1); }
  void setMusicVolume(float volume) override;
  void setEffectsVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  float effectsVolume() const override { return effectsVolume_; }

 private:
  Mix_Chunk* effect(const std::string& file);
  void logMissing(const std::string& file);

  std::string resourceDir_;
  std::unique_ptr<Mix_Music, MusicFree> music_;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> effects_;
  std::set<std::string> missingLogged_;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  effects_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::logMissing(const std::string& file) {
  if (missingLogged_.insert(file).second) {
    ENGINE_LOG_W("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
  }
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
  Mix_HaltMusic();
  music_.reset(Mix_LoadMUS(resolveAudioPath(resourceDir_, file).c_str()));
  if (!music_) {
    logMissing(file);
    return;
  }
  if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) logMissing(file);
}

void SdlAudio::stopMusic() {
  Mix_HaltMusic();
  music_.reset();
}

Mix_Chunk* SdlAudio::effect(const std::string& file) {
  if (auto it = effects_.find(file); it != effects_.end()) return it->second.get();
  Mix_Chunk* chunk = Mix_LoadWAV(resolveAudioPath(resourceDir_, file).c_str());
  if (!chunk) {
    logMissing(file);
    return nullptr;
  }
  return effects_.emplace(file, chunk).first->second.get();
}

void SdlAudio::playEffect(const std::string& file) {
  Mix_Chunk* chunk = effect(file);
  // With every channel busy the effect is skipped, as a phone's sound pool would.
  if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace

std::unique_ptr<Audio> openSdlAudio(const std::string& resourceDir, std::string& failure) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
    return nullptr;
  }
  // SDL's dummy driver (what CI asks for) opens a device that plays into nothing: that is
  // no device, and the silent backend at least records what was played.
  if (const char* driver = SDL_GetCurrentAudioDriver();
      driver && SDL_strcmp(driver, "dummy") == 0) {
    failure = "SDL's dummy audio driver";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Missing decoders are not fatal here: WAV always works, and a file that cannot be
  // decoded logs when it is played.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    failure = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  auto audio = std::make_unique<SdlAudio>(resourceDir);
  audio->setMusicVolume(1);
  audio->setEffectsVolume(1);
  return audio;
}

}  // namespace engine
