// Audio sources: plays, restarts, one-shots, the global volume and the voice
// commands each frame hands to the backend.
#include "engine/media/audio.h"

#include "engine/core/time.h"
#include "engine/data/scene_file.h"
#include "engine/media/media_test.h"
#include "engine/media/synth.h"

using namespace eng;
using scoop_test::MediaTest;

namespace {

class AudioTest : public MediaTest {
 protected:
  AudioTest() {
    Build(R"({"objects": [
      {"name": "taske", "components": [{"type": "AudioSource", "clip": "click"}]},
      {"name": "s_bg", "components": [{"type": "AudioSource", "clip": "music", "loop": true, "volume": 0.5}]}]})");
  }
  AudioSource& Source(const std::string& name) { return Find(name).Get<AudioSource>(); }
  // "Start taske 3" style lines of the last frame's commands.
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    const char* kinds[] = {"Start", "Stop", "SetVolume"};
    for (const VoiceCommand& c : LastAudioFrame().commands)
      out.push_back(std::string(kinds[c.kind]) + " " + std::to_string(c.voice));
    return out;
  }
  std::vector<std::string> SoundTrace() const {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("sound"))
      out.push_back(l["name"].get<std::string>() + " " + l["clip"].get<std::string>() + " " +
                    l["action"].get<std::string>());
    return out;
  }
};

TEST_F(AudioTest, AtGlobalVolumeZeroEveryPlayStillHappensSilently) {
  Audio::SetGlobalVolume(0);
  Source("taske").Play();
  Source("taske").PlayOneShot(Audio::Clip("music"), 0.8f);
  Source("s_bg").Play();
  Source("s_bg").Stop();
  Step();
  EXPECT_EQ(SoundTrace(),
            (std::vector<std::string>{"taske click play", "taske music play", "s_bg music play", "s_bg music stop"}));
  const AudioFrame& f = LastAudioFrame();
  EXPECT_EQ(f.globalVolume, 0.0f);
  ASSERT_EQ(f.commands.size(), 4u);
  for (const VoiceCommand& c : f.commands)
    if (c.kind == VoiceCommand::Start) {
      EXPECT_EQ(c.volume * f.globalVolume, 0.0f);
    }
  EXPECT_EQ(f.commands[0].clip, Audio::Clip("click").index);
  EXPECT_FLOAT_EQ(f.commands[1].volume, 0.8f);
  EXPECT_FLOAT_EQ(f.commands[2].volume, 0.5f);  // the source's own volume, for when sound comes back
  EXPECT_TRUE(f.commands[2].loop);
  ASSERT_NE(f.clips, nullptr);
  EXPECT_EQ((*f.clips)[size_t(f.commands[0].clip)].size(), size_t(0.25 * kAudioRate));

  Audio::SetGlobalVolume(1.5f);
  EXPECT_EQ(Audio::GlobalVolume(), 1.0f);
  Step();
  EXPECT_EQ(LastAudioFrame().globalVolume, 1.0f);
  EXPECT_TRUE(LastAudioFrame().commands.empty());
}

// "taske" is played twice in one handler: heard once, from the start.
TEST_F(AudioTest, PlayRestartsAPlayingClip) {
  AudioSource& s = Source("taske");
  s.Play();
  Step();
  uint32_t first = LastAudioFrame().commands.at(0).voice;
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  s.Play();
  Step();
  std::string a = std::to_string(first), b = std::to_string(first + 1), c = std::to_string(first + 2);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"Stop " + a, "Start " + b, "Stop " + b, "Start " + c}));
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(Trace::Of("sound").size(), 3u);
}

TEST_F(AudioTest, AClipStopsPlayingWhenItsLengthHasPassedInRealTime) {
  SetTimeScale(0);  // a paused game: real time still runs
  Source("taske").Play();
  Source("s_bg").Play();
  Step(14);
  EXPECT_TRUE(Source("taske").IsPlaying());
  Step(2);
  EXPECT_FALSE(Source("taske").IsPlaying());
  Step(180);
  EXPECT_TRUE(Source("s_bg").IsPlaying());  // looping
  Source("s_bg").Stop();
  EXPECT_FALSE(Source("s_bg").IsPlaying());
  SetTimeScale(1);
}

TEST_F(AudioTest, OneShotsOverlapAndStopStopsThemAll) {
  AudioSource& s = Source("taske");
  ClipRef click = Audio::Clip("click");
  s.PlayOneShot(click);
  s.PlayOneShot(click);
  EXPECT_FALSE(s.IsPlaying());  // one-shots are not the source's clip
  s.Play();
  Step();
  ASSERT_EQ(Commands().size(), 3u);
  for (auto& c : Commands()) EXPECT_EQ(c.rfind("Start", 0), 0u);
  s.Stop();
  Step();
  EXPECT_EQ(Commands().size(), 3u);
  for (auto& c : Commands()) EXPECT_EQ(c.rfind("Stop", 0), 0u);
}

TEST_F(AudioTest, HidingOrDestroyingASourceSilencesIt) {
  AudioSource& bg = Source("s_bg");
  bg.Play();
  Source("taske").Play();
  Step();
  bg.GetObject().SetActive(false);
  world.Destroy(Find("taske"));
  Step();
  EXPECT_EQ(Commands().size(), 2u);
  for (auto& c : Commands()) EXPECT_EQ(c.rfind("Stop", 0), 0u);

  bg.Play();  // hidden: nothing plays
  EXPECT_TRUE(LogHas("AudioSource on 's_bg' cannot play"));
  EXPECT_EQ(Trace::Of("sound").size(), 2u);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabledAndACopyStartsSilent) {
  Source("s_bg").Play();
  Object& copy = world.Instantiate(Find("s_bg"));
  EXPECT_FALSE(copy.Get<AudioSource>().IsPlaying());

  Object& bg1 = *Build(R"({"objects": [{"name": "bg1", "active": false,
    "components": [{"type": "AudioSource", "clip": "music", "playOnAwake": true}]}]})")[0];
  EXPECT_EQ(Trace::Of("sound").size(), 1u);
  bg1.SetActive(true);
  EXPECT_TRUE(bg1.Get<AudioSource>().IsPlaying());
  EXPECT_EQ(SoundTrace().back(), "bg1 music play");
}

// The game's own definitions, through the real synthesizer.
using AudioGameSounds = scoop_test::WorldTest;
TEST_F(AudioGameSounds, SceneClipsAreSynthesizedFromAssetsSound) {
  Build(R"({"objects": [{"name": "taske", "components": [{"type": "AudioSource", "clip": "taske"}]}]})");
  ClipRef taske = Find("taske").Get<AudioSource>().clip;
  EXPECT_EQ(taske.Name(), "taske");
  EXPECT_GT(taske.Length(), 0.05f);
  EXPECT_LT(taske.Length(), 5.0f);
  EXPECT_EQ(Audio::Clip("taske"), taske);
}

}  // namespace

namespace {

// The sounds are made a slice at a time while the splash shows; a clip asked for
// halfway has the same samples as one made at once, and nothing is made twice.
TEST_F(AudioGameSounds, PreloadsStepThroughTheSoundsAndAHalfMadeClipIsFinishedAtOnce) {
  Audio::PreloadAll(0);  // no share of the frame: one slice a frame
  const size_t before = Audio::ClipTable().size();
  for (int i = 0; i < 3; ++i) Step();
  // "bg1" comes first and is a long loop: three slices in, it is not done yet.
  ASSERT_EQ(Audio::ClipTable().size(), before);
  ClipRef music = Audio::Clip("bg1");
  EXPECT_EQ(Audio::ClipTable()[size_t(music.index)],
            Synthesize(LoadSoundDef(AssetsDir() + "/sound/bg1.json"), kAudioRate));
  Audio::PreloadAll();  // the game's share of each frame
  while (Audio::Preloading()) Step();
  std::vector<std::string> names;
  for (size_t i = 0; i < Audio::ClipTable().size(); ++i) names.push_back(ClipRef{int(i)}.Name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a clip was made twice";
  EXPECT_NE(std::find(names.begin(), names.end(), "s_bg2"), names.end());
}

}  // namespace
