// The house-ad clients: loading in real time with seeded failures, caching per
// location, banner-network events, the card that takes touches and the back
// key, and what the render list gets.

#include <filesystem>
#include <fstream>

#include "engine/core/time.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/services/ad_banner.h"
#include "engine/services/ad_internal.h"
#include "engine/services/ad_location.h"
#include "engine/services/ad_video.h"
#include "engine/services/app_services.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

using namespace eng;
using namespace eng::ads;

namespace {

// Stands where the collider router will sit (Press, order 10): what it would
// see of this frame's press.
bool gWatchPress = false;
int gPressesSeen = 0, gPressesClaimed = 0;
const SystemRegistrar kRouterStandIn(Phase::Press, 10, [](World&) {
  if (!gWatchPress || !Input::MouseDown()) return;
  gPressesSeen++;
  if (Input::PressClaimed()) gPressesClaimed++;
});

constexpr const char* kSettings = R"({
  "appId": "com.example.test",
  "storeDetailsUrl": "https://scoopkitchen.example/store/apps/details?id=",
  "moreGamesUrl": "https://scoopkitchen.example/games",
  "ads": {"seed": 11,
          "location": {"loadSeconds": 0.5, "failureRate": 0, "appId": "loc-app", "appSignature": "loc-sig"},
          "banner": {"loadSeconds": 0.5, "failureRate": 0},
          "video": {"loadSeconds": 0.5, "failureRate": 0}}})";

class AdTest : public scoop_test::WorldTest {
 protected:
  scoop_test::TempDir settingsDir_;  // the ad settings of this test, removed after it
  AdTest() {
    std::ofstream(settingsDir_ / "settings.json") << kSettings;
    SetSettingsFile((settingsDir_ / "settings.json").string());
    Input::Reset();
    SetScreenSize(720, 1080);
    gWatchPress = false;
    gPressesSeen = gPressesClaimed = 0;
  }
  ~AdTest() override {
    SetSettingsFile("");
    SetScreenSize(0, 0);
    Input::Reset();
  }
  static std::vector<std::string> Actions(const std::string& network) {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("ad"))
      if (l["network"] == network) out.push_back(l["action"].get<std::string>());
    return out;
  }
  void Press(Vec2 view) {
    Input::Pending().events.push_back({PointerEvent::Down, ViewToScreen(view), -1});
    Step();
  }
  void Release() {
    Input::Pending().events.push_back({PointerEvent::Up, {}, -1});
    Step();
  }
  static Vec2 Centre(ViewRect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
  static Vec2 CloseControl() { return Centre(CloseControlRect(ViewAspect())); }
  // The link control, once it has come (a moment after the card).
  Vec2 LinkControl() {
    StepSeconds(kLinkDelay);
    return Centre(CardLinkRect());
  }
  // A location ad loaded and shown, so that a card is up.
  void ShowCard() {
    SetFill(Network::Location, Fill::Instant);
    LocationClient::CacheInterstitial("Static");
    LocationClient::ShowInterstitial("Static");
    ASSERT_TRUE(State().card);
  }
};

using AdLoading = AdTest;

TEST_F(AdLoading, LoadsCountRealTimeSoTheyFinishWhileTheGameIsPaused) {
  SetTimeScale(0);
  LocationClient::CacheInterstitial("Static");
  Step(29);  // 29/60 s of real time: not yet
  EXPECT_FALSE(LocationClient::HasInterstitial("Static"));
  Step(1);
  EXPECT_TRUE(LocationClient::HasInterstitial("Static"));
  EXPECT_EQ(Actions("location"), (std::vector<std::string>{"cache", "loaded"}));
  EXPECT_EQ(Trace::Of("ad")[0]["location"], "Static");
}

TEST_F(AdLoading, FailureRateDecidesOutcomesAndTheSeedRepeatsThem) {
  struct Case {
    float rate;
    int expectFailed;  // of 40; -1: some but not all
  };
  for (Case c : {Case{0, 0}, Case{1, 40}, Case{0.5f, -1}}) {
    SCOPED_TRACE(c.rate);
    std::vector<bool> outcomes[2];
    for (auto& run : outcomes) {
      World fresh;  // a new run: the clients' source starts from the seed again
      Configure(Network::Banner, {true, 0, c.rate});
      std::vector<std::shared_ptr<InterstitialAd>> ads;
      for (int i = 0; i < 40; ++i) {
        ads.push_back(std::make_shared<InterstitialAd>("unit"));
        ads.back()->Load();
      }
      fresh.Step(scoop_test::kFrame);
      for (auto& ad : ads) run.push_back(!ad->IsLoaded());
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    int failed = int(std::count(outcomes[0].begin(), outcomes[0].end(), true));
    if (c.expectFailed >= 0)
      EXPECT_EQ(failed, c.expectFailed);
    else
      EXPECT_TRUE(failed > 0 && failed < 40) << failed;
  }
  auto failures = Trace::Of("ad");
  auto it = std::find_if(failures.begin(), failures.end(), [](auto& l) { return l["action"] == "failed"; });
  ASSERT_NE(it, failures.end());
  EXPECT_FALSE((*it)["message"].get<std::string>().empty());
}

TEST_F(AdLoading, RequestsThatCannotBeMadeFailAtOnceWithAMessage) {
  Configure(Network::Video, {false, 0.5f, 0});
  VideoClient::Initialize("game-1", false);
  InterstitialAd noUnit("");
  std::string message;
  noUnit.Events().failedToLoad = [&](const std::string& m) { message = m; };
  noUnit.Load();
  EXPECT_EQ(message, "no unit id");
  auto lines = Trace::Of("ad");
  ASSERT_EQ(lines.size(), 4u);  // video load, failed; interstitial load, failed
  EXPECT_EQ(lines[1]["action"], "failed");
  EXPECT_EQ(lines[1]["message"], "the network is switched off in settings");
  EXPECT_EQ(lines[3]["message"], "no unit id");
}

TEST_F(AdLoading, ForcedFillsMakeReadinessControllable) {
  SetFill(Network::Location, Fill::Never);
  LocationClient::CacheInterstitial("Static");
  StepSeconds(2);
  EXPECT_FALSE(LocationClient::HasInterstitial("Static"));
  SetFill(Network::Location, Fill::Instant);  // the pending one finishes now
  EXPECT_TRUE(LocationClient::HasInterstitial("Static"));
  LocationClient::CacheInterstitial("GameLoopEnd");
  EXPECT_TRUE(LocationClient::HasInterstitial("GameLoopEnd"));
}

TEST_F(AdLoading, LocationsAreCachedByNameAndUsedUpByAShow) {
  SetFill(Network::Location, Fill::Instant);
  LocationClient::CacheInterstitial("Static");
  EXPECT_TRUE(LocationClient::HasInterstitial("Static"));
  EXPECT_FALSE(LocationClient::HasInterstitial("GameLoopEnd"));
  LocationClient::CacheInterstitial("Static");  // already loaded: traced, not reloaded
  LocationClient::ShowInterstitial("GameLoopEnd");
  EXPECT_FALSE(State().card);
  EXPECT_TRUE(LogHas("nothing cached for \"GameLoopEnd\""));
  LocationClient::ShowInterstitial("Static");
  EXPECT_TRUE(CardShowing());
  EXPECT_FALSE(LocationClient::HasInterstitial("Static"));
  EXPECT_EQ(Actions("location"), (std::vector<std::string>{"cache", "loaded", "cache", "show"}));
}

TEST_F(AdLoading, VideoLoadsAgainAfterAShowAndAfterAFailureWhenAsked) {
  VideoClient::Initialize("game-1", false);
  VideoClient::Initialize("game-2", true);  // later calls change nothing
  StepSeconds(0.5);
  ASSERT_TRUE(VideoClient::IsReady());
  Configure(Network::Video, {true, 0, 1});  // the next one will fail
  VideoClient::Show();
  EXPECT_TRUE(CardShowing());
  EXPECT_FALSE(VideoClient::IsReady());
  EXPECT_EQ(Actions("video"), (std::vector<std::string>{"load", "loaded", "show", "load"}));
  EXPECT_EQ(Trace::Of("ad").back()["game"], "game-1");

  Step();
  EXPECT_EQ(Actions("video").back(), "failed");
  Trace::Clear();
  EXPECT_FALSE(VideoClient::IsReady());
  EXPECT_EQ(Actions("video"), (std::vector<std::string>{"load"}));
}

using BannerNetwork = AdTest;

TEST_F(BannerNetwork, InterstitialEventsReachTheHandlersEvenAfterTheGameDropsIt) {
  std::vector<std::string> events;
  auto ad = std::make_shared<InterstitialAd>("unit-i");
  AdEvents& e = ad->Events();
  e.loaded = [&] { events.push_back("loaded"); };
  e.failedToLoad = [&](const std::string& m) { events.push_back("failed: " + m); };
  e.opened = [&] { events.push_back("opened"); };
  e.closed = [&] { events.push_back("closed"); };
  e.leavingGame = [&] { events.push_back("leaving"); };
  ad->Show();  // not loaded: nothing
  EXPECT_FALSE(CardShowing());
  ad->Load();
  StepSeconds(0.5);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  ad.reset();  // what the game does: a fresh request replaces it at once
  Press(LinkControl());
  Release();
  Press(CloseControl());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "leaving", "closed"}));
  EXPECT_EQ(Actions("banner"), (std::vector<std::string>{"load", "loaded", "show", "close"}));
}

TEST_F(BannerNetwork, BannerStripShowsOnceLoadedUntilHiddenOrDestroyed) {
  BannerView banner("unit-b", AdSize::SmartBanner, AdPosition::Top);
  std::vector<DrawItem> items;
  banner.Load();
  CollectDrawItems(items);
  EXPECT_TRUE(items.empty());  // still loading
  StepSeconds(0.5);
  CollectDrawItems(items);
  ASSERT_EQ(items.size(), 1u);
  // Full width of the 2:3 view (10 units tall), along its top edge.
  EXPECT_NEAR(items[0].size.x, 2 * 5 * 0.6666667f, 1e-4);
  EXPECT_NEAR(items[0].transform.t.y + items[0].size.y / 2, 5, 1e-4);
  EXPECT_TRUE(items[0].ui);
  banner.Hide();
  items.clear();
  CollectDrawItems(items);
  EXPECT_TRUE(items.empty());
  banner.Load();
  StepSeconds(0.5);
  banner.Destroy();
  banner.Load();  // gone for good
  CollectDrawItems(items);
  EXPECT_TRUE(items.empty());
  auto lines = Trace::Of("ad");
  EXPECT_EQ(lines[0]["size"], "SmartBanner");
  EXPECT_EQ(lines[0]["position"], "Top");
  EXPECT_EQ(Actions("banner"), (std::vector<std::string>{"load", "loaded", "hide", "load", "loaded", "destroy"}));
}

TEST(AdLayout, BannerFormatsSitAtTheirPositionInsideTheView) {
  struct Case {
    AdSize size;
    AdPosition position;
    ViewRect expect;
  };
  const float a = 0.6666667f;  // view 360 points wide, 540 tall
  const Case cases[] = {
      {AdSize::Banner, AdPosition::Bottom, {20 / 360.f, 0, 320 / 360.f, 50 / 540.f}},
      {AdSize::Banner, AdPosition::TopRight, {40 / 360.f, 490 / 540.f, 320 / 360.f, 50 / 540.f}},
      {AdSize::MediumRectangle, AdPosition::Center, {30 / 360.f, 145 / 540.f, 300 / 360.f, 250 / 540.f}},
      {AdSize::Leaderboard, AdPosition::BottomLeft, {0, 0, 1, 90 / 540.f}},  // wider than the view
      {AdSize::IABBanner, AdPosition::TopLeft, {0, 480 / 540.f, 1, 60 / 540.f}},
  };
  for (const Case& c : cases) {
    ViewRect r = BannerRect(c.size, c.position, a);
    SCOPED_TRACE(int(c.size) * 10 + int(c.position));
    EXPECT_NEAR(r.x, c.expect.x, 1e-5);
    EXPECT_NEAR(r.y, c.expect.y, 1e-5);
    EXPECT_NEAR(r.w, c.expect.w, 1e-5);
    EXPECT_NEAR(r.h, c.expect.h, 1e-5);
  }
}

// A tall phone has room below (above) the 2:3 view: the strip moves there, to
// the screen's edge, and covers nothing of the play area. Without room it stays.
TEST(AdLayout, BannerStripsMoveOutOfTheViewWhereTheScreenHasRoom) {
  struct Case {
    int width, height;
    AdPosition position;
    bool outside;
  };
  const float a = 0.6666667f;
  for (Case c : {Case{720, 1080, AdPosition::Bottom, false}, Case{390, 844, AdPosition::Bottom, true},
                 Case{390, 844, AdPosition::Top, true}, Case{390, 620, AdPosition::Bottom, false},
                 Case{390, 844, AdPosition::Center, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(int(c.position)));
    Viewport v = LetterboxIn(a, c.width, c.height);
    ViewRect in = BannerRect(AdSize::Banner, c.position, a);
    ViewRect r = BannerOnScreen(in, c.position, v.y, v.h, float(c.height));
    EXPECT_EQ(r.y + r.h <= 1e-5f || r.y >= 1 - 1e-5f, c.outside);
    EXPECT_NEAR(r.h, in.h, 1e-6);
    if (!c.outside) {
      EXPECT_NEAR(r.y, in.y, 1e-6);
    } else if (c.position == AdPosition::Bottom) {
      EXPECT_NEAR(v.y + r.y * v.h, 0, 0.01);  // on the screen's edge
    }
  }
}

TEST_F(AdTest, ABannerOverThePlayAreaTakesThePressesOnIt) {
  SetFill(Network::Banner, Fill::Instant);
  BannerView banner("unit-b", AdSize::Banner, AdPosition::Bottom);
  banner.Load();
  Step();
  ASSERT_TRUE(banner.Visible());
  gWatchPress = true;
  Press({0.5f, 0.04f});  // on the strip (a 2:3 screen has no room below the view)
  Release();
  Press({0.5f, 0.3f});  // above it: the game's
  EXPECT_EQ(gPressesSeen, 2);
  EXPECT_EQ(gPressesClaimed, 1);
  EXPECT_TRUE(Trace::Of("link").empty());
}

using AdCard = AdTest;

TEST_F(AdCard, LooksUnlikeTheGameWithItsCloseControlFirstAndBiggest) {
  const std::vector<std::string> names = {"ads_frame", "ads_house", "ads_more_games",
                                          "ads_mark",  "ads_open",  "ads_close"};
  static const std::vector<std::string>* known = &names;
  spriteIndexOf = [](const std::string& name) {
    auto it = std::find(known->begin(), known->end(), name);
    return it == known->end() ? -1 : int(it - known->begin());
  };
  auto drawn = [&] {
    std::vector<DrawItem> items;
    CollectDrawItems(items);
    return items;
  };
  auto find = [&](const std::vector<DrawItem>& items, const char* name) -> const DrawItem* {
    for (const DrawItem& d : items)
      if (d.sprite >= 0 && names[size_t(d.sprite)] == name) return &d;
    return nullptr;
  };
  ShowCard();
  std::vector<DrawItem> first = drawn();
  // The game dims beneath (a plain rectangle past the view's edges) and the card has a frame of its own.
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first[0].sprite, -1);
  EXPECT_TRUE(first[0].bleed);
  EXPECT_LT(first[0].color.a, 1);
  const DrawItem* frame = find(first, "ads_frame");
  ASSERT_TRUE(frame);
  EXPECT_LT(frame->size.x, 2 * 5 * 0.6666667f);  // not the whole view, as a game screen would be
  EXPECT_TRUE(find(first, "ads_house"));
  const DrawItem* mark = find(first, "ads_mark");
  ASSERT_TRUE(mark);
  EXPECT_LT(mark->size.x, 1.0f);  // a small "ad" mark
  // The close control comes first, alone; the link control a moment later and smaller.
  const DrawItem* close = find(first, "ads_close");
  ASSERT_TRUE(close);
  EXPECT_FALSE(find(first, "ads_open"));
  EXPECT_GE(close->size.x, 0.2f * 2 * 5 * 0.6666667f - 1e-4);  // large for small fingers
  EXPECT_NEAR(close->size.x, close->size.y, 1e-4);             // square on screen
  StepSeconds(kLinkDelay);
  std::vector<DrawItem> later = drawn();
  const DrawItem* open = find(later, "ads_open");
  ASSERT_TRUE(open);
  const DrawItem* closeLater = find(later, "ads_close");
  EXPECT_GT(closeLater->size.x * closeLater->size.y, 1.2f * open->size.x * open->size.y);
  EXPECT_GT(closeLater - later.data(), open - later.data());  // drawn on top of everything
  CloseCard();
  ShowCard();
  EXPECT_TRUE(find(drawn(), "ads_more_games"));  // the second show is the "more games" card
  CloseCard();
  spriteIndexOf = nullptr;
  auto shows = Trace::Of("ad");
  std::vector<std::string> cards;
  for (auto& l : shows)
    if (l["action"] == "show") cards.push_back(l["card"]);
  EXPECT_EQ(cards, (std::vector<std::string>{"game", "more games"}));
}

TEST_F(AdCard, TakesThePressSoTheSceneBeneathGetsNothing) {
  ShowCard();
  gWatchPress = true;
  Press({0.3f, 0.5f});  // on the card's picture: nothing, not even the link
  Release();
  EXPECT_TRUE(Trace::Of("link").empty());
  Press(Centre(CardLinkRect()));  // where the link control will be, before it has come
  Release();
  EXPECT_TRUE(Trace::Of("link").empty());
  Press(LinkControl());  // the link control: follows the ad out
  Release();
  EXPECT_TRUE(CardShowing());
  Press(CloseControl());
  EXPECT_FALSE(State().card);
  EXPECT_EQ(gPressesSeen, 4);
  EXPECT_EQ(gPressesClaimed, 4);
  auto links = Trace::Of("link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["url"], "https://scoopkitchen.example/store/apps/details?id=com.example.test");
  // The press that closed it stays ours until it is let go; the next is the game's.
  EXPECT_TRUE(CardShowing());
  Release();
  EXPECT_TRUE(CardShowing());  // the release frame too
  Step();
  EXPECT_FALSE(CardShowing());
  Press({0.3f, 0.3f});
  EXPECT_EQ(gPressesClaimed, 4);
  EXPECT_EQ(gPressesSeen, 5);
}

TEST_F(AdCard, BackKeyClosesItAndDoesNotReachTheGameUntilReleased) {
  ShowCard();
  Input::Pending().backDown = 1;
  Step();
  EXPECT_FALSE(State().card);
  EXPECT_TRUE(Input::BackDown());
  EXPECT_TRUE(CardShowing());  // game code reading the back key this frame stays out
  Step(3);
  EXPECT_TRUE(CardShowing());  // held
  Input::Pending().backUp = 1;
  Step();
  EXPECT_TRUE(CardShowing());  // the release frame is the card's too
  Step();
  EXPECT_FALSE(CardShowing());
  EXPECT_EQ(Actions("location"), (std::vector<std::string>{"cache", "loaded", "show", "close"}));
}

}  // namespace
