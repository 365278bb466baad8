// The decoration scene played from its start through decorating, thirty-one
// bites and the final scene's camera, through the real binary, read from the trace.
#include <gtest/gtest.h>

#include <fstream>

#include "support/run_game.h"

namespace {

TEST(DecorationReplay, DecoratingEatingAndTheCameraEndInTheFinalSceneWithAPicture) {
  scoop_test::TempDir dir;
  // The decoration scene's own replay, then the final scene's camera (includes are read beside the file).
  for (const char* f : {"decoration.jsonl", "final.jsonl"})
    std::filesystem::copy_file(std::string(SCOOP_SOURCE_DIR) + "/tests/e2e/replays/" + f, dir / f);
  std::string replay = (dir / "decoration_then_final.jsonl").string();
  std::ofstream(replay) << "{\"do\": \"include\", \"file\": \"decoration.jsonl\"}\n"
                        << "{\"do\": \"scene\", \"name\": \"final\"}\n"
                        << "{\"do\": \"include\", \"file\": \"final.jsonl\"}\n";
  auto r = scoop_test::PlayReplay(replay,
                                  "--start-scene decoration --choose Selected_Cone=4 --choose Selected_Flavour=2 "
                                  "--max-seconds 24 --pictures-dir " +
                                      (dir / "pictures").string(),
                                  "SCOOP_NO_GATE=1");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes, pictures;
  int bites = 0, goodJobs = 0, crumbs = 0, pours = 0;
  for (auto& l : r.trace) {
    if (l["kind"] == "scene") scenes.push_back(l["name"]);
    if (l["kind"] == "sound" && l["action"] == "play") {
      bites += l["name"] == "eatingsound";
      goodJobs += l["name"] == "goodJob";
      pours += l["name"] == "flour_s";
    }
    if (l["kind"] == "particles") crumbs += l["name"] == "crumbs";
    if (l["kind"] == "picture") pictures.push_back(l["file"]);
    if (l["kind"] == "log") ADD_FAILURE() << l.dump();  // a clean play leaves no log lines
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"decoration", "final"}));
  EXPECT_EQ(pours, 2);
  EXPECT_EQ(bites, 31);
  EXPECT_EQ(crumbs, 32);   // one puff a bite, and the template's own off the view at the start
  EXPECT_EQ(goodJobs, 2);  // decorating done, eating done
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(pictures[0])) << pictures[0];
}

}  // namespace
