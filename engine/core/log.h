// The host's log: one line to stderr (unless quiet) and one "log" line in the trace.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Every text that reaches a log or trace line goes through here: bytes that are
// not UTF-8 (a bad byte quoted from a broken file) become U+FFFD.
std::string ValidUtf8(std::string_view text);

void Log(const std::string& text);
void SetLogQuiet(bool quiet);

}  // namespace eng
