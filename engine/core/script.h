// The base of every game script component. The host calls the hooks a script
// overrides; input and physics deliver press, drag step, release and trigger
// contacts. Scripts reach the rest of the host through world.h.
#pragma once

#include <string>

#include "engine/core/arg.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace eng {

class Collider;

class Script : public Component {
 public:
  static constexpr bool kIsScript = true;

  // Input hooks: pressed, then a drag step every frame while the pointer is held
  // (also when it does not move), then released when it lifts.
  virtual void OnPress() {}
  virtual void OnDrag() {}
  virtual void OnRelease() {}
  // A new overlap of this object's collider with `other`, at least one being a trigger.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }

  // Delayed call of one of this script's operations by name, after game seconds.
  // Runs even if the object is hidden meanwhile; dies with the script.
  void Invoke(const std::string& op, float seconds, Arg arg = {});
  void CancelInvoke(const std::string& op);
  bool IsInvoking(const std::string& op) const;

  // Starts a sequence owned by this script; it runs at once until its first wait.
  void StartSequence(Seq seq, const std::string& name = "sequence");
  // Starts the sequence operation with this name (0 or 1 argument).
  void StartSequence(const std::string& op, Arg arg = {});
  void StopSequences();
};

}  // namespace eng
