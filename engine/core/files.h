// Files read or written whole, with <cstdio> and POSIX calls only: no streams,
// so the web build carries no iostream or locale code. A failure says why in
// words that follow the file's name ("… cannot be read: it does not exist").
// Depends on the standard library only.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

constexpr size_t kMaxFileBytes = 16u << 20;  // 16 MiB: far above any file of ours

// The whole of a regular file of at most `maxBytes`; false with `why` otherwise.
// Never blocks on a pipe or a device.
bool ReadRegularFile(const std::string& path, std::string& out, std::string& why, size_t maxBytes = kMaxFileBytes);
// Replaces the file with `text`; false with `why` when it cannot.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& why);

}  // namespace eng
