// The parental gate in front of every link: a grown-up's three taps open it,
// anything else closes it with the link unopened, and while it shows nothing
// of a tap reaches the game or the ad card beneath.
#include "engine/services/parental_gate.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/media/sprite.h"
#include "engine/services/ad_internal.h"
#include "engine/services/ad_location.h"
#include "engine/services/app_services.h"
#include "platform/headless/headless.h"
#include "support/player.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

using namespace eng;

namespace {

// Counts the presses the collider router gives its object, and the clicks of a UI button bound to it.
class PressCounter : public Script {
  SCOOP_TYPE(PressCounter)
 public:
  static inline int presses = 0;
  void OnPress() override { presses++; }
  void Clicked() { presses++; }
  static void Reflect(Reflector<PressCounter>& r) { r.Op("Clicked", &PressCounter::Clicked); }
};
SCOOP_REGISTER(PressCounter);

constexpr const char* kLink = "https://scoopkitchen.example/privacy";

class Gate : public scoop_test::WorldTest {
 protected:
  Gate() : backend({}), player(world) {
    SetPlatform(&backend);
    gate::SetEnabled(true);
    PressCounter::presses = 0;
    Build(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "under", "components": [{"type": "BoxCollider2D", "size": [6, 9]}, {"type": "PressCounter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "ui button", "position": [0, 0.45], "components": [{"type": "UIRect", "size": [6, 1.2]},
          {"type": "UIButton", "onClick": [{"target": {"object": "under"}, "op": "Clicked"}]}]}]}]})");
    Step();
  }
  ~Gate() override {
    SetPlatform(nullptr);
    Input::Reset();
  }
  // The outcomes traced so far, in order.
  static std::vector<bool> Outcomes() {
    std::vector<bool> out;
    for (auto& l : Trace::Of("link_result")) out.push_back(l["opened"].get<bool>());
    return out;
  }
  static int WrongKey() {
    auto asked = gate::Asked();
    for (int d = 1; d <= 9; ++d)
      if (d != asked[0]) return d;
    return 0;
  }
  // The link control of the card that shows, once it has come.
  void TapTheCardsLink() {
    player.Step(int(ads::kLinkDelay * 60) + 1);
    ads::ViewRect link = ads::CardLinkRect();
    player.Tap({0, (link.y + link.h / 2 - 0.5f) * 10});
  }

  platform::HeadlessPlatform backend;
  scoop_test::Player player;
};

TEST_F(Gate, TheThreeAskedKeysInOrderOpenTheLink) {
  EXPECT_FALSE(OpenLink(kLink));  // not yet: it waits behind the gate
  ASSERT_TRUE(gate::Showing());
  EXPECT_EQ(Trace::Of("link").size(), 1u);
  EXPECT_TRUE(Outcomes().empty());
  for (int d : gate::Asked()) player.Tap(gate::KeyCentre(d));
  EXPECT_EQ(backend.OpenedLinks(), std::vector<std::string>{kLink});
  EXPECT_EQ(Outcomes(), std::vector<bool>{true});
  Step();
  EXPECT_FALSE(gate::Showing());
  EXPECT_EQ(PressCounter::presses, 0);  // neither the UI nor the scene beneath saw the taps
}

struct CloseCase {
  const char* name;
  int rightKeysFirst;  // right keys tapped before the closing input
  std::function<void(scoop_test::Player&, int wrongKey)> close;
};

TEST_F(Gate, AnythingButTheRightKeyClosesItWithTheLinkUnopened) {
  const CloseCase cases[] = {
      {"a wrong first key", 0, [](scoop_test::Player& p, int wrong) { p.Tap(gate::KeyCentre(wrong)); }},
      {"a key tapped twice", 1, [](scoop_test::Player& p, int) { p.Tap(gate::KeyCentre(gate::Asked()[0])); }},
      {"the close control", 2, [](scoop_test::Player& p, int) { p.Tap(gate::CloseCentre()); }},
      {"a tap outside the panel", 0,
       [](scoop_test::Player& p, int) {
         p.Tap({0, -4.2f});
       }},
      {"the back key", 1, [](scoop_test::Player& p, int) { p.Back(); }},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Trace::Clear();
    OpenLink(kLink);
    auto asked = gate::Asked();
    for (int i = 0; i < c.rightKeysFirst; ++i) player.Tap(gate::KeyCentre(asked[size_t(i)]));
    c.close(player, WrongKey());
    EXPECT_EQ(gate::PendingLink(), "");
    EXPECT_EQ(Outcomes(), std::vector<bool>{false});
    player.Step();
    EXPECT_FALSE(gate::Showing());
  }
  EXPECT_TRUE(backend.OpenedLinks().empty());
  EXPECT_EQ(PressCounter::presses, 0);
}

TEST_F(Gate, ATapBetweenTheKeysOnThePanelChangesNothing) {
  OpenLink(kLink);
  auto asked = gate::Asked();
  player.Tap({(gate::KeyCentre(1).x + gate::KeyCentre(2).x) / 2, gate::KeyCentre(1).y});
  player.Tap({0, -3.2f});  // below the keypad, inside the panel
  EXPECT_EQ(gate::Asked(), asked);
  EXPECT_TRUE(Outcomes().empty());
  EXPECT_EQ(PressCounter::presses, 0);
}

TEST_F(Gate, EachAskPicksThreeDifferentDigitsAfresh) {
  std::set<std::array<int, 3>> seen;
  for (int i = 0; i < 40; ++i) {
    OpenLink(kLink);
    auto a = gate::Asked();
    for (int d : a) EXPECT_TRUE(d >= 1 && d <= 9) << d;
    EXPECT_TRUE(a[0] != a[1] && a[1] != a[2] && a[0] != a[2]);
    seen.insert(a);
  }
  EXPECT_GT(seen.size(), 20u);  // 504 possible: repeats are rare, a fixed answer is a fault
}

// Replays give the same trace only if the gate asks the same: its digits come
// from the run's seed. The row for seed 7 is pinned, so the native and the web
// build (another standard library) must draw the very same digits.
TEST_F(Gate, TheSameSeedAsksTheSameDigitsInEveryWorld) {
  auto row = [] {
    std::vector<std::array<int, 3>> out;
    World w;  // a run of its own
    for (int i = 0; i < 3; ++i) {
      gate::Ask(kLink);
      out.push_back(gate::Asked());
    }
    return out;
  };
  gate::SeedDigits(7);
  auto first = row();
  auto again = row();
  EXPECT_EQ(first, again);
  std::vector<std::array<int, 3>> pinned = {{3, 7, 6}, {8, 3, 4}, {1, 6, 3}};
  EXPECT_EQ(first, pinned);
  gate::SeedDigits(8);
  EXPECT_NE(row(), first);
}

TEST_F(Gate, ANewLinkReplacesTheOneAskedAbout) {
  OpenLink(kLink);
  OpenLink("https://scoopkitchen.example/games");
  EXPECT_EQ(gate::PendingLink(), "https://scoopkitchen.example/games");
  EXPECT_EQ(Outcomes(), std::vector<bool>{false});
  for (int d : gate::Asked()) player.Tap(gate::KeyCentre(d));
  EXPECT_EQ(backend.OpenedLinks(), std::vector<std::string>{"https://scoopkitchen.example/games"});
}

TEST_F(Gate, AnUnsafeLinkIsRefusedWithoutAsking) {
  EXPECT_FALSE(OpenLink("javascript:alert(1)"));
  EXPECT_FALSE(gate::Showing());
  EXPECT_EQ(Outcomes(), std::vector<bool>{false});
}

// What a grown-up reads: the glyphs drawn spell the three asked digits as words.
TEST_F(Gate, ThePanelSpellsTheAskedDigitsWithTheFont) {
  OpenLink(kLink);
  std::vector<DrawItem> items;
  gate::CollectDrawItems(items);
  const SpriteCatalog& cat = SpriteCatalog::Get();
  std::string letters;
  for (const DrawItem& d : items) {
    ASSERT_TRUE(d.ui);
    if (d.sprite < 0) continue;
    const std::string& name = cat.At(d.sprite).name;
    if (name.size() == 6 && name.rfind("font_", 0) == 0 && std::isalpha(static_cast<unsigned char>(name[5])) &&
        d.transform.t.y > 1.0f && d.transform.t.y < 2.5f)
      letters += char(std::toupper(static_cast<unsigned char>(name[5])));
  }
  const char* words[] = {"", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
  auto a = gate::Asked();
  EXPECT_EQ(letters, std::string(words[a[0]]) + words[a[1]] + words[a[2]]);
  for (const DrawItem& d : items) {  // everything stays on the 2:3 view
    EXPECT_LE(std::abs(d.transform.t.x) + d.size.x / 2, 3.34f);
    EXPECT_LE(std::abs(d.transform.t.y) + d.size.y / 2, 5.01f);
  }
}

TEST_F(Gate, OverAnAdCardItTakesTheTapsAndTheCardStays) {
  ads::SetFill(ads::Network::Location, ads::Fill::Instant);
  ads::LocationClient::CacheInterstitial("Static");
  ads::LocationClient::ShowInterstitial("Static");
  ASSERT_TRUE(ads::CardShowing());
  TapTheCardsLink();  // to the gate
  ASSERT_TRUE(gate::Showing());
  player.Tap(gate::KeyCentre(WrongKey()));
  EXPECT_EQ(Trace::Of("link").size(), 1u);  // the card did not follow the ad again
  EXPECT_TRUE(ads::State().card);           // nor close
  player.Back();                            // the back key, with no gate up, is the card's again
  EXPECT_FALSE(ads::State().card);
  EXPECT_TRUE(backend.OpenedLinks().empty());
}

// The back key while the gate shows over a card closes the gate alone.
TEST_F(Gate, OverAnAdCardTheBackKeyClosesOnlyTheGate) {
  ads::SetFill(ads::Network::Location, ads::Fill::Instant);
  ads::LocationClient::CacheInterstitial("Static");
  ads::LocationClient::ShowInterstitial("Static");
  TapTheCardsLink();
  ASSERT_TRUE(gate::Showing());
  player.Back();
  EXPECT_EQ(gate::PendingLink(), "");
  EXPECT_EQ(Outcomes(), std::vector<bool>{false});
  EXPECT_TRUE(ads::State().card) << "the key was the gate's";
  player.Back();
  EXPECT_FALSE(ads::State().card);
}

// The switch: settings, the environment, and a World's own override.
TEST(GateSwitch, SettingEnvironmentAndOverride) {
  World world;
  scoop_test::TempDir dir;
  auto settings = [&dir](const std::string& text) {
    std::ofstream(dir / "settings.json") << text;
    SetSettingsFile((dir / "settings.json").string());
  };
  struct Row {
    const char* settings;
    const char* env;  // SCOOP_NO_GATE, or null for unset
    bool on;
  };
  const Row rows[] = {
      {R"({"parentalGate": true})", nullptr, true},
      {R"({"parentalGate": false})", nullptr, false},
      {R"({})", nullptr, false},
      {R"({"parentalGate": true})", "1", false},
      {R"({"parentalGate": true})", "0", true},
      {R"({"parentalGate": "yes"})", nullptr, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.settings) + " SCOOP_NO_GATE=" + (r.env ? r.env : "(unset)"));
    settings(r.settings);
    if (r.env)
      setenv("SCOOP_NO_GATE", r.env, 1);
    else
      unsetenv("SCOOP_NO_GATE");
    EXPECT_EQ(gate::Enabled(), r.on);
  }
  unsetenv("SCOOP_NO_GATE");
  settings(R"({"parentalGate": false})");
  gate::SetEnabled(true);
  EXPECT_TRUE(gate::Enabled());
  {
    World other;  // an override belongs to its World
    EXPECT_FALSE(gate::Enabled());
    SetSettingsFile("");
    EXPECT_TRUE(gate::Enabled());  // the shipped settings keep the gate
  }
}

}  // namespace
