// Replay files: a player's presses, drags, releases and back-key presses as
// JSON lines, played back through the same input path as the real backends.
//
//   {"at": 1.0, "do": "press", "x": 0.5, "y": -2}      world coordinates
//   {"at": 1.2, "do": "move", "x": 0.5, "y": 1}
//   {"at": 1.4, "do": "release", "x": 0.5, "y": 1}
//   {"at": 2.0, "do": "key_down", "key": "back"}       and "key_up"
//   {"at": 3.0, "do": "tap", "object": "next"}         press and release at its collider's centre
//   {"at": 4.0, "do": "drag", "object": "cloth", "to": "mark" | [x, y], "seconds": 0.8}
//   {"do": "scene", "name": "blender"}                 waits for the next load of that scene
//   {"do": "include", "file": "blender.jsonl"}         another replay's steps, here
//
// "at" is game seconds: from the start of the run, or after a "scene" line from
// the frame that scene was first seen loaded. So a scene's own replay, written for
// --start-scene, plays unchanged inside the whole row once a "scene" line leads it
// in. Steps are played in the order of their "at" within each stretch between
// "scene" lines; an include is read relative to the including file and takes on
// the stretch it stands in. Blank lines and lines starting with # are skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/json.h"

namespace app {

struct ReplayStep {
  double at = 0;
  std::string action;
  eng::Vec2 point;       // press, move, release
  std::string object;    // tap, drag
  std::string toObject;  // drag target by name
  eng::Vec2 toPoint;     // drag target as a point
  bool toIsPoint = false;
  double seconds = 0;  // drag
  std::string file;    // where the step was written, for messages
  int line = 0;
};

// Throws std::runtime_error("<file>:<line>: <what is wrong>"). `name` is the
// file's path: includes are read relative to its folder.
std::vector<ReplayStep> ReadReplay(const std::string& path);
std::vector<ReplayStep> ParseReplay(const std::string& text, const std::string& name);

// Feeds the steps due by the coming frame's game time into eng::Input::Pending().
class ReplayPlayer {
 public:
  explicit ReplayPlayer(std::vector<ReplayStep> steps) : steps_(std::move(steps)) {}
  void Feed(double gameTimeOfNextFrame);
  bool Done() const { return next_ >= steps_.size() && !dragging_ && !tapRelease_; }

 private:
  void Pointer(int kind, eng::Vec2 world);
  std::vector<ReplayStep> steps_;
  size_t next_ = 0;
  double base_ = 0;         // game time that "at" counts from
  int sceneLoadSeen_ = -1;  // the scene load a "scene" line last waited for
  bool tapRelease_ = false;
  eng::Vec2 tapPoint_;
  bool dragging_ = false;
  double dragStart_ = 0, dragSeconds_ = 0;
  eng::Vec2 dragFrom_, dragTo_;
};

// Where a replay taps an object: the centre of its collider, else its position.
eng::Vec2 TapPointOf(const std::string& objectName);

}  // namespace app
