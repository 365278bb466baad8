// The failure convention: a handler that needs a scene object or component the
// scene lacks stops at that point. Lookups throw MissingObject; every host entry
// point (hook, message, delayed call, sequence step, tween or animation callback,
// UI binding) runs inside Guard(), which catches it, writes one log line naming
// the handler and the missing thing, and lets the frame loop go on.
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class MissingObject : public std::runtime_error {
 public:
  explicit MissingObject(const std::string& what) : std::runtime_error(what) {}
};

// Runs fn; a MissingObject (or any other exception) ends only this handler.
// `handler` names it in the log line, e.g. "NextSceneScript.PlayNextScene".
template <class Fn>
void Guard(const std::string& handler, Fn&& fn);

void ReportHandlerFailure(const std::string& handler, const std::exception& e, bool missing);

template <class Fn>
void Guard(const std::string& handler, Fn&& fn) {
  try {
    fn();
  } catch (const MissingObject& e) {
    ReportHandlerFailure(handler, e, true);
  } catch (const std::exception& e) {
    ReportHandlerFailure(handler, e, false);
  }
}

}  // namespace eng
