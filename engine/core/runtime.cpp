// Log, trace, random numbers, the current platform and the failure report.
#include <unistd.h>

#include <cstdio>
#include <random>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace eng {

// ---------------------------------------------------------------- trace

namespace {
// The list is a local static, built on first use, so a line can be traced even while other files'
// globals are still being set up.
std::vector<Json>& TraceLines() {
  static std::vector<Json> lines;
  return lines;
}
int& TraceFile() {  // a descriptor: each line is written whole as it comes
  static int fd = -1;
  return fd;
}
bool gQuiet = false;
}  // namespace

void Trace::Write(const std::string& kind, Json fields) {
  Json line = Json::object();
  World* w = World::TryCurrent();
  // Game time is rounded to four decimals, so 1.23456 is written as 1.2346. With no World yet,
  // time and frame are 0, which lets early log lines through.
  line["t"] = w ? std::round(w->GetClock().gameTime * 1e4) / 1e4 : 0.0;
  line["frame"] = w ? w->GetClock().frame : 0;
  line["kind"] = kind;
  // Fields go in after t, frame and kind, so a field with one of those names replaces it. Only
  // strings at the top level pass through ValidUtf8.
  for (auto& [k, v] : fields.items()) line[k] = v.is_string() ? Json(ValidUtf8(v.get_ref<const std::string&>())) : v;
  if (TraceFile() >= 0) WriteAll(TraceFile(), line.dump() + '\n');
  // A long play session must not grow without end: the oldest half goes when the
  // lines kept in memory reach the cap (the trace file, when open, keeps them all).
  constexpr size_t kKeep = 100000;
  auto& lines = TraceLines();
  // With 100000 lines held, the first 50000 go and the new one makes 50001. Checking before the
  // push keeps the count from passing 100000.
  if (lines.size() >= kKeep) lines.erase(lines.begin(), lines.begin() + kKeep / 2);
  lines.push_back(std::move(line));
}

const std::vector<Json>& Trace::Lines() { return TraceLines(); }
void Trace::Clear() { TraceLines().clear(); }

bool Trace::OpenFile(const std::string& path) {
  // The earlier file is closed first, so when the new one cannot be opened, lines are kept in
  // memory only.
  CloseFile();
  TraceFile() = OpenForWriting(path);
  return TraceFile() >= 0;
}

void Trace::CloseFile() {
  if (TraceFile() >= 0) ::close(TraceFile());
  TraceFile() = -1;
}

std::vector<Json> Trace::Of(const std::string& kind) {
  std::vector<Json> out;
  for (auto& l : TraceLines())
    if (l["kind"] == kind) out.push_back(l);
  return out;
}

// ---------------------------------------------------------------- log

size_t Utf8SequenceAt(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length; a continuation byte such as 0x80 fits no
  // pattern and gives 0. For E2 82 AC the length is 3 and cp goes 0x2, 0x82, 0x20AC.
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  bool ok = len > 0 && i + len <= s.size();
  uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1Fu : len == 3 ? c & 0x0Fu : c & 0x07u;
  for (size_t k = 1; ok && k < len; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + k]);
    ok = (n & 0xC0) == 0x80;
    cp = (cp << 6) | (n & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
  static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the 0x80 a two-byte form must reach, so it is refused.
  ok = ok && cp >= kLeast[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
  return ok ? len : 0;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t len = Utf8SequenceAt(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (size_t len = Utf8SequenceAt(s, i)) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      // Each bad byte becomes one U+FFFD and only that byte is skipped, so a good character right
      // after it survives.
      out += "\xEF\xBF\xBD";
      i += 1;
    }
  }
  return out;
}

void Log(const std::string& raw) {
  std::string text = ValidUtf8(raw);
  // Quiet mode silences stderr only; the trace still gets the line.
  if (!gQuiet) std::fputs(("[scoop] " + text + "\n").c_str(), stderr);
  Trace::Write("log", {{"text", text}});
}

void SetLogQuiet(bool quiet) { gQuiet = quiet; }

void ReportHandlerFailure(std::string_view who, std::string_view what, const std::exception& e, bool missing) {
  std::string line = std::string(who) + "." + std::string(what) + (missing ? " stopped: " : " failed: ") + e.what();
  Log(line);
}

// ---------------------------------------------------------------- random

namespace {
std::mt19937_64& Rng() {
  // The fixed seed makes runs draw the same numbers until SeedRandom is called.
  static std::mt19937_64 rng(20261223);
  return rng;
}
}  // namespace

void SeedRandom(uint64_t seed) { Rng().seed(seed); }

float RandomRange(float lo, float hi) {
  // Both ends included: u runs over [0, 1] inclusive.
  double u = double(Rng()() >> 11) / double((uint64_t(1) << 53) - 1);
  return float(lo + (hi - lo) * u);
}

int RandomRange(int lo, int hi) {
  // The upper end is left out: (0, 3) gives 0, 1 or 2. An empty or reversed range returns lo
  // without drawing, as the distribution needs its bounds in order.
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Rng());
}

// ---------------------------------------------------------------- platform

namespace {
Platform& NullPlatform() {
  static Platform p;
  return p;
}
Platform* gPlatform = nullptr;
}  // namespace

// The default Platform serves until one is set, and again after SetPlatform(nullptr).
Platform& CurrentPlatform() { return gPlatform ? *gPlatform : NullPlatform(); }
void SetPlatform(Platform* p) { gPlatform = p; }

}  // namespace eng
