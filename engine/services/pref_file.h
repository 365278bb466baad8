// The preference blob in a file, for the native backends. Writes go to a
// temporary file beside it, are flushed to disk and then renamed over the old
// file, so a crash leaves either the old blob or the new one, never half of one.
// Only a regular file is read, replaced or set aside: a folder, a pipe or a
// device at the path is left alone and reads as no preferences.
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
  // Empty when `path` is a regular file or missing; otherwise what it is instead
  // ("is a folder, not a file"). Read, Write and SetAside leave such a path alone.
  static std::string NotAFile(const std::string& path);
  const std::string& Path() const { return path_; }

  // $XDG_DATA_HOME/scoop-kitchen/prefs.json, else ~/.local/share/scoop-kitchen/prefs.json.
  static std::string DefaultPath();

 private:
  std::string path_;
};

}  // namespace eng
