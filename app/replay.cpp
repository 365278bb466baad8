/*
 * Reads replay files into one flat, sorted list of steps and plays that list into the engine's
 * pending input. Parse checks a file line by line and calls itself for includes; ParseReplay then
 * sorts the steps within their stretches. Feed is meant to run once before each step of the world:
 * it first carries on a tap or drag already begun, and otherwise starts the steps that are due.
 * Objects are looked up when their step plays, so a name that matches nothing shows up only then.
 */
#include "app/replay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/sort.h"
#include "engine/core/world.h"
#include "engine/data/json_file.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"

namespace app {

using json = eng::Json;

namespace {

constexpr int kMaxIncludeDepth = 8;  // deeper than any real row; stops a file that includes itself

// Only a regular file: a replay at a pipe or a device never blocks the start.
std::string ReadFile(const std::string& path) {
  std::string text, why;
  if (!eng::ReadRegularFile(path, text, why)) throw std::runtime_error(path + ": cannot be read: it " + why);
  return text;
}

// Keeps the closing slash so that a file name can be added directly: "row/all.jsonl" gives "row/",
// and a bare name gives an empty string.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Appends the file's steps to `out`; `stretch` numbers the stretches between
// "scene" lines across the includes, so the sort never moves a step past one.
void Parse(const std::string& text, const std::string& name, int depth, int& stretch,
           std::vector<std::pair<int, ReplayStep>>& out) {
  int lineNo = 0;
  for (size_t at = 0; at < text.size();) {
    // With no newline left, find gives npos and the line runs to the end of the text; `at` then
    // passes the size and the loop ends.
    size_t end = std::min(text.find('\n', at), text.size());
    std::string raw = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string::npos || raw[first] == '#') continue;
    auto fail = [&](const std::string& what) {
      throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": " + what);
    };
    json j;
    try {
      j = eng::ParseJson(raw, name);
    } catch (const eng::JsonError&) {
      fail("not a JSON object");
    }
    if (!j.is_object()) fail("not a JSON object");
    if (!j.contains("do") || !j["do"].is_string()) fail("\"do\" is missing");
    ReplayStep s;
    s.file = name;
    s.line = lineNo;
    s.action = j["do"].get<std::string>();
    // Within the loop body this name hides the parameter `text`, which the loop's header still
    // reads.
    auto text = [&](const char* key, const char* what) {
      if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
        fail(std::string("\"") + key + "\" must " + what);
      return j[key].get<std::string>();
    };
    if (s.action == "include") {
      if (depth >= kMaxIncludeDepth) fail("includes nest deeper than " + std::to_string(kMaxIncludeDepth));
      std::string path = FolderOf(name) + text("file", "name a replay file");
      // `stretch` is shared with the included file, so a "scene" line in there also opens a new
      // stretch for the lines that follow this include.
      Parse(ReadFile(path), path, depth + 1, stretch, out);
      continue;
    }
    if (s.action == "scene") {
      s.object = text("name", "name a scene");
      out.push_back({++stretch, std::move(s)});
      continue;
    }
    if (!j.contains("at") || !j["at"].is_number() || !(j["at"].get<double>() >= 0) || j["at"].get<double>() > 1e9)
      fail("\"at\" must be game seconds >= 0");
    s.at = j["at"].get<double>();
    auto number = [&](const char* key) {
      if (!j.contains(key) || !j[key].is_number() || std::fabs(j[key].get<double>()) > 1e6)
        fail(std::string("\"") + key + "\" must be a number");
      return j[key].get<float>();
    };
    if (s.action == "press" || s.action == "move" || s.action == "release") {
      s.point = {number("x"), number("y")};
    } else if (s.action == "key_down" || s.action == "key_up") {
      if (!j.contains("key") || j["key"] != "back") fail("\"key\" must be \"back\"");
    } else if (s.action == "tap") {
      s.object = text("object", "name an object");
    } else if (s.action == "drag") {
      s.object = text("object", "name an object");
      if (!j.contains("to")) fail("\"to\" must name an object or be [x, y]");
      const json& to = j["to"];
      if (to.is_string()) {
        s.toObject = to.get<std::string>();
      } else if (to.is_array() && to.size() == 2 && to[0].is_number() && to[1].is_number() &&
                 std::fabs(to[0].get<double>()) <= 1e6 && std::fabs(to[1].get<double>()) <= 1e6) {
        s.toIsPoint = true;
        s.toPoint = {to[0].get<float>(), to[1].get<float>()};
      } else {
        fail("\"to\" must name an object or be [x, y]");
      }
      s.seconds = number("seconds");
      // Feed divides by this length, so 0 must not get through.
      if (s.seconds <= 0) fail("\"seconds\" must be more than 0");
    } else {
      fail("unknown action \"" + s.action + "\" (press, move, release, key_down, key_up, tap, drag, scene, include)");
    }
    out.push_back({stretch, std::move(s)});
  }
}

}  // namespace

std::vector<ReplayStep> ParseReplay(const std::string& text, const std::string& name) {
  std::vector<std::pair<int, ReplayStep>> tagged;
  int stretch = 0;
  Parse(text, name, 0, stretch, tagged);
  // A "scene" line opens its stretch (it sorts first there, at 0).
  eng::StableSort(tagged, [](const auto& a, const auto& b) {
    // Steps of equal time keep their written order, so a press and a release both at 2.0 stay in
    // sequence, and a "scene" line, whose time is 0, stays ahead of a step at 0.
    return a.first != b.first ? a.first < b.first : a.second.at < b.second.at;
  });
  std::vector<ReplayStep> steps;
  steps.reserve(tagged.size());
  for (auto& [_, s] : tagged) steps.push_back(std::move(s));
  return steps;
}

std::vector<ReplayStep> ReadReplay(const std::string& path) { return ParseReplay(ReadFile(path), path); }

eng::Vec2 TapPointOf(const std::string& objectName) {
  eng::Object& o = eng::Find(objectName);
  eng::Vec3 centre;
  if (eng::ColliderCentre(o, centre)) return centre.XY();
  return o.Position().XY();
}

void ReplayPlayer::Pointer(int kind, eng::Vec2 world) {
  // The point is converted with the main camera as it stands at this moment, so a camera that
  // moves between two events changes where the same world point lands on the screen.
  eng::Vec3 px = eng::Camera::Main().WorldToScreen({world.x, world.y, 0});
  eng::Input::Pending().events.push_back({eng::PointerEvent::Kind(kind), {px.x, px.y}, -1});
}

void ReplayPlayer::Feed(double t) {
  constexpr double kEps = 1e-6;
  // A tap releases one frame after its press; a drag moves a little every frame.
  if (tapRelease_) {
    Pointer(eng::PointerEvent::Up, tapPoint_);
    tapRelease_ = false;
    return;
  }
  if (dragging_) {
    // A drag begun at 4.0 for 0.8 s is a quarter done at 4.2. The cap at 1 keeps a late frame from
    // carrying the finger past the target.
    double u = std::min(1.0, (t - dragStart_) / dragSeconds_);
    eng::Vec2 p = dragFrom_ + (dragTo_ - dragFrom_) * float(u);
    Pointer(eng::PointerEvent::Move, p);
    if (u >= 1.0) {
      // The finger lifts in the next frame, so the last move gets its drag step.
      dragging_ = false;
      tapPoint_ = p;
      tapRelease_ = true;
    }
    // Steps that fall due meanwhile are played late, not dropped, since next_ stays where it is.
    return;  // one gesture at a time
  }
  while (next_ < steps_.size()) {
    const ReplayStep& s = steps_[next_];
    if (s.action == "scene") {
      // Waits for a load of that scene newer than the one the last "scene" line saw.
      const eng::World& w = eng::World::Current();
      // The return holds back the steps after this line too. Comparing load counts makes two lines
      // that name the same scene wait for two separate loads.
      if (w.CurrentSceneName() != s.object || w.SceneLoads() == sceneLoadSeen_) return;
      sceneLoadSeen_ = w.SceneLoads();
      // If the scene is first seen at 12.5, a step at 1.0 falls due at 13.5.
      base_ = t;
      ++next_;
      continue;
    }
    if (base_ + s.at > t + kEps) return;
    // Moved on before the step is played, so one whose object is missing is skipped and not tried
    // again in the next frame.
    ++next_;
    eng::InputFrame& in = eng::Input::Pending();
    try {
      if (s.action == "press") Pointer(eng::PointerEvent::Down, s.point);
      if (s.action == "move") Pointer(eng::PointerEvent::Move, s.point);
      if (s.action == "release") Pointer(eng::PointerEvent::Up, s.point);
      if (s.action == "key_down") in.backDown++;
      if (s.action == "key_up") in.backUp++;
      if (s.action == "tap") {
        tapPoint_ = TapPointOf(s.object);
        Pointer(eng::PointerEvent::Down, tapPoint_);
        tapRelease_ = true;
        return;
      }
      if (s.action == "drag") {
        // Both ends are looked up before anything is queued, so a missing target leaves no press
        // without a release. They are fixed from here on: a target that moves during the drag is
        // not followed.
        dragFrom_ = TapPointOf(s.object);
        dragTo_ = s.toIsPoint ? s.toPoint : TapPointOf(s.toObject);
        dragStart_ = t;
        dragSeconds_ = s.seconds;
        dragging_ = true;
        Pointer(eng::PointerEvent::Down, dragFrom_);
        return;
      }
    } catch (const eng::MissingObject& e) {
      // The file by its own name: the same trace wherever the replay lies (native or web).
      eng::Log("replay " + s.file.substr(s.file.find_last_of('/') + 1) + " line " + std::to_string(s.line) +
               " skipped: " + e.what());
    }
  }
}

}  // namespace app
