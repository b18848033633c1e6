#pragma once

#include <exception>
#include <functional>
#include <string>

namespace engine {

// Every callback the engine runs (timers, updates, action callbacks, touch and key
// listeners, enter/exit hooks) goes through run(): an exception stops that callback only,
// reaches the hook and the frame loop goes on with the next event.
class CallbackErrors final {
 public:
  // `traceback` names the kind of callback and, where known, the node path it belongs to.
  using Hook = std::function<void(const std::string& message, const std::string& traceback)>;
  // Lazily built description of where a callback belongs ("timer 'lives' of WorldScene/...").
  using Where = std::function<std::string()>;

  CallbackErrors();

  // An empty hook restores the default, which logs one line.
  void setHook(Hook hook);
  int count() const { return count_; }
  void resetCount() { count_ = 0; }

  // Runs `f`; returns false when it threw.
  template <class F>
  bool run(const char* kind, const Where& where, F&& f) {
    try {
      f();
      return true;
    } catch (const std::exception& e) {
      report(e.what(), kind, where);
    } catch (...) {
      report("unknown exception", kind, where);
    }
    return false;
  }

  void report(const std::string& message, const char* kind, const Where& where);

 private:
  Hook hook_;
  int count_ = 0;
};

}  // namespace engine
