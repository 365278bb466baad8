// Log, trace, random numbers, the current platform and the failure report.
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace eng {

// ---------------------------------------------------------------- trace

namespace {
std::vector<nlohmann::json>& TraceLines() {
  static std::vector<nlohmann::json> lines;
  return lines;
}
std::ofstream& TraceFile() {
  static std::ofstream f;
  return f;
}
bool gQuiet = false;
}  // namespace

void Trace::Write(const std::string& kind, nlohmann::json fields) {
  nlohmann::json line = nlohmann::json::object();
  World* w = World::TryCurrent();
  line["t"] = w ? std::round(w->GetClock().gameTime * 1e4) / 1e4 : 0.0;
  line["frame"] = w ? w->GetClock().frame : 0;
  line["kind"] = kind;
  for (auto& [k, v] : fields.items()) line[k] = v;
  if (TraceFile().is_open()) {
    TraceFile() << line.dump() << '\n';
    TraceFile().flush();
  }
  // A long play session must not grow without end: the oldest half goes when the
  // lines kept in memory reach the cap (the trace file, when open, keeps them all).
  constexpr size_t kKeep = 100000;
  auto& lines = TraceLines();
  if (lines.size() >= kKeep) lines.erase(lines.begin(), lines.begin() + kKeep / 2);
  lines.push_back(std::move(line));
}

const std::vector<nlohmann::json>& Trace::Lines() { return TraceLines(); }
void Trace::Clear() { TraceLines().clear(); }

bool Trace::OpenFile(const std::string& path) {
  TraceFile().open(path, std::ios::out | std::ios::trunc);
  return TraceFile().is_open();
}

void Trace::CloseFile() {
  if (TraceFile().is_open()) TraceFile().close();
}

std::vector<nlohmann::json> Trace::Of(const std::string& kind) {
  std::vector<nlohmann::json> out;
  for (auto& l : TraceLines())
    if (l["kind"] == kind) out.push_back(l);
  return out;
}

// ---------------------------------------------------------------- log

void Log(const std::string& text) {
  if (!gQuiet) std::fprintf(stderr, "[scoop] %s\n", text.c_str());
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

Platform& CurrentPlatform() { return gPlatform ? *gPlatform : NullPlatform(); }
void SetPlatform(Platform* p) { gPlatform = p; }

}  // namespace eng
