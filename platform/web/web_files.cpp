// The game's files on the web: a read-only file system in memory, filled by
// the page from one download (web/make_site.mjs packs assets/ into scoop.pack;
// web/page.js hands each file to ScoopWebFile before main()). The game opens,
// reads and lists its files as it does natively (open, stat, std::filesystem,
// ifstream); here the few system calls that libc makes for that are answered
// from memory, so the page needs no JavaScript file system of Emscripten's
// (the build links with -sFILESYSTEM=0). Writing is refused: on the web,
// preferences go to localStorage and pictures to a download.
#include <dirent.h>
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <wasi/api.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct File {
  const unsigned char* data = nullptr;
  size_t size = 0;
};

struct Open {
  std::string path;
  bool dir = false;
  uint64_t pos = 0;  // bytes for a file, entries for a folder
};

// Function-local statics: a file may arrive before the program's constructors run.
std::map<std::string, File>& Files() {
  static std::map<std::string, File> files;
  return files;
}
std::set<std::string>& Dirs() {
  static std::set<std::string> dirs{"/"};
  return dirs;
}
std::map<int, Open>& Fds() {
  static std::map<int, Open> fds;
  return fds;
}

// "/assets/scenes/../art/./x.svg" -> "/assets/art/x.svg"; relative paths start at "/".
std::string Normal(const std::string& path) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string Joined(long dirfd, const char* path) {
  if (path[0] == '/' || dirfd == AT_FDCWD) return Normal(path);
  auto it = Fds().find(int(dirfd));
  return it == Fds().end() ? std::string() : Normal(it->second.path + "/" + path);
}

long Stat(const std::string& path, struct stat* st) {
  std::memset(st, 0, sizeof *st);
  st->st_nlink = 1;
  st->st_blksize = 4096;
  if (auto f = Files().find(path); f != Files().end()) {
    st->st_mode = S_IFREG | 0444;
    st->st_size = off_t(f->second.size);
    st->st_blocks = blkcnt_t((f->second.size + 511) / 512);
    st->st_ino = ino_t(std::distance(Files().begin(), f) + 1);
    return 0;
  }
  if (Dirs().count(path)) {
    st->st_mode = S_IFDIR | 0555;
    st->st_ino = ino_t(Files().size() + std::distance(Dirs().begin(), Dirs().find(path)) + 1);
    return 0;
  }
  return -ENOENT;
}

// A folder's entries, in name order: ".", "..", then its files and folders.
std::vector<std::pair<std::string, unsigned char>> Entries(const std::string& dir) {
  std::vector<std::pair<std::string, unsigned char>> out{{".", DT_DIR}, {"..", DT_DIR}};
  std::string prefix = dir == "/" ? "/" : dir + "/";
  std::set<std::string> seen;
  auto add = [&](const std::string& path, unsigned char type) {
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) return;
    std::string rest = path.substr(prefix.size());
    if (rest.find('/') == std::string::npos && seen.insert(rest).second) out.push_back({rest, type});
  };
  for (const auto& [path, file] : Files()) add(path, DT_REG);
  for (const std::string& path : Dirs()) add(path, DT_DIR);
  return out;
}

}  // namespace

// [SECTION] From the page: one file, kept where the page put it (never freed)
extern "C" EMSCRIPTEN_KEEPALIVE void ScoopWebFile(const char* path, const unsigned char* data, int size) {
  std::string p = Normal(path);
  Files()[p] = {data, size_t(size)};
  for (size_t slash = p.rfind('/'); slash != std::string::npos && slash > 0; slash = p.rfind('/', slash - 1))
    Dirs().insert(p.substr(0, slash));
}

// [SECTION] The system calls libc makes for reading files and folders
extern "C" {

long __syscall_open(long path, long flags, ...) {
  std::string p = Normal(reinterpret_cast<const char*>(path));
  if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)))
    return Files().count(p) || Dirs().count(p) ? -EROFS : -EACCES;
  bool dir = Dirs().count(p) > 0;
  if (!dir && !Files().count(p)) return -ENOENT;
  if ((flags & O_DIRECTORY) && !dir) return -ENOTDIR;
  int fd = 3;
  while (Fds().count(fd)) ++fd;
  Fds()[fd] = {p, dir, 0};
  return fd;
}

long __syscall_stat64(long path, long buf) {
  return Stat(Normal(reinterpret_cast<const char*>(path)), reinterpret_cast<struct stat*>(buf));
}

long __syscall_lstat64(long path, long buf) { return __syscall_stat64(path, buf); }

long __syscall_fstat64(long fd, long buf) {
  auto it = Fds().find(int(fd));
  if (it == Fds().end()) return -EBADF;
  return Stat(it->second.path, reinterpret_cast<struct stat*>(buf));
}

long __syscall_fstatat64(long dirfd, long path, long buf, long flags) {
  const char* p = reinterpret_cast<const char*>(path);
  if (p[0] == '\0' && (flags & AT_EMPTY_PATH)) return __syscall_fstat64(dirfd, buf);
  std::string full = Joined(dirfd, p);
  return full.empty() ? -EBADF : Stat(full, reinterpret_cast<struct stat*>(buf));
}

long __syscall_getdents64(long fd, long dirp, long count) {
  auto it = Fds().find(int(fd));
  if (it == Fds().end()) return -EBADF;
  if (!it->second.dir) return -ENOTDIR;
  auto entries = Entries(it->second.path);
  long written = 0;
  auto* out = reinterpret_cast<unsigned char*>(dirp);
  for (uint64_t& i = it->second.pos; i < entries.size() && written + long(sizeof(dirent)) <= count; ++i) {
    dirent d{};
    d.d_ino = ino_t(i + 1);
    d.d_off = off_t(i + 1);
    d.d_reclen = sizeof(dirent);
    d.d_type = entries[i].second;
    std::strncpy(d.d_name, entries[i].first.c_str(), sizeof d.d_name - 1);
    std::memcpy(out + written, &d, sizeof d);
    written += long(sizeof d);
  }
  return written;
}

// WASI's calls, as libc declares them (wasi/api.h): errno 0 is success. Defined
// here, they are no longer imports from the glue.
__wasi_errno_t __wasi_fd_read(__wasi_fd_t fd, const __wasi_iovec_t* iovs, size_t count, __wasi_size_t* nread) {
  auto it = Fds().find(int(fd));
  if (it == Fds().end()) return __WASI_ERRNO_BADF;
  if (it->second.dir) return __WASI_ERRNO_ISDIR;
  const File& f = Files()[it->second.path];
  __wasi_size_t n = 0;
  for (size_t k = 0; k < count; ++k) {
    uint64_t left = it->second.pos < f.size ? f.size - it->second.pos : 0;
    __wasi_size_t take = __wasi_size_t(std::min<uint64_t>(left, iovs[k].buf_len));
    std::memcpy(iovs[k].buf, f.data + it->second.pos, take);
    it->second.pos += take;
    n += take;
    if (take < iovs[k].buf_len) break;
  }
  *nread = n;
  return 0;
}

__wasi_errno_t __wasi_fd_seek(__wasi_fd_t fd, __wasi_filedelta_t offset, __wasi_whence_t whence,
                              __wasi_filesize_t* newOffset) {
  auto it = Fds().find(int(fd));
  if (it == Fds().end()) return __WASI_ERRNO_BADF;
  int64_t base = whence == 0   ? 0
                 : whence == 1 ? int64_t(it->second.pos)
                 : whence == 2 ? int64_t(it->second.dir ? 0 : Files()[it->second.path].size)
                               : -1;
  if (base < 0 || base + offset < 0) return __WASI_ERRNO_INVAL;
  it->second.pos = uint64_t(base + offset);
  *newOffset = it->second.pos;
  return 0;
}

__wasi_errno_t __wasi_fd_close(__wasi_fd_t fd) {
  if (fd <= 2) return 0;
  return Fds().erase(int(fd)) ? 0 : __WASI_ERRNO_BADF;
}

}  // extern "C"
