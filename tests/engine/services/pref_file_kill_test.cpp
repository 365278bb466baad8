// The preference save under kill -9: a child saves in a loop and is killed at a
// random point; whatever moment it dies, the file holds the old or the new
// content whole, never a mix or a cut.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/services/pref_file.h"
#include "support/run_game.h"

namespace {

TEST(PrefFileKill, ASaveKilledAnywhereLeavesTheOldOrTheNewFile) {
  scoop_test::TempDir dir;
  const std::string path = (dir / "prefs.json").string();
  const std::string a = R"({"RateUs":0,"sounds":1})";
  const std::string b = R"({"RateUs":1,"escbtn":1,"sounds":0,")" + std::string(3000, 'x') + R"(":1})";
  ASSERT_TRUE(eng::PrefFile(path).Write(a));
  const char* env = std::getenv("SCOOP_KILL_TRIALS");
  const int trials = env ? std::atoi(env) : 40;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int seenA = 0, seenB = 0;
  for (int t = 0; t < trials; ++t) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        eng::PrefFile(path).Write(b);
        eng::PrefFile(path).Write(a);
      }
    }
    ::usleep(useconds_t(200 + rng() % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string now = ss.str();
    ASSERT_TRUE(now == a || now == b) << "trial " << t << ": " << now.size() << " bytes: " << now.substr(0, 60);
    (now == a ? seenA : seenB)++;
  }
  std::printf("kill -9: %d trials, old content %d times, new %d times\n", trials, seenA, seenB);
}

}  // namespace
