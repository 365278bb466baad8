/*
 * Reads and writes whole files through POSIX descriptors, and takes paths and folder listings
 * apart as plain strings. Reading checks what was opened through the descriptor itself, so the
 * checks and the bytes concern the same file. Writing runs OpenForWriting, WriteAll and close in
 * that order, and success needs all three. FilesIn builds each candidate with JoinPath and filters
 * it with IsRegularFile.
 */
#include "engine/core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

// The text in `out` counts only when this returns true: a failed open leaves the old content, a
// failed read leaves the part read so far.
bool ReadRegularFile(const std::string& path, std::string& out, std::string& why, size_t maxBytes) {
  // Opened without blocking, then checked: a pipe or a device is never read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT ? "does not exist" : std::string("cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
    ::close(fd);
    return false;
  }
  if (size_t(st.st_size) > maxBytes) {
    why = "is larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return false;
  }
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot be read (") + std::strerror(errno) + ")";
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // The size from fstat is only a first check: a file that grows while it is read is stopped
    // here, before the excess is appended.
    if (out.size() + size_t(n) > maxBytes) {
      why = "is larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return false;
    }
    out.append(buf, size_t(n));
  }
  ::close(fd);
  return true;
}

int OpenForWriting(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// A write may take fewer bytes than asked, so `done` moves on by what was taken; empty text
// succeeds without a call.
bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text, std::string& why) {
  int fd = OpenForWriting(path);
  if (fd < 0) {
    why = std::string("cannot be opened for writing (") + std::strerror(errno) + ")";
    return false;
  }
  bool ok = WriteAll(fd, text);
  // close stands first so that it runs even after a failed write; its own error also counts as a
  // failure.
  ok = ::close(fd) == 0 && ok;
  if (!ok) why = "cannot be written in full";
  return ok;
}

std::string ParentDir(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  // Skips a run of slashes: "a//b" has its last slash at 2, the last other character at 0, and
  // gives "a".
  size_t end = path.find_last_not_of('/', slash);
  return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || (!name.empty() && name[0] == '/')) return name;
  std::string path;  // one allocation: the catalogue joins hundreds at the start
  path.reserve(dir.size() + 1 + name.size());
  path += dir;
  if (dir.back() != '/') path += '/';
  path += name;
  return path;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> FilesIn(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return out;
  while (const dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    // The strict comparison leaves out a file named just ".json" when that is the suffix.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        IsRegularFile(JoinPath(dir, name)))
      out.push_back(name);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace eng
