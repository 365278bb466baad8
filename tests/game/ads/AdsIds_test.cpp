// The ids holder: the class-level links, the banner settings and ids it hands
// to the banner client, the video client's start, and the enum fields' codecs.
#include "game/ads/AdsIds.h"

#include "ads_fixture.h"

using namespace eng;
using scoop_test::AdsTest;

namespace {

using AdsIdsTest = AdsTest;

// The scene text sets the position, size, banner unit and privacy link but not the store link,
// games link or interstitial id, so those three must come from the fixture's settings. The privacy
// link is in both places, and the scene's "privacy-2" wins over the settings' "privacy". No Step
// follows Build, so all of it has to happen while the scene is being built.
TEST_F(AdsIdsTest, FillsTheLinksAndHandsIdsAndBannerSettingsOnEmptyFieldsFromSettings) {
  Build(R"({"objects": [{"name": "ids", "components": [{"type": "AdsIds", "bannerPosition": "Center",
      "bannerSize": "SmartBanner", "bannerNetBanner": "unit-from-scene",
      "myprivacypolicy": "https://scoopkitchen.example/privacy-2"}]}]})");
  // Joined from two settings, storeDetailsUrl followed by appId.
  EXPECT_EQ(AdsIds::appId, "https://scoopkitchen.example/store/apps/details?id=com.example.scoop");
  EXPECT_EQ(AdsIds::PrivacyPolicy, "https://scoopkitchen.example/privacy-2");
  EXPECT_EQ(AdsIds::moreGames, "https://scoopkitchen.example/games");
  EXPECT_EQ(BannerAdClient::bannerID, "unit-from-scene");
  EXPECT_EQ(BannerAdClient::interstitialID, "unit-inter");
  EXPECT_EQ(BannerAdClient::bannerPosition, BannerPosition::Center);
  EXPECT_EQ(BannerAdClient::bannerSize, BannerSize::SmartBanner);
  auto video = Trace::Of("ad");
  // An ASSERT, because indexing video[0] on an empty list would be undefined.
  ASSERT_EQ(video.size(), 1u);
  EXPECT_EQ(video[0]["network"], "video");
  EXPECT_EQ(video[0]["game"], "video-game");
  EXPECT_EQ(video[0]["testMode"], false);
}

// One row: a field of a component, the JSON put into it, and what must come out.
struct EnumCase {
  const char* component;
  const char* field;
  const char* value;     // JSON
  const char* expected;  // member name written back, or the error's text
  bool ok;
};

class AdEnumFields : public AdsTest, public ::testing::WithParamInterface<EnumCase> {};

// Builds a one-component scene around the row's value. A good value is read into the field and
// written back through the type's field table, so a number has to return as its member name: 6
// comes back as "Center".
TEST_P(AdEnumFields, ReadAsMemberNameOrNumber) {
  const EnumCase& c = GetParam();
  // The value is pasted in as raw JSON, so a row for a string carries its own quotes and a row for
  // a number has none.
  std::string text = std::string(R"({"objects": [{"name": "x", "components": [{"type": ")") + c.component + R"(", ")" +
                     c.field + R"(": )" + c.value + "}]}]}";
  if (!c.ok) {
    try {
      BuildSceneText(world, text, "ads.json");
      FAIL() << "expected an error";
    } catch (const SceneError& e) {
      // The message must name both the problem and the field, so that a scene's author can find
      // the bad entry.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
    return;
  }
  auto roots = BuildSceneText(world, text, "ads.json");
  const Component& comp = *roots[0]->Components()[0];
  EXPECT_EQ(comp.Type().FindField(c.field)->Write(comp), c.expected);
  // The built roots are still staged at this point, so the test hands them back to the world
  // itself.
  world.DiscardStaged(roots);
}

// The rows sit on the edges of each range: for bannerPosition 6 is the last member and 7 is
// refused, and for bannerSize -1 is refused. Member names are case-sensitive ("bottom" fails), and
// neither true nor 1.5 is converted to a number.
INSTANTIATE_TEST_SUITE_P(
    Table, AdEnumFields,
    ::testing::Values(EnumCase{"AdsIds", "bannerPosition", R"("BottomRight")", "BottomRight", true},
                      EnumCase{"AdsIds", "bannerPosition", "6", "Center", true},
                      EnumCase{"AdsIds", "bannerPosition", "7", "expected one of Bottom, Top", false},
                      EnumCase{"AdsIds", "bannerPosition", R"("bottom")", "unknown member 'bottom'", false},
                      EnumCase{"AdsIds", "bannerSize", R"("IABBanner")", "IABBanner", true},
                      EnumCase{"AdsIds", "bannerSize", "4", "Leaderboard", true},
                      EnumCase{"AdsIds", "bannerSize", "-1", "expected one of Banner", false},
                      EnumCase{"InterstitialAdPoint", "CallTypeName", R"("none")", "none", true},
                      EnumCase{"InterstitialAdPoint", "CallTypeName", "3", "vbl", true},
                      EnumCase{"InterstitialAdPoint", "CallTypeName", "true", "expected one of MainMenu", false},
                      EnumCase{"InterstitialAdPoint", "CallTypeName", "1.5", "or its number 0 to 6", false}));

}  // namespace
