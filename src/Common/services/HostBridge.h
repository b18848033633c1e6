#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "host/GameEntry.h"
#include "host/NativeHost.h"
#include "host/Platform.h"

// The game's boundary with the native host. Android operations are static methods of the
// host activity, called with a positional argument list and a JNI signature; iOS
// operations are class methods of named helper classes, called with named arguments. A
// game function travels as an integer handle: the host answers it later, on the game
// thread, through runCallback. Android callbacks are answered once; iOS handlers stay until
// released. Every call returns at once; a failed call is reported only by `ok`.
class HostBridge final : public host::GameEntry {
 public:
  using Callback = std::function<void(const std::string& text)>;
  using EntryPoint = std::function<void(const nlohmann::json& argument)>;

  struct Result {
    bool ok = false;
    nlohmann::json value;  // the method's result: a text, a boolean or null
  };

  // `activityClass` is the class path of the Android activity (a setting of the build);
  // `native` may be null: every call then fails.
  HostBridge(host::Platform targetPlatform, host::NativeHost* native,
             std::string activityClass = kDefaultActivityClass);
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;

  static constexpr const char* kDefaultActivityClass = "com/quorvel/game/plinkora/AppActivity";

  // `targetPlatform`: read once at start, never changed.
  host::Platform targetPlatform() const { return platform_; }
  bool isAndroid() const { return platform_ == host::Platform::Android; }
  // iPhone or iPad.
  bool isIOS() const {
    return platform_ == host::Platform::IPhone || platform_ == host::Platform::IPad;
  }
  bool isIPhone() const { return platform_ == host::Platform::IPhone; }
  // The iOS helper classes exist: iPhone, iPad and Mac.
  bool hasIOSClasses() const { return host::hasAppleClasses(platform_); }
  const std::string& className() const { return activityClass_; }

  // A static method of the Android activity. Makes no call off Android.
  Result callStaticMethod(const std::string& method, nlohmann::json arguments,
                          const std::string& signature);
  // A class method of an iOS helper class with named arguments. Makes no call where the
  // iOS classes do not exist.
  Result callIOS(const std::string& className, const std::string& method,
                 nlohmann::json arguments = nlohmann::json::object());

  // One-shot callback: dropped after its call. Release it yourself when the call that
  // carried it failed.
  int makeCallback(Callback once);
  // iOS handler: answered any number of times until released.
  int makeHandler(Callback handler);
  void releaseCallback(int handle);
  size_t pendingCallbacks() const { return callbacks_.size(); }

  // The iOS failure rule: a failed call resumes the engine's frame loop.
  void resumeEngine();
  void setEngineControl(std::function<void()> pause, std::function<void()> resume);

  // Entry points the host calls by name. pauseGame, resumeGame and setDisplayAd are built
  // in; the others are set by the services that own them.
  void setEntryPoint(const std::string& name, EntryPoint entry);
  // Errors raised by a callback or an entry point go here (the game's error handler);
  // by default they are logged.
  void setErrorHandler(std::function<void(const std::string& message)> handler);

  // `gDisplayAd`: the last value the host sent through setDisplayAd; null until then.
  const nlohmann::json& displayAd() const { return displayAd_; }

  // host::GameEntry
  void runCallback(int handle, const std::string& text) override;
  void runEntryPoint(const std::string& name, const nlohmann::json& argument) override;

 private:
  struct Slot {
    Callback fn;
    bool once = true;
  };
  int addSlot(Callback fn, bool once);
  void guarded(const std::string& what, const std::function<void()>& work);

  host::Platform platform_;
  host::NativeHost* native_;
  std::string activityClass_;
  std::map<int, Slot> callbacks_;
  int nextHandle_ = 1;
  std::map<std::string, EntryPoint> entries_;
  std::function<void()> pause_;
  std::function<void()> resume_;
  std::function<void(const std::string&)> onError_;
  nlohmann::json displayAd_;
};
