// A row of small scene files written for one test, installed as the build order.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/data/scene_file.h"
#include "temp_dir.h"

namespace scoop_test {

class TempScenes {
 public:
  // names[i] is level i; files maps a scene name to its JSON text.
  TempScenes(eng::World& w, const std::vector<std::string>& names, const std::map<std::string, std::string>& files) {
    eng::Json build = {{"scenes", eng::Json::array()}};
    for (auto& name : names) {
      eng::Json e = {{"name", name}, {"file", name + ".json"}};
      if (name == "scene1") e["aliases"] = {"Scene1"};
      build["scenes"].push_back(e);
      auto it = files.find(name);
      std::ofstream(dir_ / (name + ".json")) << (it != files.end() ? it->second : std::string(R"({"objects": []})"));
    }
    std::ofstream(dir_ / "build.json") << build.dump();
    eng::InstallScenes(w, (dir_ / "build.json").string());
  }
  const std::filesystem::path& Dir() const { return *dir_; }

 private:
  TempDir dir_;
};

}  // namespace scoop_test
