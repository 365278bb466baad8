// The game is deterministic: the row replay, run twice by the real binary with
// the same seed, writes byte-identical traces (every scene, sound, particle,
// ad and log line, with its time and frame). The browser test compares the web
// build's trace of the same replay with the native one.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(E2eDeterminism, TheRowReplayTwiceGivesByteIdenticalTraces) {
  scoop_test::TempDir dir;
  const std::string replay = std::string(SCOOP_SOURCE_DIR) + "/tests/e2e/replays/row.jsonl";
  std::string traces[2];
  for (int run = 0; run < 2; ++run) {
    fs::path trace = dir / ("run" + std::to_string(run) + ".jsonl");
    auto r =
        scoop_test::RunGame("--headless --seed 7 --max-seconds 22 --replay " + replay + " --trace " + trace.string());
    ASSERT_EQ(r.code, 0) << r.err;
    traces[run] = ReadAll(trace);
  }
  ASSERT_NE(traces[0].find("\"kind\":\"scene\""), std::string::npos) << "the run traced no scene";
  if (traces[0] == traces[1]) return;
  // Where they part, for the report.
  size_t at = 0;
  while (at < traces[0].size() && at < traces[1].size() && traces[0][at] == traces[1][at]) ++at;
  size_t line = traces[0].rfind('\n', at);
  line = line == std::string::npos ? 0 : line + 1;
  ADD_FAILURE() << "the traces part at byte " << at << ":\n  "
                << traces[0].substr(line, traces[0].find('\n', at) - line) << "\n  "
                << traces[1].substr(line, traces[1].find('\n', at) - line);
}

}  // namespace
