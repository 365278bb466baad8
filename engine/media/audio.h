// Sound: clips synthesized from their definitions, audio sources, and the one
// global volume. Every frame (Phase::Render, order 10, after the render list)
// this frame's voice commands go to CurrentPlatform().UpdateAudio().
//
// [SECTION] Clips and the global volume
// [SECTION] AudioSource
//
// A clip is named after its definition, assets/sound/<name>.json, synthesized
// once per process the first time a scene file (or a script) names it:
//   {"type": "AudioSource", "clip": "click", "loop": false, "volume": 1, "playOnAwake": false}
// Every Play, PlayOneShot and Stop writes a trace line
//   {"kind": "sound", "name": <object name>, "clip": <clip name>, "action": "play" | "stop"}
// whatever the global volume: at volume 0 the game runs the same, silently.
#pragma once

#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/reflect.h"
#include "engine/media/audio_frame.h"

namespace eng {

// [SECTION] Clips and the global volume
// A clip of the process's clip table; scene files write its name ("clip": "click").
struct ClipRef {
  int index = -1;
  explicit operator bool() const { return index >= 0; }
  const std::string& Name() const;  // "" for none
  float Length() const;             // seconds; 0 for none
  friend bool operator==(ClipRef, ClipRef) = default;
};

template <>
struct FieldCodec<ClipRef> {
  static void Read(const json& j, ClipRef& v, ReadContext& c);
  static json Write(const ClipRef& v);
};

class Audio {
 public:
  // The master volume over every source, 0 (silent) to 1, for the whole process.
  static void SetGlobalVolume(float volume);  // clamped to 0..1
  static float GlobalVolume();

  // The clip with this name, synthesized at kAudioRate on first use and kept for
  // the process. Throws std::runtime_error naming the clip when it has no
  // definition or the definition cannot be synthesized.
  static ClipRef Clip(const std::string& name);
  // Makes every definition of the sound folder ahead of use, a share of each
  // frame at a time (at least a slice of a sound a frame, then slices for about
  // `msPerFrame`), so no scene load waits for its sounds and no frame runs long.
  // A clip asked for before it is done is finished at once, from where it got to.
  static void PreloadAll(double msPerFrame = kPreloadMsPerFrame);
  static constexpr double kPreloadMsPerFrame = 1.5;
  // Whether some definitions are still waiting to be made.
  static bool Preloading();
  // Every clip so far, by ClipRef index; clips are only ever appended.
  static const std::vector<std::vector<float>>& ClipTable();

  // Where definitions are read from (assets/sound; empty restores it), and what
  // turns a definition file into samples (eng::LoadSound; nullptr restores it).
  // Tests point both elsewhere. Clips already made stay, each under its own file.
  using Synthesizer = std::vector<float> (*)(const std::string& path, int sampleRate);
  static void SetSoundDir(const std::string& dir);
  static void SetSynthesizer(Synthesizer synth);
};

// [SECTION] AudioSource
class AudioSource : public Component {
  SCOOP_TYPE(AudioSource)
 public:
  ClipRef clip;
  bool loop = false;
  float volume = 1;          // the source's own volume, under the global volume
  bool playOnAwake = false;  // plays whenever it is enabled; most sounds wait to be played by name

  // Plays the clip from its start, also when it is already playing (the old
  // voice stops, a new one starts). A hidden or disabled source, or one without
  // a clip, plays nothing and leaves one log line.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // True from Play until Stop, or until a non-looping clip's length has passed
  // in real time. One-shots do not count.
  bool IsPlaying() const;
  // Plays `c` once, at the source's volume times `volumeScale`, beside whatever
  // plays already; plays overlap.
  void PlayOneShot(ClipRef c, float volumeScale = 1);
  // Changes the volume, also of the voice playing now.
  void SetVolume(float v);

  void OnEnable() override;
  void OnDisable() override;
  void OnRemoved() override;

  static void Reflect(Reflector<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
  }

 private:
  struct Voice {
    uint32_t id = 0;
    double endsAt = 0;  // real seconds
  };
  // Run-time state; a copy of the object starts silent.
  struct Live {
    Voice main;
    bool playing = false;
    std::vector<Voice> shots;
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) = delete;
  };
  bool CanPlay(ClipRef c) const;
  void Silence();  // stops every voice without a trace line (hidden, destroyed)
  Live live_;
};

// The audio frame handed to the backend last in the current World (tests read it).
const AudioFrame& LastAudioFrame();

}  // namespace eng
