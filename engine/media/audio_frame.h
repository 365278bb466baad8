// What a backend plays: the clips (PCM synthesized at load, mono float, 44.1 kHz)
// and this frame's voice commands under one global volume. The engine fills it
// in the Render phase; backends start, stop and mix voices from it.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

constexpr int kAudioRate = 44100;

struct VoiceCommand {
  enum Kind { Start, Stop, SetVolume } kind = Start;
  uint32_t voice = 0;  // the engine's voice id, unique for the process
  int clip = -1;       // index in the clip table (Start)
  bool loop = false;
  float volume = 1;  // the source's own volume (before the global volume)
};

struct AudioFrame {
  float globalVolume = 1;
  std::vector<VoiceCommand> commands;
  // The clip table; clips are only ever appended, so backends may upload new ones by index.
  const std::vector<std::vector<float>>* clips = nullptr;
};

}  // namespace eng
