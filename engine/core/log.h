// The host's log: one line to stderr (unless quiet) and one "log" line in the trace.
#pragma once

#include <string>

namespace eng {

void Log(const std::string& text);
void SetLogQuiet(bool quiet);

}  // namespace eng
