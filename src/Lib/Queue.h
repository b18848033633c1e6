#pragma once

#include <deque>
#include <optional>

#include "Lib/Log.h"

// First-in-first-out queue whose positions only grow until `clear`: the aiming dots read
// the live elements by position, from head + 1 to rear. The element a deQueue returned
// stays readable at position `head` until the next deQueue or clear; older ones are freed
// so endless rotation does not grow the storage.
template <class T>
class Queue final {
 public:
  explicit Queue(int capacity = 0) : capacity_(capacity) {}

  void enQueue(const T& element) {
    if (size_ == 0) {
      // An empty queue always restarts at position 1.
      items_.clear();
      head_ = 0;
      rear_ = 1;
      base_ = 1;
      items_.push_back(element);
      size_ = 1;
      return;
    }
    ++rear_;
    items_.push_back(element);
    ++size_;
  }

  std::optional<T> deQueue() {
    if (size_ == 0) {
      Log::e("Error: The Queue is empty.");
      return std::nullopt;
    }
    --size_;
    ++head_;
    // Keep the element at the new head; drop everything before it.
    while (base_ < head_ && !items_.empty()) {
      items_.pop_front();
      ++base_;
    }
    return items_.front();
  }

  void clear() {
    items_.clear();
    size_ = 0;
    head_ = -1;
    rear_ = -1;
    base_ = 1;
  }

  bool isEmpty() const { return size_ == 0; }
  int size() const { return size_; }
  int capacity() const { return capacity_; }
  int head() const { return head_; }
  int rear() const { return rear_; }

  // The element stored at `position`, or nullptr when that position holds none any more.
  const T* at(int position) const {
    if (position < base_ || position > rear_) return nullptr;
    const auto index = static_cast<size_t>(position - base_);
    return index < items_.size() ? &items_[index] : nullptr;
  }

 private:
  int capacity_;
  std::deque<T> items_;  // positions base_ .. rear_
  int base_ = 1;
  int head_ = -1;
  int rear_ = -1;
  int size_ = 0;
};
