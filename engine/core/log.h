// The host's log: one line to stderr (unless quiet) and one "log" line in the trace.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Every text that reaches a log or trace line goes through here: bytes that are
// not UTF-8 (a bad byte quoted from a broken file) become U+FFFD.
std::string ValidUtf8(std::string_view text);
// The length of the UTF-8 sequence that starts at `at` (1 to 4), or 0 where none
// does: a stray or missing continuation byte, an overlong form, a surrogate, a
// value past U+10FFFF, or a sequence cut short by the end.
size_t Utf8SequenceAt(std::string_view text, size_t at);
// Whether the whole text is UTF-8.
bool IsUtf8(std::string_view text);

void Log(const std::string& text);
void SetLogQuiet(bool quiet);

}  // namespace eng
