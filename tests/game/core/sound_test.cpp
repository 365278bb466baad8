// The shared sound operations and the music holder, read from the trace as a
// player would hear and see them.
#include "engine/media/audio.h"
#include "game/core/BgSoundScript.h"
#include "game/core/Sound_Manager.h"
#include "support/test_world.h"

using namespace eng;

namespace {

class GameSound : public scoop_test::WorldTest {
 protected:
  // The asset path passed to Build places this text among the real scenes, so the include finds
  // the game's own sound objects. Clearing the trace afterwards leaves out whatever building
  // wrote.
  GameSound() {
    Build(R"({"include": ["common/sounds.json"], "objects": [
      {"name": "music", "components": [{"type": "BgSoundScript"}], "children": [
        {"name": "s_bg", "components": [{"type": "AudioSource", "clip": "s_bg", "loop": true}]},
        {"name": "s_bg2", "components": [{"type": "AudioSource", "clip": "s_bg2", "loop": true}]}]}]})",
          std::string(SCOOP_ASSETS_DIR) + "/scenes/test.json");
    Trace::Clear();
  }
  // "sound:taske:play", "particles:hit" ... in trace order.
  std::vector<std::string> Effects() const {
    // Sounds and particles go into one list, so a test can check their order relative to each
    // other; other kinds of trace line are skipped.
    std::vector<std::string> out;
    for (auto& l : Trace::Lines()) {
      if (l["kind"] == "sound")
        out.push_back("sound:" + l["name"].get<std::string>() + ":" + l["action"].get<std::string>());
      if (l["kind"] == "particles") out.push_back("particles:" + l["name"].get<std::string>());
    }
    return out;
  }
};

// The first two entries are its own and the last three are exactly what Taske_Complete produces,
// which it runs at the end.
TEST_F(GameSound, SceneCompletePlaysItsEffectsInOrder) {
  Sound_Manager::Scene_Complete();
  EXPECT_EQ(Effects(), (std::vector<std::string>{"particles:comp_part", "sound:goodJob:play", "sound:taske:play",
                                                 "sound:taske:play", "particles:hit"}));
}

TEST_F(GameSound, TaskeCompletePlaysTheChimeTwiceSoItRestarts) {
  Sound_Manager::Taske_Complete();
  EXPECT_EQ(Effects(), (std::vector<std::string>{"sound:taske:play", "sound:taske:play", "particles:hit"}));
  EXPECT_TRUE(Find("taske").Get<AudioSource>().IsPlaying());
}

// Muting must not skip the calls: each operation still leaves its trace line.
TEST_F(GameSound, EveryOperationStillRunsAtVolumeZero) {
  Audio::SetGlobalVolume(0);
  Sound_Manager::Flower_Particle();
  Sound_Manager::Click();
  Sound_Manager::Click2();
  Sound_Manager::Drop_Sound();
  Sound_Manager::Cartoon_Sound();
  EXPECT_EQ(Effects(), (std::vector<std::string>{"particles:flower_partical", "sound:click:play", "sound:click2:play",
                                                 "sound:drop:play", "sound:cartoon:play"}));
  // The volume is global, so it is put back for the tests that follow.
  Audio::SetGlobalVolume(1);
}

// The operation is sent to a component by name, not called directly, because the log line comes
// from the message handler that stops. The particles come before the missing object is looked up,
// so they still appear.
TEST_F(GameSound, MissingSoundObjectEndsTheHandlerThere) {
  Destroy(Find("goodJob"));
  Step();
  Trace::Clear();
  Object& holder = world.Create("holder");
  holder.Add<Sound_Manager>();
  SendMessage(holder, "Scene_Complete");
  EXPECT_EQ(Effects(), (std::vector<std::string>{"particles:comp_part"}));  // Good_Job failed; Taske_Complete never ran
  EXPECT_TRUE(LogHas("Sound_Manager.Scene_Complete stopped: no active object named 'goodJob'"));
}

// A starting holder looks at which loops are playing. With none playing it starts s_bg, with only
// s_bg playing it switches to s_bg2, and with both playing it leaves them alone. The later holders
// have no children, so they act on the first one's sources.
TEST_F(GameSound, FirstHolderPlaysTheFirstLoopAndALaterOneSwitches) {
  Step();  // the holder starts
  EXPECT_TRUE(Find("s_bg").Get<AudioSource>().IsPlaying());
  EXPECT_FALSE(Find("s_bg2").Get<AudioSource>().IsPlaying());
  EXPECT_TRUE(Find("music").Persistent());
  Object& second = world.Create("music2");
  second.Add<BgSoundScript>();
  Step();
  EXPECT_FALSE(Find("s_bg").Get<AudioSource>().IsPlaying());
  EXPECT_TRUE(Find("s_bg2").Get<AudioSource>().IsPlaying());
  Trace::Clear();
  Find("s_bg").Get<AudioSource>().Play();  // both playing: a third holder changes nothing
  Trace::Clear();
  world.Create("music3").Add<BgSoundScript>();
  Step();
  EXPECT_TRUE(Effects().empty());
}

}  // namespace
