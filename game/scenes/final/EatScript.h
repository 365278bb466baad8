// A bite surface: each press takes a bite where the finger is. It counts the
// bite through a FinalScene of its own (made with it, not taken from the scene).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "game/scenes/final/FinalScene.h"

class EatScript : public eng::Script {
  SCOOP_TYPE(EatScript)
 public:
  void OnPress() override;

  // Press events; only ActionDownEvent is raised, after each bite. Nothing in the game listens.
  using Listener = std::function<void()>;
  void AddActionDownEvent(Listener l) { ActionDownEvent.push_back(std::move(l)); }
  void AddActionMoveEvent(Listener l) { ActionMoveEvent.push_back(std::move(l)); }
  void AddActionUpEvent(Listener l) { ActionUpEvent.push_back(std::move(l)); }
  void ClearActionDownEvent() { ActionDownEvent.clear(); }
  void ClearActionMoveEvent() { ActionMoveEvent.clear(); }
  void ClearActionUpEvent() { ActionUpEvent.clear(); }

 private:
  FinalScene fsScript;
  eng::Vec3 screenPoint;  // the depth of the press point: never set, so 0
  std::vector<Listener> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
};
