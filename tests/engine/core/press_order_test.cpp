// The frame's press order: the parental gate, an ad card, the UI, then scene
// colliders. With every taker under one point, a tap goes to the first of them
// that is up, and to nobody after it.
#include "engine/core/press_order.h"

#include <algorithm>
#include <iterator>

#include "engine/services/ad_internal.h"
#include "engine/services/ad_location.h"
#include "engine/services/app_services.h"
#include "engine/services/parental_gate.h"
#include "platform/headless/headless.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;

namespace {

TEST(PressOrder, TheListRunsFirstToLastInSystemOrder) {
  EXPECT_TRUE(std::is_sorted(std::begin(kPressOrder), std::end(kPressOrder),
                             [](PressOrder a, PressOrder b) { return OrderOf(a) < OrderOf(b); }));
  EXPECT_EQ(kPressOrder[0], PressOrder::ParentalGate);
  EXPECT_EQ(kPressOrder[1], PressOrder::AdCard);
  EXPECT_EQ(kPressOrder[2], PressOrder::Ui);
  EXPECT_EQ(kPressOrder[3], PressOrder::Colliders);
}

// Counts what reaches it: the collider router's press and the UI button's click.
class Taker : public Script {
  SCOOP_TYPE(Taker)
 public:
  static inline int pressed = 0, clicked = 0;
  void OnPress() override { pressed++; }
  void Clicked() { clicked++; }
  static void Reflect(Reflector<Taker>& r) { r.Op("Clicked", &Taker::Clicked); }
};
SCOOP_REGISTER(Taker);

struct Layers {
  const char* name;
  bool gate, card, ui;
  const char* taker;  // "gate", "card", "ui" or "collider"
};

class PressOrderTaps : public scoop_test::WorldTest, public ::testing::WithParamInterface<Layers> {
 protected:
  PressOrderTaps() : backend({}), player(world) {
    SetPlatform(&backend);
    gate::SetEnabled(true);
    Taker::pressed = Taker::clicked = 0;
  }
  ~PressOrderTaps() override {
    SetPlatform(nullptr);
    Input::Reset();
  }
  platform::HeadlessPlatform backend;
  scoop_test::Player player;
};

void PrintTo(const Layers& l, std::ostream* os) { *os << l.name; }

TEST_P(PressOrderTaps, TheFirstTakerThatIsUpGetsTheTap) {
  const Layers& l = GetParam();
  Build(std::string(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "under", "components": [{"type": "BoxCollider2D", "size": [6, 9]}, {"type": "Taker"}]})") +
        (l.ui ? R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "ui button", "components": [{"type": "UIRect", "size": [6, 9]},
        {"type": "UIButton", "onClick": [{"target": {"object": "under"}, "op": "Clicked"}]}]}]})"
              : "") +
        "]}");
  player.Step();
  if (l.card) {
    ads::SetFill(ads::Network::Location, ads::Fill::Instant);
    ads::LocationClient::CacheInterstitial("Static");
    ads::LocationClient::ShowInterstitial("Static");
  }
  if (l.gate) OpenLink("https://scoopkitchen.example/privacy");
  player.Step(int(ads::kLinkDelay * 60) + 1);  // the card's link control has come
  // With the gate up: no key of it, so it closes. Else the card's link control (the takers lie under it too).
  ads::ViewRect link = ads::CardLinkRect();
  player.Tap(l.gate ? Vec2{0.1f, -4.2f} : Vec2{0, (link.y + link.h / 2 - 0.5f) * 10});
  player.Step();
  std::string got = l.gate && gate::PendingLink().empty()               ? "gate"
                    : Trace::Of("link").size() > size_t(l.gate ? 1 : 0) ? "card"
                    : Taker::clicked                                    ? "ui"
                    : Taker::pressed                                    ? "collider"
                                                                        : "nobody";
  EXPECT_EQ(got, l.taker);
  EXPECT_EQ(Taker::clicked + Taker::pressed, got == "ui" || got == "collider" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PressOrderTaps,
                         ::testing::Values(Layers{"Everything", true, true, true, "gate"},
                                           Layers{"CardAndUi", false, true, true, "card"},
                                           Layers{"UiOverCollider", false, false, true, "ui"},
                                           Layers{"ColliderAlone", false, false, false, "collider"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
