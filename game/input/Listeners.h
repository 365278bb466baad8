// A drag script's listener list: parameterless callbacks called in the order
// they joined. Nothing in the game joins them today; they are kept for scenes
// that want to hear a press, a step or a release.
#pragma once

#include <functional>
#include <utility>
#include <vector>

class Listeners {
 public:
  // Returns the id to leave with.
  int Join(std::function<void()> fn) {
    entries_.push_back({++last_, std::move(fn)});
    return last_;
  }
  void Leave(int id) {  // an id that is not in the list is ignored
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == id) {
        entries_.erase(it);
        return;
      }
  }
  void Call() const {
    auto copy = entries_;  // a listener may leave while being called
    for (auto& e : copy) e.second();
  }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<int, std::function<void()>>> entries_;
  int last_ = 0;
};
