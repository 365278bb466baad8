// The main menu on the real scene file, as a child (or a parent) meets it:
// the back key and its two panels, the sound button, play, the links out and
// the parental gate in front of them.
#include <fstream>

#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "engine/services/ad_location.h"
#include "engine/services/ad_networks.h"
#include "engine/services/app_services.h"
#include "engine/services/parental_gate.h"
#include "engine/services/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_fixture.h"
#include "game/scenes/menu/MainMenuButton.h"
#include "game/scenes/menu/scene1.h"
#include "game/ui/Links_Fun.h"
#include "game/ui/PushButton.h"
#include "platform/headless/headless.h"
#include "support/player.h"
#include "support/temp_scenes.h"

using namespace eng;

namespace {

constexpr const char* kStore = "https://scoopkitchen.example/store/apps/details?id=com.example.scoop";
constexpr const char* kPrivacy = "https://scoopkitchen.example/privacy";
constexpr const char* kMoreGames = "https://scoopkitchen.example/games";

// The ads fixture's settings (no parental gate unless a test asks for one) and
// class-level state back to a fresh start of the game.
class Menu : public scoop_test::AdsTest {
 protected:
  Menu() : backend({}) {
    SetPlatform(&backend);
    Prefs::DeleteAll();
    Audio::SetGlobalVolume(1);
    scene1::bg_Flag = true;
  }
  ~Menu() override {
    SetPlatform(nullptr);
    Audio::SetGlobalVolume(1);
  }
  // The menu as the splash leaves it: level 1 of the real build order.
  void Open() {
    InstallScenes(world, AssetsDir() + "/scenes/build.json");
    world.LoadScene(1);
    world.ApplyPendingLoad();
    player.Step();
  }
  // A tap on a push button, and the frames it takes to grow, shrink and send.
  void Press(const std::string& name) {
    player.Tap(name);
    player.Step(10);
  }
  std::string Panel() const {
    bool rate = TryFind("rate panel"), exit = TryFind("exit panel");
    return rate && exit ? "both" : rate ? "rate" : exit ? "exit" : "none";
  }
  static bool ControlsOn() {
    PushButton& play = Find("play").Get<PushButton>();
    return play.Enabled() && Find("play").Get<BoxCollider2D>().Enabled();
  }
  static std::string SoundPicture() {
    const SpriteInfo* s = Find("sound").Get<SpriteRenderer>().sprite.Info();
    return s ? s->name : "";
  }
  static std::string SoundAction() { return Find("sound").Get<PushButton>().ActionUp; }
  std::vector<std::string> Scenes() const {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("scene")) out.push_back(l["name"]);
    return out;
  }

  platform::HeadlessPlatform backend;
  scoop_test::Player player{world};
};

// ---------------------------------------------------------------- the back key

struct BackStep {
  const char* action;  // "back", or the name of a control to tap
  const char* panel;   // what shows afterwards: "rate", "exit" or "none"
  int escbtn;          // stored afterwards
};

struct BackRow {
  const char* name;
  int escbtn, rateUs;  // stored before the menu opens
  std::vector<BackStep> steps;
};

using MainMenuBack = Menu;

TEST_F(MainMenuBack, OpensAPanelThenClosesIt) {
  const BackRow rows[] = {
      {"a fresh install gets the rate-us panel, then closes it", 0, 0, {{"back", "rate", 1}, {"back", "none", 0}}},
      {"after the store page it is the exit panel", 0, 1, {{"back", "exit", 1}, {"back", "none", 0}}},
      {"a panel opened by its button closes on back", 0, 0, {{"rate", "rate", 0}, {"back", "none", 0}}},
      {"whatever escbtn holds", 1, 0, {{"rate", "rate", 1}, {"back", "none", 0}}},
      {"escbtn left at 1 by an earlier run only re-arms", 1, 0, {{"back", "none", 0}, {"back", "rate", 1}}},
      {"closing with the panel's own control leaves escbtn",
       0,
       0,
       {{"back", "rate", 1}, {"rate panel close", "none", 1}, {"back", "none", 0}, {"back", "rate", 1}}},
  };
  for (const BackRow& row : rows) {
    SCOPED_TRACE(row.name);
    World fresh;  // each row on its own run of the game
    Prefs::DeleteAll();
    InterstitialAdPoint::firstTimeOnMainMenu = true;
    scene1::bg_Flag = true;
    Prefs::SetInt("escbtn", row.escbtn);
    Prefs::SetInt("RateUs", row.rateUs);
    scoop_test::Player p(fresh);
    InstallScenes(fresh, AssetsDir() + "/scenes/build.json");
    fresh.LoadScene(1);
    fresh.ApplyPendingLoad();
    p.Step();
    for (const BackStep& s : row.steps) {
      SCOPED_TRACE(s.action);
      if (std::string(s.action) == "back") {
        p.Back();
      } else {
        p.Tap(s.action);
        p.Step(10);
      }
      EXPECT_EQ(Panel(), s.panel);
      EXPECT_EQ(Prefs::GetInt("escbtn"), s.escbtn);
      EXPECT_EQ(Find("menu").Get<MainMenuButton>().DialgouOpen, std::string(s.panel) != "none");
      EXPECT_EQ(ControlsOn(), std::string(s.panel) == "none");
    }
  }
}

TEST_F(MainMenuBack, DoesNothingWhenTheMenuIsNotLevelOne) {
  std::ifstream in(AssetsDir() + "/scenes/scene1.json");
  std::string menu((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  scoop_test::TempScenes scenes(world, {"elsewhere", "scene1"}, {{"elsewhere", menu}});
  world.LoadScene(0);
  world.ApplyPendingLoad();
  player.Step();
  player.Back();
  EXPECT_EQ(Panel(), "none");
  EXPECT_FALSE(Prefs::HasKey("escbtn"));
}

// ---------------------------------------------------------------- sound

struct SoundRow {
  int sounds;
  const char* picture;  // the sound button's after the menu is created
  const char* action;   // its ActionUp then
  float volume;         // the global volume then, from 0.5 before
};

using MainMenuSound = Menu;

TEST_F(MainMenuSound, TheStoredChoiceIsAppliedWhenTheMenuIsCreated) {
  const SoundRow rows[] = {
      {0, "menu_sound_off", "Enable_Sound", 0},
      {1, "menu_sound_on", "Disable_Sound", 1},
      {7, "menu_sound_on", "Disable_Sound", 0.5f},  // left as the scene has it, volume untouched
  };
  for (const SoundRow& row : rows) {
    SCOPED_TRACE(row.sounds);
    World fresh;
    Prefs::SetInt("sounds", row.sounds);
    Audio::SetGlobalVolume(0.5f);
    InstallScenes(fresh, AssetsDir() + "/scenes/build.json");
    fresh.LoadScene(1);
    fresh.ApplyPendingLoad();
    // First phase: set before any start step of the scene has run.
    EXPECT_EQ(SoundPicture(), row.picture);
    EXPECT_EQ(SoundAction(), row.action);
    EXPECT_FLOAT_EQ(Audio::GlobalVolume(), row.volume);
  }
}

TEST_F(MainMenuSound, TheButtonTogglesBothWaysAndAlwaysShowsTheSound) {
  Prefs::SetInt("sounds", 1);
  Open();
  Press("sound");
  EXPECT_FLOAT_EQ(Audio::GlobalVolume(), 0);
  EXPECT_EQ(Prefs::GetInt("sounds"), 0);
  EXPECT_EQ(SoundPicture(), "menu_sound_off");
  player.Step(20);  // the button's pressed wait
  Press("sound");
  EXPECT_FLOAT_EQ(Audio::GlobalVolume(), 1);
  EXPECT_EQ(Prefs::GetInt("sounds"), 1);
  EXPECT_EQ(SoundPicture(), "menu_sound_on");
  player.Step(20);
  Press("sound");
  EXPECT_FLOAT_EQ(Audio::GlobalVolume(), 0);
}

TEST_F(MainMenuSound, AMenuCreatedSilentComesBackOnAtTheFirstTap) {
  Prefs::SetInt("sounds", 0);
  Open();
  Press("sound");
  EXPECT_FLOAT_EQ(Audio::GlobalVolume(), 1);
  EXPECT_EQ(Prefs::GetInt("sounds"), 1);
  EXPECT_EQ(SoundPicture(), "menu_sound_on");
}

TEST_F(MainMenuSound, TheTuneStartsOnTheFirstVisitOfARunOnly) {
  Open();
  auto plays = [] {
    int n = 0;
    for (auto& l : Trace::Of("sound")) n += l["name"] == "bg1" && l["action"] == "play";
    return n;
  };
  EXPECT_EQ(plays(), 1);
  EXPECT_TRUE(Find("bg1").Get<AudioSource>().IsPlaying());
  world.LoadScene(2);
  player.Step(2);
  world.LoadScene(1);
  player.Step(2);
  EXPECT_EQ(Scenes(), (std::vector<std::string>{"scene1", "scene2", "scene1"}));
  EXPECT_EQ(plays(), 1);
  EXPECT_FALSE(Find("bg1").Get<AudioSource>().IsPlaying());
}

// ---------------------------------------------------------------- play

using MainMenuPlay = Menu;

TEST_F(MainMenuPlay, SwitchesTheControlsOffAtOnceAndLoadsTheFridgeASecondLater) {
  Prefs::SetInt("sounds", 1);
  Open();
  player.Tap("play");
  for (int i = 0; i < 30 && ControlsOn(); ++i) player.Step();  // to the frame the button sends playgame
  ASSERT_FALSE(ControlsOn());
  const double pressed = GameTime();
  for (const char* name : {"play", "sound", "privacy", "more", "rate"}) {
    EXPECT_FALSE(Find(name).Get<BoxCollider2D>().Enabled()) << name;
    EXPECT_FALSE(Find(name).Get<PushButton>().Enabled()) << name;
  }
  player.Tap({-2.4f, -3.4f});  // the sound button, off for now
  StepSeconds(0.9);
  EXPECT_EQ(Prefs::GetInt("sounds"), 1);
  EXPECT_EQ(world.CurrentSceneName(), "scene1");
  StepSeconds(0.15);
  EXPECT_EQ(world.CurrentSceneName(), "scene2");
  auto loads = Trace::Of("scene");
  EXPECT_NEAR(loads.back()["t"].get<double>() - pressed, 1.0, 2.5 / 60);
}

// DisableAllButtons and EnableAllButons reach each kind of control on its own.
TEST_F(MainMenuPlay, ControlsAreSwitchedKindByKind) {
  Prefs::SetInt("sounds", 7);  // the sound button is left alone: this menu has none
  Build(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "menu", "components": [{"type": "MainMenuButton",
      "Buttons": [{"object": "flat"}, {"object": "bare"}, {"object": "deep"}, {"object": "all"}]}]},
    {"name": "flat", "components": [{"type": "BoxCollider2D"}, {"type": "UIButton"}]},
    {"name": "bare"},
    {"name": "deep", "components": [{"type": "BoxCollider"}, {"type": "PushButton"}]},
    {"name": "all", "components": [{"type": "BoxCollider2D"}, {"type": "UIButton"}, {"type": "BoxCollider"},
                                   {"type": "PushButton"}]}]})");
  Step();
  auto states = [] {
    std::string s;
    for (const char* name : {"flat", "deep", "all"})
      for (const Component* c :
           std::vector<const Component*>{Find(name).TryGet<BoxCollider2D>(), Find(name).TryGet<UIButton>(),
                                         Find(name).TryGet<BoxCollider>(), Find(name).TryGet<PushButton>()})
        if (c) s += c->Enabled() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(states(), "11111111");
  SendMessage(Find("menu"), "DisableAllButtons");
  EXPECT_EQ(states(), "00000000");
  SendMessage(Find("menu"), "EnableAllButons");
  EXPECT_EQ(states(), "11111111");
  EXPECT_FALSE(LogHas("MainMenuButton"));
}

// ---------------------------------------------------------------- links out

struct LinkRow {
  const char* object;
  const char* op;
  const char* url;
  float delay;  // seconds before the link is asked for
};

using MainMenuLinks = Menu;

TEST_F(MainMenuLinks, EachControlAsksForItsLink) {
  const LinkRow rows[] = {
      {"menu", "GoingToStore", kStore, 0},
      {"menu", "PrivacyPolicy", kPrivacy, 0},
      {"menu", "MoreGames", kMoreGames, 0},
      {"scene1", "OnClickPrivacyPolicy", kPrivacy, 0.5f},
      {"scene1", "OnClickMoreGames", kMoreGames, 0.5f},
  };
  Open();
  for (const LinkRow& row : rows) {
    SCOPED_TRACE(row.op);
    Trace::Clear();
    SendMessage(Find(row.object), row.op);
    if (row.delay > 0) {
      StepSeconds(row.delay - 0.05);
      EXPECT_TRUE(Trace::Of("link").empty());
      StepSeconds(0.06);
    }
    auto links = Trace::Of("link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["url"], row.url);
  }
  EXPECT_EQ(Prefs::GetInt("RateUs"), 1);  // only the store page marks the game as rated
}

TEST_F(MainMenuLinks, ThePanelsOwnControlsRateAndQuit) {
  Open();
  player.Back();
  Press("rate button");
  EXPECT_EQ(Prefs::GetInt("RateUs"), 1);
  EXPECT_EQ(backend.OpenedLinks(), std::vector<std::string>{kStore});
  Press("rate panel close");
  player.Back();  // re-arms: the close control left escbtn at 1
  player.Back();
  ASSERT_EQ(Panel(), "exit");
  Press("quit button");
  EXPECT_EQ(Trace::Of("quit").size(), 1u);
  EXPECT_TRUE(world.QuitRequested());
}

// The newer pause menu finds the social page on the first Links_Fun: the ads
// holder carries it and outlives the menu, so the kitchen finds it too.
using MainMenuSocial = scoop_test::WorldTest;

TEST_F(MainMenuSocial, TheSocialLinkComesFromSettingsAndReachesTheKitchen) {
  InstallScenes(world, AssetsDir() + "/scenes/build.json");
  world.LoadScene(1);
  world.ApplyPendingLoad();
  Step();
  world.LoadScene(2);
  Step(2);
  Links_Fun* links = FindFirst<Links_Fun>();
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->facebook, SettingString("socialPageUrl"));
  EXPECT_FALSE(links->facebook.empty());
  Build(
      R"({"objects": [{"name": "own", "components": [{"type": "Links_Fun", "facebook": "https://example.org/own"}]}]})");
  EXPECT_EQ(Find("own").Get<Links_Fun>().facebook, "https://example.org/own");  // a scene's own address stays
}

// ---------------------------------------------------------------- the parental gate

using MainMenuGate = Menu;

TEST_F(MainMenuGate, AWrongTapClosesItAndNothingBeneathIsPressed) {
  gate::SetEnabled(true);
  Prefs::SetInt("sounds", 1);
  Open();
  Press("privacy");
  StepSeconds(0.5);
  ASSERT_TRUE(gate::Showing());
  // A wrong key that lies over the play button.
  int wrong = gate::Asked()[0] == 5 ? 2 : 5;
  ASSERT_LT(std::abs(gate::KeyCentre(wrong).y - Find("play").Position().y), 1.2f);
  player.Tap(gate::KeyCentre(wrong));
  EXPECT_EQ(gate::PendingLink(), "");
  StepSeconds(1.5);
  EXPECT_EQ(world.CurrentSceneName(), "scene1");
  EXPECT_TRUE(backend.OpenedLinks().empty());
  auto results = Trace::Of("link_result");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["opened"], false);
}

TEST_F(MainMenuGate, TheRightThreeTapsOpenTheLink) {
  gate::SetEnabled(true);
  Open();
  Press("more");
  StepSeconds(0.5);
  ASSERT_EQ(gate::PendingLink(), kMoreGames);
  for (int d : gate::Asked()) player.Tap(gate::KeyCentre(d));
  EXPECT_EQ(backend.OpenedLinks(), std::vector<std::string>{kMoreGames});
  EXPECT_EQ(Trace::Of("link_result").back()["opened"], true);
  EXPECT_EQ(world.CurrentSceneName(), "scene1");
}

TEST_F(MainMenuGate, TheBackKeyClosesTheGateAndNotTheMenuBeneath) {
  gate::SetEnabled(true);
  Open();
  player.Back();
  Press("rate button");  // from the rate-us panel
  ASSERT_TRUE(gate::Showing());
  player.Back();
  EXPECT_EQ(gate::PendingLink(), "");
  EXPECT_EQ(Panel(), "rate");  // the key was the gate's
  EXPECT_EQ(Prefs::GetInt("escbtn"), 1);
  player.Back();
  EXPECT_EQ(Panel(), "none");
  EXPECT_TRUE(backend.OpenedLinks().empty());
}

// ---------------------------------------------------------------- two fingers under an overlay

// A finger rests on the screen away from every control while the overlay comes
// up; a second finger taps play under it. Nothing of that reaches the menu.
struct Overlay {
  const char* name;
  void (*open)();
  bool (*showing)();
};

void PrintTo(const Overlay& o, std::ostream* os) { *os << o.name; }

class MainMenuTwoFingers : public Menu, public ::testing::WithParamInterface<Overlay> {};

TEST_P(MainMenuTwoFingers, ASecondFingersTapOnPlayUnderTheOverlayDoesNothing) {
  gate::SetEnabled(true);
  Open();
  const Vec2 rest{2.9f, 4.6f};
  player.Touch(0, TouchPhase::Began, rest);
  GetParam().open();
  player.Step();
  ASSERT_TRUE(GetParam().showing());
  const Vec2 play{Find("play").Position().x, Find("play").Position().y};
  player.Touch(1, TouchPhase::Began, play);
  player.Step(5);
  player.Touch(1, TouchPhase::Ended, play);
  StepSeconds(1.5);
  EXPECT_FALSE(Find("play").Get<PushButton>().buttonDown);
  EXPECT_TRUE(ControlsOn()) << "play was pressed under the overlay";
  EXPECT_EQ(world.CurrentSceneName(), "scene1");
  EXPECT_TRUE(GetParam().showing()) << "the resting finger and the second tap leave the overlay up";
  player.Touch(0, TouchPhase::Ended, rest);
}

INSTANTIATE_TEST_SUITE_P(Overlays, MainMenuTwoFingers,
                         ::testing::Values(Overlay{"ParentalGate", [] { OpenLink(kPrivacy); }, gate::Showing},
                                           Overlay{"AdCard",
                                                   [] {
                                                     ads::SetFill(ads::Network::Location, ads::Fill::Instant);
                                                     ads::LocationClient::CacheInterstitial("Static");
                                                     ads::LocationClient::ShowInterstitial("Static");
                                                   },
                                                   ads::CardShowing}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
