// The preference blob in a file, for the native backends. Writes go to a
// temporary file beside it, are flushed to disk and then renamed over the old
// file, so a crash leaves either the old blob or the new one, never half of one.
#pragma once

#include <optional>
#include <string>

namespace eng {

class PrefFile {
 public:
  explicit PrefFile(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> Read() const;
  bool Write(const std::string& blob) const;
  std::string SetAside() const;  // renames the file to "<path>.unreadable-<n>"; returns the new name
  const std::string& Path() const { return path_; }

  // $XDG_DATA_HOME/scoop-kitchen/prefs.json, else ~/.local/share/scoop-kitchen/prefs.json.
  static std::string DefaultPath();

 private:
  std::string path_;
};

}  // namespace eng
