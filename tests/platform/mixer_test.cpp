// The desktop's voice mixer: what the sound card hears for a frame's commands.
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::VoiceCommand;

struct MixerFixture {
  std::vector<std::vector<float>> clips{{0.5f, 0.5f, 0.5f}, {0.25f, -0.25f}, {0.9f, 0.9f, 0.9f, 0.9f}};
  platform::VoiceMixer mixer;
  void Apply(std::vector<VoiceCommand> commands, float global = 1) {
    eng::AudioFrame f;
    f.globalVolume = global;
    f.commands = std::move(commands);
    f.clips = &clips;
    mixer.Apply(f);
  }
  std::vector<float> Mix(int n) {
    std::vector<float> out(size_t(n), 99.0f);
    mixer.Mix(out.data(), n);
    return out;
  }
};

TEST(Mixer, OneShotPlaysOnceLoopWrapsStopSilences) {
  MixerFixture m;
  m.Apply({{VoiceCommand::Start, 1, 0, false, 1}, {VoiceCommand::Start, 2, 1, true, 1}});
  EXPECT_EQ(m.Mix(5), (std::vector<float>{0.75f, 0.25f, 0.75f, -0.25f, 0.25f}));
  EXPECT_EQ(m.mixer.Playing(), 1u);  // the one-shot ended with its clip
  m.Apply({{VoiceCommand::Stop, 2, -1, false, 1}});
  EXPECT_EQ(m.Mix(2), (std::vector<float>{0, 0}));
  EXPECT_EQ(m.mixer.Playing(), 0u);
}

TEST(Mixer, VolumesMultiplyAndTheSumIsClamped) {
  MixerFixture m;
  m.Apply({{VoiceCommand::Start, 1, 0, true, 0.5f}}, 0.5f);
  EXPECT_FLOAT_EQ(m.Mix(1)[0], 0.125f);
  m.Apply({{VoiceCommand::SetVolume, 1, -1, false, 1}}, 0);
  EXPECT_FLOAT_EQ(m.Mix(1)[0], 0.0f);  // muted through the global volume only
  m.Apply({{VoiceCommand::Start, 3, 2, false, 1}, {VoiceCommand::Start, 4, 2, false, 1}}, 1);
  EXPECT_FLOAT_EQ(m.Mix(1)[0], 1.0f);  // 0.5 + 0.9 + 0.9, clamped
}

TEST(Mixer, RestartUnknownClipsAndClipsAddedLater) {
  MixerFixture m;
  m.Apply({{VoiceCommand::Start, 1, 0, false, 1}, {VoiceCommand::Start, 9, 7, false, 1}});
  m.Mix(2);
  m.Apply({{VoiceCommand::Start, 1, 0, false, 1}});  // the same voice again starts over
  EXPECT_EQ(m.Mix(4), (std::vector<float>{0.5f, 0.5f, 0.5f, 0}));
  m.clips.push_back({0.1f});  // clips are appended; the engine may reallocate the table
  m.Apply({{VoiceCommand::Start, 2, 3, false, 1}});
  m.clips.clear();  // the voice plays its own copy
  EXPECT_FLOAT_EQ(m.Mix(1)[0], 0.1f);
}

}  // namespace
