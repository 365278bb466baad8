// Reads every scene of the build order the way the game stages it, without
// running it, and lists every problem at once: unknown types and fields, wrong
// values, dangling references, operation names no script of their target has.
//   scene_check [assets/scenes/build.json]     exit status 1 and the problems if any
#include <cstdio>
#include <exception>
#include <string>

#include "engine/data/scene_file.h"

int main(int argc, char** argv) {
  const std::string buildFile = argc > 1 ? argv[1] : eng::AssetsDir() + "/scenes/build.json";
  int problems = 0, scenes = 0;
  try {
    for (const eng::SceneEntry& entry : eng::ReadBuildOrder(buildFile)) {
      ++scenes;
      try {
        eng::World world;
        eng::BuildSceneFile(world, entry.file);
      } catch (const std::exception& e) {
        std::string text = e.what();
        for (char c : text) problems += c == '\n';
        ++problems;
        std::printf("%s\n", text.c_str());
      }
    }
  } catch (const std::exception& e) {
    std::printf("%s\n", e.what());
    return 1;
  }
  std::printf("scene_check: %d scenes, %d problem%s\n", scenes, problems, problems == 1 ? "" : "s");
  return problems ? 1 : 0;
}
