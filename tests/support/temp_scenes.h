// A row of small scene files written for one test, installed as the build order.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/data/scene_file.h"

namespace scoop_test {

class TempScenes {
 public:
  // names[i] is level i; files maps a scene name to its JSON text.
  TempScenes(eng::World& w, const std::vector<std::string>& names, const std::map<std::string, std::string>& files) {
    static int n = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("scoop-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(dir_);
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
  ~TempScenes() { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace scoop_test
