// The final scene and the eating helpers: the cone that came along flies in,
// the scene stands without one, the rim's grid of copies, and the camera.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/platform.h"
#include "engine/media/sprite.h"
#include "engine/services/parental_gate.h"
#include "game/core/DontDestroy.h"
#include "game/scenes/final/Mask_Script.h"
#include "platform/headless/headless.h"
#include "support/player.h"
#include "support/run_game.h"
#include "support/test_world.h"

using namespace eng;

namespace {

// Checks the final scene with and without a cone brought from the decoration scene, then the grid
// of copies made by Mask_Script and the --choose option of the command line. A cone arrives by the
// real route: it is handed to DontDestroy, survives the load and is taken over in the final
// scene's first frame. The grid tests build their own objects instead of loading a scene, and the
// command line tests run the game and read its exit code and error output.
class Final : public scoop_test::WorldTest {
 protected:
  Final() { InstallScenes(world, AssetsDir() + "/scenes/build.json"); }
  // Runs no frame, so a test can note positions or the time before the scene's first step.
  void Load(const std::string& scene) {
    world.LoadScene(scene);
    world.ApplyPendingLoad();
  }
  // The decoration scene's cone handed to the persistent holder, then the final scene.
  void ArriveWithTheCone() {
    Load("decoration");
    player.Step();
    // The holder is what carries the cone across the next load; left under its own scene, it would
    // end with it.
    Find("DontDestroy").Get<DontDestroy>().setElementToChaild(&Find("cone_ob"));
    Load("final");
  }
  scoop_test::Player player{world};
};

TEST_F(Final, TheConeThatCameAlongFliesInAndIsThereAtOneAndAHalfSeconds) {
  ArriveWithTheCone();
  // Taken before the first frame, so that frame counts too. The loop below runs until 1.5 s plus
  // two and a half frames, about 1.542 s, have passed; the half frame keeps rounding from deciding
  // how many steps are made.
  double start = GameTime();
  player.Step();
  Object& cone = Find("cone_ob");
  EXPECT_EQ(cone.Parent(), &Find("Main"));
  EXPECT_FALSE(cone.Persistent());  // it ends with this scene now
  StepSeconds(0.11);
  // After 0.11 s the cone is still at the start of its flight, below and to the left of where it
  // lands.
  EXPECT_NEAR(cone.Position().x, -4.6f, 1e-4);
  EXPECT_NEAR(cone.Position().y, -8.9f, 1e-4);
  while (GameTime() - start < 1.5 + 2.5 / 60) player.Step();
  EXPECT_NEAR(cone.Position().x, 0, 1e-4);
  EXPECT_NEAR(cone.Position().y, -0.7f, 1e-4);
  EXPECT_EQ(Find("masked_icecream_image").Parent(), &Find("Canvas"));
}

TEST_F(Final, WithoutAConeOnlyTheRosetteMovesOntoTheCanvas) {
  Load("final");
  // Noted before the first frame, because that frame changes the parent; the height in the world
  // must survive the move.
  Vec3 at = Find("masked_icecream_image").Position();
  player.Step();
  EXPECT_EQ(Find("masked_icecream_image").Parent(), &Find("Canvas"));
  EXPECT_NEAR(Find("masked_icecream_image").Position().y, at.y, 1e-5);
  StepSeconds(2);
  EXPECT_EQ(TryFind("cone_ob"), nullptr);
  // A missing cone is a normal way to enter this scene, so nothing may be logged about it.
  EXPECT_EQ(Trace::Of("log").size(), 0u);
}

TEST_F(Final, TheBackKeyHeldGoesBackOneLevel) {
  Load("final");
  player.Step();
  Input::Pending().backDown++;
  // Loads are pending until applied, so the key press and the scene change get two frames between
  // them.
  player.Step(2);
  EXPECT_EQ(world.CurrentSceneName(), "decoration");
}

TEST_F(Final, TheCameraKeepsAPngOfTheDecoratedConeOnlyBehindTheGate) {
  scoop_test::TempDir dir;
  platform::BackendOptions opts;
  opts.headless = true;
  opts.picturesDir = (dir / "pictures").string();
  platform::HeadlessPlatform backend(opts);
  SetPlatform(&backend);
  gate::SetEnabled(true);
  ArriveWithTheCone();
  player.Step();
  Find("Unicorn").Get<SpriteRenderer>().SetEnabled(true);  // a decoration of the child's: a golden horn
  // The flight is over at about 1.5 s, so by now the cone stands in its place for the picture.
  StepSeconds(1.6);
  player.Tap(Find("camera").Position().XY());
  EXPECT_TRUE(gate::Showing());
  // Even the folder must not exist until the gate has been answered.
  EXPECT_FALSE(std::filesystem::exists(dir / "pictures"));
  // The gate gives the digits it wants, and they are tapped in that order.
  for (int d : gate::Asked()) player.Tap(gate::KeyCentre(d));
  ASSERT_EQ(Trace::Of("picture").size(), 1u);
  std::string file = Trace::Of("picture")[0]["file"];
  EXPECT_EQ(file, (dir / "pictures" / "scoop-cone-1.png").string());
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 720);
  EXPECT_EQ(png->h, 960);
  // The horn's gold is in the picture: the decoration came along.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  int gold = 0;
  for (int i = 0; i < rgba->w * rgba->h; ++i) {
    // Rows may be padded, so the offset uses the pitch and not the width times four. With a width
    // of 720, pixel 1445 is row 2, column 5: two pitches plus 20 bytes.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (i / rgba->w) * rgba->pitch + (i % rgba->w) * 4;
    // Counts a pixel with red above 240, green from 216 to 239 and blue below 130.
    gold += p[0] > 240 && p[1] > 215 && p[1] < 240 && p[2] < 130;
  }
  EXPECT_GT(gold, 500);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  EXPECT_EQ(Trace::Of("sound").back()["name"], "shutter");
  // A second picture never overwrites the first; a closed gate keeps none.
  player.Step(40);
  player.Tap(Find("camera").Position().XY());
  gate::Close();
  EXPECT_EQ(Trace::Of("picture").size(), 1u);
  // The backend is a local of this test, so the global pointer to it has to be dropped before it
  // is destroyed.
  SetPlatform(nullptr);
}

class MaskGrid : public scoop_test::WorldTest {
 protected:
  // Each call builds a fresh set of objects and links them by reference, so repeated names don't
  // clash. The corners are placed before the step that makes the grid fill itself, and grid then
  // points at the parent of the latest call.
  int Copies(Vec2 from, Vec2 to) {
    Object& parent = world.Create("parent");
    Object& tmpl = world.Create("dot");
    Object& a = world.Create("from");
    Object& b = world.Create("to");
    a.SetPosition({from.x, from.y, 0});
    b.SetPosition({to.x, to.y, 0});
    auto& m = world.Create("grid").Add<Mask_Script>();
    m.Parent = parent.Ref();
    m.objToInstintiate = tmpl.Ref();
    m.start_point = a.Ref();
    m.end_point = b.Ref();
    Step();
    grid = &parent;
    return m.Count();
  }
  Object* grid = nullptr;
};

TEST_F(MaskGrid, FillsItsRectangleRowByRowAndNothingWhenTheCornersAreTheWrongWayRound) {
  // Copies stand 0.065 apart. On an edge of 0.1 the offsets 0 and 0.065 fit and 0.13 does not,
  // giving two per side and four in all.
  EXPECT_EQ(Copies({0, 0}, {0.1f, -0.1f}), 4);
  const Vec2 expected[] = {{0, 0}, {0.065f, 0}, {0, -0.065f}, {0.065f, -0.065f}};
  ASSERT_EQ(grid->Children().size(), 4u);
  // The order of the children matters as well: x advances first, then y goes down a row.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(grid->Children()[i]->Position().x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(grid->Children()[i]->Position().y, expected[i].y) << i;
    EXPECT_EQ(grid->Children()[i]->Position().z, 0);
  }
  EXPECT_EQ(Copies({0, -0.2f}, {0.1f, -0.1f}), 0);  // start below the end
  EXPECT_EQ(Copies({0.2f, 0}, {0.1f, -0.1f}), 0);   // start right of the end
}

// The rejected rows cover a word for a number, a number too large for 32 bits, an unknown field, a
// missing value and a bad boolean. The last row repeats the option for two numbers and a text, and
// its time limit makes the game end by itself.
TEST(FinalCli, ChooseSetsTheStateAndBadFieldsOrValuesAreBadArguments) {
  struct Case {
    const char* args;
    int code;
    const char* says;
  } cases[] = {
      {"--choose Selected_Cone=two", 2, "needs a whole number"},
      {"--choose Selected_Cone=99999999999", 2, "needs a whole number"},
      {"--choose Favourite=1", 2, "has no field 'Favourite'"},
      {"--choose Selected_Cone", 2, "needs FIELD=VALUE"},
      {"--choose isSpoonFill=maybe", 2, "needs true or false"},
      {"--choose Selected_Cone=6 --choose Selected_Flavour=3 --choose fruitName=kiwi --max-seconds 0.1", 0, ""},
  };
  for (const Case& c : cases) {
    auto r = scoop_test::RunGame(std::string("--headless --start-scene decoration ") + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
  }
  EXPECT_NE(scoop_test::RunGame("--help").err.find("--choose FIELD=VALUE"), std::string::npos);
}

}  // namespace
