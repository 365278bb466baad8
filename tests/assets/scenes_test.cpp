// The scene files as the game ships them: every scene of the build order loads
// and runs, every scene carries the objects its handlers look up by name, and
// the next arrows chain the kitchens in the order of play.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <variant>

#include "engine/media/audio.h"
#include "engine/media/particles.h"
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
    {"Click_Particale", Needs::Particles}};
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
      {"machine", kCommonSet},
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

}  // namespace
