#include "engine/services/pref_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

std::optional<std::string> PrefFile::Read() const {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool PrefFile::Write(const std::string& blob) const {
  std::error_code ec;
  fs::path p(path_);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const char* data = blob.data();
  size_t left = blob.size();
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
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::string PrefFile::SetAside() const {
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
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/scoop-kitchen/prefs.json";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/scoop-kitchen/prefs.json";
  return "scoop-kitchen-prefs.json";
}

}  // namespace eng
