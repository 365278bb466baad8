// A folder of its own for one test's files, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace scoop_test {

// Ties a uniquely named folder under the system temp directory to an object's lifetime.
class TempDir {
 public:
  TempDir() {
    // Shared by all instances, so process 42 gets scoop-run-42-0, then scoop-run-42-1.
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("scoop-run-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  // A copy's destructor would delete the folder while the original still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& operator*() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace scoop_test
