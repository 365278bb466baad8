// The rate-us pop-up and call-out, the exit dialog and the panel closer: when
// each shows, what a press on it does, and which rate controls mark the game
// as rated for good.
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/services/parental_gate.h"
#include "engine/services/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_fixture.h"
#include "game/ui/RateUs.h"
#include "support/player.h"
#include "support/temp_scenes.h"

using namespace eng;

namespace {

constexpr const char* kStore = "https://scoopkitchen.example/store/apps/details?id=com.example.scoop";

class Dialogs : public scoop_test::AdsTest {
 protected:
  Dialogs() {
    Prefs::DeleteAll();
    RateUs::counter = 1;
  }
  static std::vector<std::string> Links() {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("link")) out.push_back(l["url"]);
    return out;
  }
  static int Plays(const std::string& object) {
    int n = 0;
    for (auto& l : Trace::Of("sound"))
      if (l["name"] == object && l["action"] == "play") n++;
    return n;
  }
};

// ---------------------------------------------------------------- RateUs

// One scene with the pop-up and every control that can rate the game, so a row
// can use one of them after the first start and count the pop-ups after it.
constexpr const char* kRateScene = R"({"objects": [
  {"name": "popup holder", "components": [{"type": "RateUs", "oth": {"object": "popup"}}]},
  {"name": "popup", "active": false},
  {"name": "call-out", "active": false},
  {"name": "pauseMenuSound", "components": [{"type": "AudioSource", "clip": "pauseMenuSound"}]},
  {"name": "old menu", "components": [{"type": "Paused_Menu"}]},
  {"name": "new menu", "components": [{"type": "Pause_Menu_New"}]},
  {"name": "dialogue", "components": [{"type": "RateUSDailouge", "CallOut": {"object": "call-out"}}]},
  {"name": "main menu", "components": [{"type": "MainMenuButton"}]},
  {"name": "ads", "components": [{"type": "AdsIds"}]}]})";

struct RatedRow {
  const char* holder;  // "" uses no rate control
  const char* op;
  std::vector<int> popups;  // the starts (1 = the first) that showed the pop-up
};

TEST_F(Dialogs, RateUsPopsUpAtTheThirdStartThenEverySecondUntilTheGameIsRated) {
  const RatedRow rows[] = {
      {"", "", {3, 5, 7}},
      {"popup holder", "GoingToStore", {}},
      {"main menu", "GoingToStore", {}},
      {"old menu", "GoingToStore", {}},
      {"dialogue", "RateUs", {3, 5, 7}},  // the store page, but the game is not marked rated
      {"new menu", "rate", {3, 5, 7}},
  };
  scoop_test::TempScenes scenes(world, {"kitchen"}, {{"kitchen", kRateScene}});
  for (const RatedRow& row : rows) {
    SCOPED_TRACE(std::string(row.holder) + " " + row.op);
    Prefs::DeleteAll();
    Prefs::SetInt("sounds", 2);  // the main menu's script leaves its sound button alone
    RateUs::counter = 1;
    std::vector<int> shown;
    for (int start = 1; start <= 7; ++start) {
      world.LoadScene(0);
      Step(2);
      if (TryFind("popup")) shown.push_back(start);
      if (start == 1 && *row.holder) {
        SendMessage(Find(row.holder), row.op);
        StepSeconds(0.6);
      }
    }
    EXPECT_EQ(shown, row.popups);
  }
  EXPECT_TRUE(LogLines().empty());
}

// The fridge carries the pop-up: the third arrival there shows it before the
// child begins; its cross closes it a moment later, its star goes to the store.
TEST_F(Dialogs, TheFridgesPopUpAndItsTwoControls) {
  for (auto n : {ads::Network::Location, ads::Network::Banner, ads::Network::Video}) Ready(n, false);
  InstallScenes(world, AssetsDir() + "/scenes/build.json");
  scoop_test::Player player(world);
  auto arrive = [&] {
    world.LoadScene(2);
    world.ApplyPendingLoad();
    player.Step(2);
  };
  auto tap = [&](const char* name) { player.Tap(Find(name).Position().XY()); };
  arrive();
  arrive();
  EXPECT_FALSE(TryFind("rate popup"));
  arrive();
  ASSERT_TRUE(TryFind("rate popup"));
  player.Tap(Find("milk").Position().XY());  // the pop-up takes the press, not the milk behind it
  EXPECT_EQ(Find("milk").Position().XY().x, -2.2f);
  tap("rate popup close");
  StepSeconds(0.18);
  EXPECT_TRUE(TryFind("rate popup"));
  StepSeconds(0.03);
  EXPECT_FALSE(TryFind("rate popup"));
  EXPECT_TRUE(Links().empty());
  arrive();
  arrive();
  tap("rate popup rate");
  EXPECT_EQ(Links(), std::vector<std::string>{kStore});
  EXPECT_EQ(Prefs::GetInt("RateUs"), 1);
  StepSeconds(0.21);
  EXPECT_FALSE(TryFind("rate popup"));
  for (int i = 0; i < 4; ++i) arrive();
  EXPECT_FALSE(TryFind("rate popup"));
}

// ---------------------------------------------------------------- RateUSDailouge

TEST_F(Dialogs, TheCallOutShowsOnEverySecondRequestOverTheInstallation) {
  Build(R"({"objects": [
    {"name": "call-out"},
    {"name": "twinkle", "components": [{"type": "AudioSource", "clip": "callout"}]},
    {"name": "dialogue", "components": [
      {"type": "RateUSDailouge", "CallOut": {"object": "call-out"}, "aSrc": {"object": "twinkle"}}]}]})");
  EXPECT_FALSE(TryFind("call-out"));  // hidden as soon as it is created
  std::string seen;
  for (int request = 1; request <= 4; ++request) {
    SendMessage(Find("dialogue"), "ShowCallOut");
    seen += TryFind("call-out") ? 'C' : '-';
    SendMessage(Find("dialogue"), "CloseCallOut");
  }
  EXPECT_EQ(seen, "-C-C");
  EXPECT_EQ(Prefs::GetInt("ratecount"), 4);
  EXPECT_EQ(Plays("twinkle"), 2);
  // The count is the installation's, whatever a run started from.
  Prefs::SetInt("ratecount", 5);
  SendMessage(Find("dialogue"), "ShowCallOut");
  EXPECT_TRUE(TryFind("call-out"));
  SendMessage(Find("dialogue"), "RateUs");
  EXPECT_EQ(Links(), std::vector<std::string>{kStore});
  EXPECT_EQ(Prefs::GetInt("RateUs"), 0);
}

// ---------------------------------------------------------------- ExitDialog

class Exit : public Dialogs {
 protected:
  Exit() {
    Build(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "exit", "components": [{"type": "ExitDialog"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "UIButton"}]},
        {"name": "more", "components": [{"type": "UIButton"}]},
        {"name": "privacy", "components": [{"type": "UIButton"}]},
        {"name": "ExitDialog", "position": [-10, 1, 0]}]}]})");
    Step();
  }
  static float X() { return Find("ExitDialog").Position().x; }
  static std::string MenuButtons() {
    std::string s;
    for (const char* n : {"more", "privacy", "Play"}) s += Find(n).Get<UIButton>().Enabled() ? '1' : '0';
    return s;
  }
  void HoldBack(int frames) {
    Input::Pending().backDown++;
    Step(frames);
  }
  void LetGo() {
    Input::Pending().backUp++;
    Step();
  }
};

TEST_F(Exit, HeldBackSlidesItInAndKeepsItThere) {
  HoldBack(6);
  EXPECT_GT(X(), -10);
  EXPECT_LT(X(), 0);
  EXPECT_EQ(MenuButtons(), "000");
  HoldBack(40);  // every held frame starts the slide again toward the same place
  EXPECT_NEAR(X(), 0, 1e-4);
  EXPECT_NEAR(Find("ExitDialog").Position().y, 1, 1e-6);
  LetGo();
  StepSeconds(0.6);
  EXPECT_NEAR(X(), 0, 1e-4);
  EXPECT_EQ(MenuButtons(), "000");
}

struct ExitRow {
  const char* op;
  bool heldFirst;  // the dialog is in when the control is used
  std::vector<std::string> links;
  bool quits;
};

TEST_F(Exit, ItsControlsSendItOutOrQuit) {
  const ExitRow rows[] = {
      {"XBtn", true, {}, false},
      {"XBtn", false, {}, false},  // already out: it stays out, the buttons come on
      {"YesBtn", true, {kStore}, false},
      {"NoBtn", true, {}, true},
  };
  for (const ExitRow& row : rows) {
    SCOPED_TRACE(std::string(row.op) + (row.heldFirst ? " while in" : " while out"));
    Trace::Clear();
    if (row.heldFirst) {
      HoldBack(40);
      LetGo();
    }
    Find("Play").Get<UIButton>().SetEnabled(false);
    SendMessage(Find("exit"), row.op);
    StepSeconds(0.6);
    EXPECT_EQ(Links(), row.links);
    EXPECT_EQ(world.QuitRequested(), row.quits);
    if (row.quits) break;
    EXPECT_NEAR(X(), -10, 1e-4);
    EXPECT_EQ(MenuButtons(), "111");
  }
}

TEST_F(Exit, TheParentalGateKeepsTheBackKeyForItself) {
  gate::SetEnabled(true);
  OpenLink(kStore);
  ASSERT_TRUE(gate::Showing());
  HoldBack(40);  // closes the gate; until it is let go the key is still the gate's
  EXPECT_NEAR(X(), -10, 1e-6);
  EXPECT_EQ(MenuButtons(), "111");
}

// ---------------------------------------------------------------- HidePanel

TEST_F(Dialogs, HidePanelClosesItsPanelAFifthOfASecondLater) {
  Build(R"({"objects": [{"name": "panel", "components": [{"type": "HidePanel"}]}]})");
  Step();
  SendMessage(Find("panel"), "PanelOff");
  StepSeconds(0.18);
  EXPECT_TRUE(TryFind("panel"));
  StepSeconds(0.03);
  EXPECT_FALSE(TryFind("panel"));
}

}  // namespace
