#pragma once

#include <functional>
#include <memory>
#include <type_traits>

// Binds a method to its object for button listeners and timer callbacks.
template <class T, class R, class... Args>
std::function<R(Args...)> Handler(T* object, R (T::*method)(Args...)) {
  return [object, method](Args... args) -> R { return (object->*method)(args...); };
}

// The node-safe form: the callback holds a weak reference and does nothing (returning a
// default value) once the object is gone.
template <class T, class R, class... Args>
std::function<R(Args...)> Handler(const std::weak_ptr<T>& object, R (T::*method)(Args...)) {
  return [object, method](Args... args) -> R {
    if (auto locked = object.lock()) return ((*locked).*method)(args...);
    if constexpr (!std::is_void_v<R>) return R{};
  };
}

template <class T, class R, class... Args>
std::function<R(Args...)> Handler(const std::shared_ptr<T>& object, R (T::*method)(Args...)) {
  return Handler(std::weak_ptr<T>(object), method);
}
