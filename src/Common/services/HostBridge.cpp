/*
 * Carries calls both ways between the game and the native host. Outgoing calls pass a platform
 * test and go to native_, with a game function sent as a handle into callbacks_. The host comes
 * back through runCallback() with a handle or runEntryPoint() with a name, and both run the
 * function inside guarded(), which passes a std::exception to the error handler or the log.
 */
#include "Common/services/HostBridge.h"

#include "Lib/Log.h"

HostBridge::HostBridge(host::Platform targetPlatform, host::NativeHost* native,
                       std::string activityClass)
    : platform_(targetPlatform), native_(native), activityClass_(std::move(activityClass)) {
  // The lambdas read pause_ and resume_ when called, so setEngineControl() may come later; until
  // then they do nothing. They capture this, so a copied bridge would hold entries acting on the
  // first one.
  entries_["pauseGame"] = [this](const nlohmann::json&) {
    if (pause_) pause_();
  };
  entries_["resumeGame"] = [this](const nlohmann::json&) {
    if (resume_) resume_();
  };
  entries_["setDisplayAd"] = [this](const nlohmann::json& value) {
    Log::d("setDisplayAd: %s", value.dump().c_str());
    displayAd_ = value;
  };
  // The Facebook session replaces this; until then a status has no connect dialog to go to.
  entries_["facebookCallback"] = [](const nlohmann::json& status) {
    Log::d("facebookCallback: %s", status.is_string() ? status.get<std::string>().c_str() : "?");
  };
}

HostBridge::Result HostBridge::callStaticMethod(const std::string& method, nlohmann::json arguments,
                                                const std::string& signature) {
  if (!isAndroid() || !native_) return {};
  host::HostAnswer a = native_->call({activityClass_, method, std::move(arguments), signature});
  // A failed call yields a null value, whatever the host put in its result.
  return {a.ok, a.ok ? std::move(a.result) : nlohmann::json()};
}

HostBridge::Result HostBridge::callIOS(const std::string& className, const std::string& method,
                                       nlohmann::json arguments) {
  if (!hasIOSClasses() || !native_) return {};
  host::HostAnswer a = native_->call({className, method, std::move(arguments), ""});
  return {a.ok, a.ok ? std::move(a.result) : nlohmann::json()};
}

// Handles count up from 1 and are not reused, so a late answer to a released handle finds no slot
// instead of another caller's function.
int HostBridge::addSlot(Callback fn, bool once) {
  const int handle = nextHandle_++;
  callbacks_[handle] = {std::move(fn), once};
  return handle;
}

int HostBridge::makeCallback(Callback once) {
  return addSlot(std::move(once), true);
}
int HostBridge::makeHandler(Callback handler) {
  return addSlot(std::move(handler), false);
}
void HostBridge::releaseCallback(int handle) {
  // Does nothing for a handle that is unknown or already used.
  callbacks_.erase(handle);
}

void HostBridge::resumeEngine() {
  if (resume_) resume_();
}

void HostBridge::setEngineControl(std::function<void()> pause, std::function<void()> resume) {
  pause_ = std::move(pause);
  resume_ = std::move(resume);
}

void HostBridge::setEntryPoint(const std::string& name, EntryPoint entry) {
  // Replaces an entry of the same name, built-in ones included.
  entries_[name] = std::move(entry);
}

void HostBridge::setErrorHandler(std::function<void(const std::string&)> handler) {
  onError_ = std::move(handler);
}

void HostBridge::guarded(const std::string& what, const std::function<void()>& work) {
  // Host answers arrive between frames; nothing they raise may reach the frame loop.
  try {
    work();
  } catch (const std::exception& e) {
    if (onError_) {
      onError_(what + ": " + e.what());
    } else {
      Log::e("%s: %s", what.c_str(), e.what());
    }
  }
}

void HostBridge::runCallback(int handle, const std::string& text) {
  auto it = callbacks_.find(handle);
  if (it == callbacks_.end()) {
    Log::w("host answered callback %d, which is not waiting", handle);
    return;
  }
  // Copied out because the slot can go before or during the call: a one-shot is erased below, and
  // a handler may release itself.
  Callback fn = it->second.fn;
  // A one-shot callback goes before it runs, so one that asks again gets a new handle.
  if (it->second.once) callbacks_.erase(it);
  guarded("host callback", [&] { fn(text); });
}

void HostBridge::runEntryPoint(const std::string& name, const nlohmann::json& argument) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    Log::w("host called %s, which the game does not offer", name.c_str());
    return;
  }
  // Copied so that an entry may replace itself through setEntryPoint() while it runs.
  EntryPoint fn = it->second;
  guarded(name, [&] { fn(argument); });
}
