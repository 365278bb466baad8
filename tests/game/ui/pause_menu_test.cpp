// The two pause menus as a child meets them: the older panel on the real
// fridge, the newer fan of buttons from its include file in a small row of
// scenes. Taps go through the same input path as the backends.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/time.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "engine/services/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_fixture.h"
#include "game/ui/Pause_Menu_New.h"
#include "game/ui/Paused_Menu.h"
#include "game/ui/RateUs.h"
#include "support/player.h"
#include "support/temp_scenes.h"

using namespace eng;

namespace {

constexpr const char* kStore = "https://scoopkitchen.example/store/apps/details?id=com.example.scoop";
constexpr const char* kMoreGames = "https://scoopkitchen.example/games";

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Pause : public scoop_test::AdsTest {
 protected:
  Pause() {
    Prefs::DeleteAll();
    Audio::SetGlobalVolume(1);
    SetTimeScale(1);
    RateUs::counter = 1;
    // No interstitial comes over the kitchen when a row goes home to the menu again.
    for (auto n : {ads::Network::Location, ads::Network::Banner, ads::Network::Video}) Ready(n, false);
  }
  ~Pause() override { Audio::SetGlobalVolume(1); }

  // UI controls have no collider: a tap lands on the middle of the element.
  void TapUI(const std::string& name) { player.Tap(Find(name).Position().XY()); }
  static std::vector<std::string> Scenes() {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("scene")) out.push_back(l["name"]);
    return out;
  }
  static int Sounds(const std::string& object) {
    int n = 0;
    for (auto& l : Trace::Of("sound"))
      if (l["name"] == object && l["action"] == "play") n++;
    return n;
  }
  static std::vector<std::string> Links() {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("link")) out.push_back(l["url"]);
    return out;
  }

  scoop_test::Player player{world};
};

// ---------------------------------------------------------------- the older panel, on the fridge

class OldPause : public Pause {
 protected:
  // The fridge, loaded afresh, with its pause panel open.
  void OpenFridgePanel() {
    if (world.BuildOrder().empty()) InstallScenes(world, AssetsDir() + "/scenes/build.json");
    RateUs::counter = 1;  // as in a fresh run: the rate-us pop-up is not due
    world.LoadScene(2);
    world.ApplyPendingLoad();
    player.Step();
    TapUI("pause button");
    ASSERT_TRUE(TryFind("pause panel"));
    Trace::Clear();
  }
};

struct LeaveRow {
  const char* button;
  const char* scene;  // loaded 1 s after the press
  int index;
};

TEST_F(OldPause, HidesAtAFifthOfASecondAndLoadsItsSceneAtOne) {
  const LeaveRow rows[] = {
      {"pause home", "scene1", 1},
      {"pause back", "scene1", 1},  // back from the fridge, level 2, is the menu
      {"pause restart", "scene2", 2},
  };
  for (const LeaveRow& row : rows) {
    SCOPED_TRACE(row.button);
    OpenFridgePanel();
    TapUI(row.button);
    Trace::Clear();
    SetTimeScale(0.5f);  // whatever another script left it at, closing sets it back to 1
    StepSeconds(0.18);
    EXPECT_TRUE(TryFind("pause panel"));
    StepSeconds(0.03);
    EXPECT_FALSE(TryFind("pause panel"));
    EXPECT_EQ(TimeScale(), 1);
    StepSeconds(0.75);
    EXPECT_TRUE(Scenes().empty());
    StepSeconds(0.05);
    ASSERT_EQ(Scenes(), std::vector<std::string>{row.scene});
    EXPECT_EQ(Trace::Of("scene")[0]["index"], row.index);
  }
}

TEST_F(OldPause, TheKitchenKeepsRunningBehindIt) {
  OpenFridgePanel();
  EXPECT_EQ(TimeScale(), 1);
  double before = GameTime();
  player.Step(30);
  EXPECT_GT(GameTime(), before + 0.4);
}

TEST_F(OldPause, SoundOffThenOnShowsTheControlThatChangesItNext) {
  OpenFridgePanel();
  TapUI("pause sound off");
  EXPECT_EQ(Audio::GlobalVolume(), 0);
  EXPECT_TRUE(TryFind("pause sound on"));
  EXPECT_FALSE(TryFind("pause sound off"));
  EXPECT_EQ(Prefs::GetInt("sounds"), 0);
  TapUI("pause sound on");
  EXPECT_EQ(Audio::GlobalVolume(), 1);
  EXPECT_TRUE(TryFind("pause sound off"));
  EXPECT_FALSE(TryFind("pause sound on"));
  EXPECT_EQ(Prefs::GetInt("sounds"), 1);
}

TEST_F(OldPause, OpensShowingTheSoundAsItIs) {
  Audio::SetGlobalVolume(0);  // switched off in the main menu
  OpenFridgePanel();
  EXPECT_TRUE(TryFind("pause sound on"));
  EXPECT_FALSE(TryFind("pause sound off"));
}

struct OldLinkRow {
  const char* button;
  const char* url;
  float delay;  // seconds from the press to the request
  int rateUs;   // stored afterwards
};

TEST_F(OldPause, LinksOutAndWhichOfThemMarkTheGameRated) {
  const OldLinkRow rows[] = {
      {"pause rate", kStore, 0, 1},
      {"pause more", kMoreGames, 0.5f, 0},
  };
  for (const OldLinkRow& row : rows) {
    SCOPED_TRACE(row.button);
    Prefs::DeleteAll();
    OpenFridgePanel();
    TapUI(row.button);
    if (row.delay > 0) {
      StepSeconds(row.delay - 0.05);
      EXPECT_TRUE(Links().empty());
      StepSeconds(0.06);
    }
    EXPECT_EQ(Links(), std::vector<std::string>{row.url});
    EXPECT_EQ(Prefs::GetInt("RateUs"), row.rateUs);
  }
}

TEST_F(OldPause, DisableThenEnableLeavesEveryKindOfControlOn) {
  Build(R"({"objects": [
    {"name": "flat", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "ui", "components": [{"type": "UIButton"}]},
    {"name": "box", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
    {"name": "all", "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "UIButton"},
                                   {"type": "BoxCollider", "size": [1, 1, 1]}]},
    {"name": "picture only"},
    {"name": "panel", "components": [{"type": "Paused_Menu", "Buttons": [
      {"object": "flat"}, {"object": "ui"}, {"object": "box"}, {"object": "all"}, {"object": "picture only"}]}]}]})");
  Step();
  auto states = [] {
    std::string s;
    for (const char* n : {"flat", "ui", "box", "all"})
      for (auto& c : Find(n).Components()) s += c->Enabled() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(states(), "111111");
  SendMessage(Find("panel"), "DisableAllButtons");
  EXPECT_EQ(states(), "000000");
  SendMessage(Find("panel"), "EnableAllButons");
  EXPECT_EQ(states(), "111111");
  EXPECT_TRUE(LogLines().empty());
}

// ---------------------------------------------------------------- the newer fan, from its include

// The newer menu's include in a kitchen scene at level 3, behind the real splash.
class NewPause : public Pause {
 protected:
  // Loads (or loads again) the kitchen, with the layout asked for.
  void Open(bool right = false) {
    if (!scenes) MakeRow();
    world.LoadScene(3);
    world.ApplyPendingLoad();
    Find("pause menu").Get<Pause_Menu_New>().Right = right;
    player.Step();
    Trace::Clear();
  }
  void MakeRow() {
    std::string kitchen = R"({"include": ["common/camera.json", "common/pause_new.json"], "objects": []})";
    scenes = std::make_unique<scoop_test::TempScenes>(
        world, std::vector<std::string>{"splash", "scene1", "scene2", "kitchen"},
        std::map<std::string, std::string>{{"splash", ReadText(AssetsDir() + "/scenes/splash.json")},
                                           {"kitchen", kitchen}});
    std::filesystem::create_directory_symlink(AssetsDir() + "/scenes/common", scenes->Dir() / "common");
  }
  static Vec3 Local(const char* name) { return Find(name).LocalPosition(); }
  static bool CollidersOn() {
    for (Object* c : Find("PauseBtn").Children())
      if (!c->Get<BoxCollider>().Enabled()) return false;
    return true;
  }

  std::unique_ptr<scoop_test::TempScenes> scenes;
};

struct OpenRow {
  bool right;
  float rate, back, home, restart, close;  // home moves along x, the others along y
};

TEST_F(NewPause, OpensToItsLayoutAndFoldsBackOntoThePauseButton) {
  const OpenRow rows[] = {
      {false, -3.23f, -2.19f, 1.26f, -1.14f, -4.27f},
      {true, -2.31f, -1.53f, -0.86f, -0.78f, -3.07f},
  };
  for (const OpenRow& row : rows) {
    SCOPED_TRACE(row.right ? "Right" : "left");
    Open(row.right);
    EXPECT_FALSE(CollidersOn());
    player.Tap("PauseBtn");
    EXPECT_TRUE(CollidersOn());
    EXPECT_EQ(Sounds("pauseMenuSound"), 1);
    StepSeconds(0.5);
    const std::pair<const char*, Vec3> want[] = {
        {"rate", {0, row.rate, 0}},       {"back", {0, row.back, 0}},   {"home", {row.home, 0, 0}},
        {"restart", {0, row.restart, 0}}, {"close", {0, row.close, 0}},
    };
    for (auto& [name, at] : want) {
      SCOPED_TRACE(name);
      EXPECT_NEAR(Local(name).x, at.x, 1e-4);
      EXPECT_NEAR(Local(name).y, at.y, 1e-4);
    }
    player.Tap("close");
    EXPECT_FALSE(CollidersOn());
    EXPECT_EQ(Sounds("pauseMenuSound"), 2);
    StepSeconds(0.5);
    for (auto& [name, at] : want)
      EXPECT_NEAR(Distance(Find(name).Position(), Find("PauseBtn").Position()), 0, 1e-4) << name;
  }
}

TEST_F(NewPause, CloseCannotBePressedAgainWhileItFolds) {
  Open();
  player.Tap("PauseBtn");
  StepSeconds(0.5);
  Vec2 close = Find("close").Position().XY();
  player.Tap(close);
  player.Step(5);
  player.Tap(close);  // the cross is still on its way back: its collider is already off
  StepSeconds(0.5);
  EXPECT_EQ(Sounds("pauseMenuSound"), 2);  // the opening and the one close
  EXPECT_FALSE(CollidersOn());
}

TEST_F(NewPause, ThePauseButtonPressedWhileOpenOpensAgain) {
  Open();
  player.Tap("PauseBtn");
  StepSeconds(0.3);
  player.Tap("PauseBtn");
  StepSeconds(0.5);
  EXPECT_EQ(Sounds("pauseMenuSound"), 2);
  EXPECT_NEAR(Local("close").y, -4.27f, 1e-4);
  EXPECT_TRUE(CollidersOn());
}

struct ActionRow {
  const char* button;
  const char* scene;  // loaded 0.5 s after the press
};

TEST_F(NewPause, EachActionComesHalfASecondAfterItsPress) {
  const ActionRow rows[] = {
      {"home", "splash"},  // the splash goes on to the menu
      {"restart", "kitchen"},
      {"back", "scene2"},
  };
  for (const ActionRow& row : rows) {
    SCOPED_TRACE(row.button);
    Open();
    Prefs::SetInt("sounds", 0);
    player.Tap("PauseBtn");
    StepSeconds(0.5);
    Trace::Clear();
    player.Tap(row.button);
    EXPECT_EQ(Sounds("pauseMenuSound"), 1);
    StepSeconds(0.45);
    EXPECT_TRUE(Scenes().empty());
    StepSeconds(0.05);
    EXPECT_EQ(Scenes(), std::vector<std::string>{row.scene});
  }
  // Home went through the splash, which turns the sound back on and hands over to the menu.
  Open();
  player.Tap("PauseBtn");
  StepSeconds(0.5);
  Prefs::SetInt("sounds", 0);
  player.Tap("home");
  StepSeconds(4.5);
  EXPECT_EQ(Scenes(), (std::vector<std::string>{"splash", "scene1"}));
  EXPECT_EQ(Prefs::GetInt("sounds"), 1);
}

TEST_F(NewPause, RateOpensTheStorePageWithoutMarkingTheGameRated) {
  Open();
  player.Tap("PauseBtn");
  StepSeconds(0.5);
  player.Tap("rate");
  StepSeconds(0.45);
  EXPECT_TRUE(Links().empty());
  StepSeconds(0.06);
  EXPECT_EQ(Links(), std::vector<std::string>{kStore});
  EXPECT_EQ(Prefs::GetInt("RateUs"), 0);
}

TEST_F(NewPause, ThePressedObjectsNameChoosesTheAction) {
  // "fb" reaches the first Links_Fun; a name the menu does not know does nothing.
  Build(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "menu", "components": [{"type": "Pause_Menu_New"}]},
    {"name": "pauseMenuSound", "components": [{"type": "AudioSource", "clip": "pauseMenuSound"}]},
    {"name": "links", "components": [{"type": "Links_Fun", "facebook": "https://scoopkitchen.example/social"}]},
    {"name": "fb", "position": [-1, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                                                          {"type": "Pause_Menu_Get_Name"}]},
    {"name": "other", "position": [1, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                                                             {"type": "Pause_Menu_Get_Name"}]}]})");
  player.Step();
  player.Tap("other");
  player.Tap("fb");
  EXPECT_EQ(Links(), std::vector<std::string>{"https://scoopkitchen.example/social"});
  EXPECT_EQ(Sounds("pauseMenuSound"), 0);
  EXPECT_TRUE(LogLines().empty());
  Destroy(Find("links"));
  player.Step();
  player.Tap("fb");  // no Links_Fun left: the handler stops with one line
  EXPECT_EQ(Links().size(), 1u);
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(NewPause, WithoutItsSoundThePauseButtonDoesNothingAtAll) {
  Open();
  Destroy(Find("pauseMenuSound"));
  player.Step();
  player.Tap("PauseBtn");
  StepSeconds(0.5);
  EXPECT_FALSE(CollidersOn());
  EXPECT_NEAR(Local("close").y, 0, 1e-6);
  EXPECT_TRUE(LogHas("pauseMenuSound"));
}

}  // namespace
