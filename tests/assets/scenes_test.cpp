// The scene files as the game ships them: every scene of the build order loads
// and runs, every scene carries the objects its handlers look up by name, and
// the next arrows chain the kitchens in the order of play.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <variant>

#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/media/sprite.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/core/NextSceneScript.h"
#include "support/test_world.h"

using namespace eng;

namespace {

const std::string kBuildFile = AssetsDir() + "/scenes/build.json";

// A fresh world with the game's build order, showing the scene `name`.
class SceneAt {
 public:
  explicit SceneAt(const std::string& name) {
    InstallScenes(world, kBuildFile);
    world.LoadScene(name);
    world.ApplyPendingLoad();
  }
  World world;
};

class SceneFiles : public scoop_test::WorldTest {};

TEST_F(SceneFiles, EverySceneOfTheBuildOrderLoadsAndRunsASecondWithoutALogLine) {
  for (const SceneEntry& entry : ReadBuildOrder(kBuildFile)) {
    SCOPED_TRACE(entry.name);
    Trace::Clear();
    try {
      SceneAt scene(entry.name);
      for (int i = 0; i < 60; ++i) scene.world.Step(scoop_test::kFrame);
      EXPECT_EQ(scene.world.CurrentSceneName(), entry.name);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    // A handler that met a missing object, or a sound that could not play, leaves a log line.
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
  }
}

enum class Needs { Something, Sound, Music, Particles };

struct Carried {
  const char* scene;
  std::vector<std::pair<std::string, Needs>> objects;
};

// What Sound_Manager reaches by name in every kitchen, and the emitter of the click sparkles.
// clang-format off
const std::vector<std::pair<std::string, Needs>> kCommonSet = {
    {"click", Needs::Sound},   {"click2", Needs::Sound},        {"taske", Needs::Sound},
    {"goodJob", Needs::Sound}, {"cartoon", Needs::Sound},       {"drop", Needs::Sound},
    {"hit", Needs::Particles}, {"comp_part", Needs::Particles}, {"flower_partical", Needs::Particles},
    {"Click_Particale", Needs::Particles}, {"pickup", Needs::Sound}, {"miss", Needs::Sound}};
// clang-format on

std::vector<std::pair<std::string, Needs>> With(std::vector<std::pair<std::string, Needs>> more) {
  more.insert(more.begin(), kCommonSet.begin(), kCommonSet.end());
  return more;
}

std::vector<Carried> CarriedTable() {
  return {
      // The fridge's drag steps hide, show and slide these by name; its music holder starts the kitchen music.
      {"scene2", With({{"s_bg", Needs::Music},
                       {"s_bg2", Needs::Music},
                       {"hand", Needs::Something},
                       {"hand (1)", Needs::Something},
                       {"Door", Needs::Something},
                       {"Open-Door", Needs::Something},
                       {"hand (2)", Needs::Something},
                       {"next", Needs::Something}})},
      {"blender", kCommonSet},
      // What the machine's steps find by name while its machine view shows.
      {"machine", With({{"water_sound", Needs::Sound},
                        {"conveyor (1)", Needs::Sound},
                        {"mixtureParticle", Needs::Particles},
                        {"bowl_back", Needs::Something},
                        {"mixxingSolution", Needs::Something},
                        {"cream", Needs::Something},
                        {"machine", Needs::Something},
                        {"hand (1)", Needs::Something},
                        {"FLAVORS button", Needs::Something},
                        {"hand", Needs::Something},
                        {"Cream fruit", Needs::Something},
                        {"offBtn", Needs::Something},
                        {"cone-back", Needs::Something},
                        {"handd", Needs::Something},
                        {"iceCreamOnCone", Needs::Something},
                        {"cream_handle-Up ", Needs::Something},
                        {"cream_handle-Down", Needs::Something},
                        {"next", Needs::Something}})},
      {"decoration", kCommonSet},
      {"final", kCommonSet},
  };
}

TEST_F(SceneFiles, EachSceneCarriesTheObjectsItsHandlersNameWithWhatTheyPlay) {
  for (const Carried& row : CarriedTable()) {
    SceneAt at(row.scene);
    for (auto& [name, needs] : row.objects) {
      SCOPED_TRACE(std::string(row.scene) + ": '" + name + "'");
      Object* o = at.world.TryFind(name);
      if (!o) {
        ADD_FAILURE() << "no active object of that name";
        continue;
      }
      if (needs == Needs::Something) continue;
      if (needs == Needs::Particles) {
        EXPECT_NE(o->TryGet<ParticleSystem>(), nullptr);
        continue;
      }
      AudioSource* a = o->TryGet<AudioSource>();
      if (!a) {
        ADD_FAILURE() << "no AudioSource";
        continue;
      }
      EXPECT_TRUE(a->clip) << "no clip";
      EXPECT_EQ(a->loop, needs == Needs::Music) << "music loops, effects do not";
    }
  }
}

// The menu as shipped, with its play button's ActionUp misspelt: the load stops
// and says where.
TEST_F(SceneFiles, AMisspeltActionUpStopsTheLoadNamingTheFileTheObjectAndTheName) {
  std::ifstream in(AssetsDir() + "/scenes/scene1.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string good = R"("ActionUp": "playgame")";
  ASSERT_NE(text.find(good), std::string::npos);
  text.replace(text.find(good), good.size(), R"("ActionUp": "playgmae")");
  try {
    BuildSceneText(world, text, AssetsDir() + "/scenes/scene1.json");
    FAIL() << "the misspelt name loaded";
  } catch (const SceneError& e) {
    EXPECT_THAT(e.what(),
                ::testing::HasSubstr("scenes/scene1.json: object 'play pulse/play' field 'PushButton.ActionUp': "
                                     "no script on 'menu' has an operation 'playgmae'"));
  }
  EXPECT_TRUE(world.Roots().empty());
}

// Each kitchen's next arrow names the scene after it; the last one goes home.
TEST_F(SceneFiles, NextArrowsChainTheKitchensInTheOrderOfPlayAndTheLastGoesHome) {
  std::vector<SceneEntry> order = ReadBuildOrder(kBuildFile);
  for (size_t i = 2; i < order.size(); ++i) {
    SCOPED_TRACE(order[i].name);
    SceneAt at(order[i].name);
    std::string expected = i + 1 < order.size() ? order[i + 1].name : "scene1";
    int arrows = 0;
    at.world.ForEach([&](Object& o) {
      if (auto* button = o.TryGet<UIButton>())
        for (const Binding& b : button->onClick) {
          if (b.op != "OnclickNext") continue;
          const std::string* arg = std::get_if<std::string>(&b.arg);
          // The end of the row also offers to play again from the first kitchen.
          if (i + 1 == order.size() && arg && *arg == "scene2") continue;
          ++arrows;
          EXPECT_TRUE(arg && *arg == expected) << "'" << o.Name() << "' leads to " << ArgToString(b.arg);
          Object* target = b.selfTarget ? &o : at.world.Get(b.target);
          EXPECT_TRUE(target && target->TryGet<NextSceneScript>()) << "'" << o.Name() << "' calls no NextSceneScript";
        }
      return true;
    });
    EXPECT_EQ(arrows, 1);
  }
}

// The kitchen music starts in the fridge and plays on through the next scenes;
// coming back to the fridge adds a second holder, which switches to the other loop.
TEST_F(SceneFiles, FridgeMusicOutlivesTheFridgeAndASecondVisitSwitchesLoops) {
  SceneAt at("scene2");
  auto seconds = [&](double s) {
    for (int i = 0; i < int(s * 60); ++i) at.world.Step(scoop_test::kFrame);
  };
  seconds(0.5);
  at.world.LoadScene("blender");
  seconds(0.5);
  ASSERT_EQ(at.world.CurrentSceneName(), "blender");
  Object* music = at.world.TryFind("s_bg");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Get<AudioSource>().IsPlaying());

  Trace::Clear();
  at.world.LoadScene("scene2");
  seconds(0.5);
  std::vector<std::string> heard;
  for (auto& l : Trace::Of("sound"))
    heard.push_back(l["name"].get<std::string>() + ":" + l["action"].get<std::string>());
  EXPECT_EQ(heard, (std::vector<std::string>{"s_bg2:play", "s_bg:stop"}));
}

// The banner's strip, where there is no room for it below the play area, covers
// the lowest unit of the view: no control of any scene (its collider, or a UI
// button's rect) may reach into it. Things waiting outside the play area (an
// arrow that slides in sideways) are judged by where they are; their y stays.
TEST_F(SceneFiles, NoControlOfAnySceneLiesUnderTheBannerStrip) {
  constexpr float kStripTop = -4.0f, kHalfWidth = 3.34f;
  for (const SceneEntry& entry : ReadBuildOrder(kBuildFile)) {
    SceneAt at(entry.name);
    at.world.Step(scoop_test::kFrame);
    at.world.ForEach([&](Object& o) {
      Rect2 r;
      if (auto* c = o.TryGet<Collider>()) {
        r = c->ViewBounds();
      } else if (auto* rect = o.TryGet<UIRect>(); rect && o.TryGet<UIButton>()) {
        Vec3 p = o.Position(), s = o.LossyScale();
        r = {{p.x + rect->Min().x * s.x, p.y + rect->Min().y * s.y},
             {p.x + rect->Max().x * s.x, p.y + rect->Max().y * s.y}};
      } else {
        return true;
      }
      bool inPlayArea = r.max.x > -kHalfWidth && r.min.x < kHalfWidth && r.max.y > -5;
      bool modalBackdrop = r.min.y <= -5 && r.max.y >= 5;  // a panel's backdrop that takes every press: no control
      if (modalBackdrop) return true;
      EXPECT_FALSE(inPlayArea && r.min.y < kStripTop)
          << entry.name << ": '" << o.Name() << "' reaches down to y " << r.min.y << ", under the banner strip";
      return true;
    });
  }
}

// Every scene's background reaches past the play area, so no phone shows bars:
// 1.5 units beyond it left and right, 2.5 above and below.
TEST_F(SceneFiles, EveryBackgroundReachesTheEdgesOfATallPhone) {
  for (const SceneEntry& entry : ReadBuildOrder(kBuildFile)) {
    SceneAt at(entry.name);
    Object* bg = at.world.TryFind("background");
    ASSERT_NE(bg, nullptr) << entry.name;
    auto* sprite = bg->TryGet<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr) << entry.name;
    EXPECT_TRUE(sprite->bleed) << entry.name << ": its background is clipped to the play area";
    Vec2 size, offset;
    ASSERT_TRUE(SpriteBounds(*bg, size, offset)) << entry.name;
    EXPECT_GE(size.x * bg->LossyScale().x, 9.66f) << entry.name;
    EXPECT_GE(size.y * bg->LossyScale().y, 14.99f) << entry.name;
  }
}

}  // namespace
