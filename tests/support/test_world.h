// A fresh World per test, fed and stepped the way the frame loop does it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/data/scene_file.h"

namespace scoop_test {

constexpr float kFrame = 1.0f / 60.0f;

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    eng::SetLogQuiet(true);
    eng::Trace::Clear();
  }
  // Steps n frames of 1/60 s.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Steps until at least `seconds` of game time more have passed (time scale 1).
  void StepSeconds(double seconds) {
    double end = eng::GameTime() + seconds - 1e-6;
    while (eng::GameTime() < end) world.Step(kFrame);
  }
  // Builds objects from scene-file text and commits them as part of the scene.
  std::vector<eng::Object*> Build(const std::string& text, const std::string& path = "test.json") {
    auto roots = eng::BuildSceneText(world, text, path);
    world.Commit(roots);
    return roots;
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> out;
    for (auto& l : eng::Trace::Of("log")) out.push_back(l["text"].get<std::string>());
    return out;
  }
  bool LogHas(const std::string& part) const {
    for (auto& l : LogLines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  eng::World world;
};

}  // namespace scoop_test
