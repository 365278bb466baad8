// Files read or written whole, with <cstdio> and POSIX calls only: no streams,
// so the web build carries no iostream or locale code. A failure says why in
// words that follow the file's name ("… cannot be read: it does not exist").
// Depends on the standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

constexpr size_t kMaxFileBytes = 16u << 20;  // 16 MiB: far above any file of ours

// The whole of a regular file of at most `maxBytes`; false with `why` otherwise.
// Never blocks on a pipe or a device.
bool ReadRegularFile(const std::string& path, std::string& out, std::string& why, size_t maxBytes = kMaxFileBytes);
// Replaces the file with `text`; false with `why` when it cannot.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& why);
// A file opened for writing, created or emptied: its descriptor, or -1.
int OpenForWriting(const std::string& path);
// All of `text` at the descriptor's place; false when it cannot.
bool WriteAll(int fd, const std::string& text);

// Paths as std::filesystem takes them apart, in a few lines instead of its
// library (the web build carries none of it). The folder of a path, as
// parent_path(): "a/b/c.json" -> "a/b", "c.json" -> "", "/c" -> "/".
std::string ParentDir(const std::string& path);
// `name` inside `dir`, as `dir / name`: an absolute name, or any name in "", stands alone.
std::string JoinPath(const std::string& dir, const std::string& name);
// A regular file, or a link to one.
bool IsRegularFile(const std::string& path);
// The names of the regular files in `dir` that end in `suffix` and have more
// than it, sorted: the same order on every machine. None when `dir` cannot be read.
std::vector<std::string> FilesIn(const std::string& dir, const std::string& suffix);

}  // namespace eng
