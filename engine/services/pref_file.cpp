/*
 * Keeps one text blob in one file and reports each outcome by its return value. NotAFile runs
 * ahead of every rename and write, so a folder or device at the path is refused first. Read tells
 * a missing file (nullopt) from an unreadable one (an empty string), which lets a caller call
 * SetAside before the next Write replaces the evidence.
 */
#include "engine/services/pref_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/data/json_file.h"

namespace eng {

namespace fs = std::filesystem;

std::string PrefFile::NotAFile(const std::string& path) {
  struct stat st {};
  // A missing path passes, because Write may create it; other failures, such as a folder that may
  // not be searched, do not.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : "cannot be looked at";
  if (S_ISREG(st.st_mode)) return "";
  return S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
}

std::optional<std::string> PrefFile::Read() const {
  std::string text, why;
  if (ReadRegularFile(path_, text, why, 1u << 20)) return text;
  // Missing, or not a file of ours: no preferences. A file of a mebibyte or more
  // (ours are a few hundred bytes) reads as broken, and so is set aside.
  if (!NotAFile(path_).empty() || !fs::exists(path_)) return std::nullopt;
  // An empty string is not valid JSON, so a caller that parses it sees a broken file, not an
  // absent one.
  return std::string();
}

bool PrefFile::Write(const std::string& blob) const {
  if (!NotAFile(path_).empty()) return false;
  std::error_code ec;
  fs::path p(path_);
  // An error here is not examined: if the folder is still missing, the open below fails and Write
  // returns false.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const char* data = blob.data();
  size_t left = blob.size();
  // write() may take fewer bytes than asked, so the loop moves on by what was taken.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    data += n;
    left -= size_t(n);
  }
  bool ok = ::fsync(fd) == 0;
  // close() stands first so that the descriptor is released even when fsync failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::string PrefFile::SetAside() const {
  if (!NotAFile(path_).empty()) return {};
  // Takes the first free number: with -1 and -2 present the file becomes -3. When all 999 are
  // taken it stays where it is and the result is empty.
  for (int n = 1; n < 1000; ++n) {
    std::string target = path_ + ".unreadable-" + std::to_string(n);
    if (fs::exists(target)) continue;
    std::error_code ec;
    fs::rename(path_, target, ec);
    return ec ? std::string() : target;
  }
  return {};
}

std::string PrefFile::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/scoop-kitchen/prefs.json";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/scoop-kitchen/prefs.json";
  return "scoop-kitchen-prefs.json";
}

}  // namespace eng
