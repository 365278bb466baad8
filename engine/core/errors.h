// The failure convention: a handler that needs a scene object or component the
// scene lacks stops at that point. Lookups throw MissingObject; every host entry
// point (hook, message, delayed call, sequence step, tween or animation callback,
// UI binding) runs inside Guard(), which catches it, writes one log line naming
// the handler and the missing thing, and lets the frame loop go on.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

class MissingObject : public std::runtime_error {
 public:
  explicit MissingObject(const std::string& what) : std::runtime_error(what) {}
};

// Runs fn; a MissingObject (or any other exception) ends only this handler.
// The handler is named "<who>.<what>" in the log line, e.g.
// "NextSceneScript.PlayNextScene"; the name is only built when something fails.
void ReportHandlerFailure(std::string_view who, std::string_view what, const std::exception& e, bool missing);

template <class Fn>
bool Guard(std::string_view who, std::string_view what, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const MissingObject& e) {
    ReportHandlerFailure(who, what, e, true);
  } catch (const std::exception& e) {
    ReportHandlerFailure(who, what, e, false);
  }
  return false;
}

}  // namespace eng
