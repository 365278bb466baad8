// Clips, audio sources and the voice commands of each frame.
//
// Design notes
// - Every play starts a new voice with a new id, so a restart is a Stop of the
//   old voice and a Start of a new one, and backends never have to tell a
//   restart from a start.
// - Whether a clip still plays is worked out from its length and real time, so
//   the engine needs no word back from the backend (which may have no sound card).
// - The global volume is applied by the backend to every voice; commands carry
//   each source's own volume, so muting and unmuting keep the mix.
#include "engine/media/audio.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/data/scene_file.h"
#include "engine/media/synth.h"

namespace eng {

SCOOP_REGISTER(AudioSource);

// ---------------------------------------------------------------- clips

namespace {

// A definition being made ahead of its first use, a step per frame.
struct Preload {
  std::string name, path;
  std::unique_ptr<SoundJob> job;  // made at its first step
};

struct ClipStore {
  std::vector<Preload> preloads;  // a few dozen: taken from the front
  std::vector<std::string> names;
  std::vector<std::vector<float>> pcm;
  std::map<std::string, int> byPath;  // by definition file, so a test's folder never shadows the game's
  std::string dir;
  Audio::Synthesizer synth = &LoadSound;
  double shareMs = 0;      // of each frame, for the preloads
  uint64_t fromFrame = 0;  // the first frame that takes a share
  std::string toList;      // the folder PreloadAll asked for, listed in that frame
};

// The definitions of the folder not made or waiting yet join the preloads.
void ListPreloads(ClipStore& s, const std::string& dir) {
  for (const std::string& file : FilesIn(dir, ".json")) {
    std::string path = dir + "/" + file;
    bool known = s.byPath.count(path) ||
                 std::any_of(s.preloads.begin(), s.preloads.end(), [&](const Preload& p) { return p.path == path; });
    if (!known) s.preloads.push_back({file.substr(0, file.size() - 5), path, nullptr});
  }
}
ClipStore& Store() {
  static ClipStore s;
  return s;
}
float gGlobalVolume = 1;
uint32_t gNextVoice = 1;

struct AudioState : Service {
  AudioFrame pending, last;
};

void Send(VoiceCommand cmd) { World::Current().Get<AudioState>().pending.commands.push_back(cmd); }

void TraceSound(const Object& o, ClipRef c, const char* action) {
  Trace::Write("sound", {{"name", o.Name()}, {"clip", c.Name()}, {"action", action}});
}

int AddClip(ClipStore& s, const std::string& name, const std::string& path, std::vector<float> samples) {
  int index = int(s.pcm.size());
  s.pcm.push_back(std::move(samples));
  s.names.push_back(name);
  s.byPath[path] = index;
  return index;
}

// The preloads' share of a frame, before the backends see this frame's clips: a
// slice of the first waiting sound at least, then slices while the share lasts.
// The first frame after PreloadAll takes none: it is the one a child waits for.
const SystemRegistrar preloadReg(Phase::Render, 5, [](World&) {
  ClipStore& s = Store();
  if (FrameCount() < s.fromFrame) return;
  if (!s.toList.empty()) ListPreloads(s, std::exchange(s.toList, {}));
  const double until = MonotonicMs() + s.shareMs;
  do {
    if (s.preloads.empty()) return;
    Preload& p = s.preloads.front();
    try {
      if (!p.job) p.job = std::make_unique<SoundJob>(LoadSoundDef(p.path), kAudioRate);
      if (!p.job->Step()) continue;
      AddClip(s, p.name, p.path, p.job->Take());
    } catch (const std::exception&) {
      // A broken definition is reported with its file when a scene asks for it.
    }
    s.preloads.erase(s.preloads.begin());
  } while (MonotonicMs() < until);
});

const SystemRegistrar reg(Phase::Render, 10, [](World& w) {
  AudioState& s = w.Get<AudioState>();
  s.pending.globalVolume = gGlobalVolume;
  s.pending.clips = &Store().pcm;
  CurrentPlatform().UpdateAudio(s.pending);
  std::swap(s.pending, s.last);
  s.pending.commands.clear();
});

}  // namespace

void Audio::SetGlobalVolume(float volume) { gGlobalVolume = std::clamp(volume, 0.0f, 1.0f); }
float Audio::GlobalVolume() { return gGlobalVolume; }
const std::vector<std::vector<float>>& Audio::ClipTable() { return Store().pcm; }
bool Audio::Preloading() { return !Store().preloads.empty() || !Store().toList.empty(); }
void Audio::SetSoundDir(const std::string& dir) { Store().dir = dir; }
void Audio::SetSynthesizer(Synthesizer synth) { Store().synth = synth ? synth : &LoadSound; }

ClipRef Audio::Clip(const std::string& name) {
  ClipStore& s = Store();
  // A clip name is a file name in the sound folder, never a path out of it.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos)
    throw std::runtime_error("unknown clip '" + name + "'");
  std::string path = (s.dir.empty() ? AssetsDir() + "/sound" : s.dir) + "/" + name + ".json";
  if (auto it = s.byPath.find(path); it != s.byPath.end()) return {it->second};
  if (!IsRegularFile(path)) throw std::runtime_error("unknown clip '" + name + "' (no " + path + ")");
  std::vector<float> samples;
  try {
    // A clip still waiting among the preloads is finished now, from where it got to.
    auto waiting = std::find_if(s.preloads.begin(), s.preloads.end(), [&](const Preload& p) { return p.path == path; });
    if (waiting != s.preloads.end() && waiting->job) {
      std::unique_ptr<SoundJob> job = std::move(waiting->job);
      s.preloads.erase(waiting);
      samples = job->Take();
    } else {
      if (waiting != s.preloads.end()) s.preloads.erase(waiting);
      samples = s.synth(path, kAudioRate);
    }
  } catch (const std::exception& e) {
    throw std::runtime_error("clip '" + name + "': " + e.what());
  }
  return {AddClip(s, name, path, std::move(samples))};
}

void Audio::PreloadAll(double msPerFrame) {
  ClipStore& s = Store();
  if (s.synth != &LoadSound) return;  // a test's stand-in makes its clips at once
  s.shareMs = msPerFrame;
  // Even the folder is read later: a start on the web lists it slowly, and the
  // first frame is the one a child waits for.
  s.fromFrame = FrameCount() + 2;
  s.toList = s.dir.empty() ? AssetsDir() + "/sound" : s.dir;
}

const std::string& ClipRef::Name() const {
  static const std::string none;
  const ClipStore& s = Store();
  return index >= 0 && index < int(s.names.size()) ? s.names[size_t(index)] : none;
}

float ClipRef::Length() const {
  const ClipStore& s = Store();
  return index >= 0 && index < int(s.pcm.size()) ? float(s.pcm[size_t(index)].size()) / float(kAudioRate) : 0.0f;
}

void FieldCodec<ClipRef>::Read(const json& j, ClipRef& v, ReadContext& c) {
  v = {};
  if (j.is_null()) return;
  if (!j.is_string()) c.Fail("expected a clip name");
  try {
    v = Audio::Clip(j.get<std::string>());
  } catch (const std::runtime_error& e) {
    c.Fail(e.what());
  }
}

json FieldCodec<ClipRef>::Write(const ClipRef& v) { return v ? json(v.Name()) : json(nullptr); }

// ---------------------------------------------------------------- sources

bool AudioSource::CanPlay(ClipRef c) const {
  if (!ActiveAndEnabled()) {
    Log("AudioSource on '" + GetObject().Name() + "' cannot play while it is hidden or disabled");
    return false;
  }
  if (!c) {
    Log("AudioSource on '" + GetObject().Name() + "' has no clip to play");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip)) return;
  if (live_.playing) Send({VoiceCommand::Stop, live_.main.id});
  live_.main = {gNextVoice++, RealTime() + clip.Length()};
  live_.playing = true;
  Send({VoiceCommand::Start, live_.main.id, clip.index, loop, volume});
  TraceSound(GetObject(), clip, "play");
}

void AudioSource::Stop() {
  Silence();
  TraceSound(GetObject(), clip, "stop");
}

bool AudioSource::IsPlaying() const { return live_.playing && (loop || RealTime() < live_.main.endsAt); }

void AudioSource::PlayOneShot(ClipRef c, float volumeScale) {
  if (!CanPlay(c)) return;
  double now = RealTime();
  auto& shots = live_.shots;
  shots.erase(std::remove_if(shots.begin(), shots.end(), [now](const Voice& v) { return v.endsAt <= now; }),
              shots.end());
  shots.push_back({gNextVoice++, now + c.Length()});
  Send({VoiceCommand::Start, shots.back().id, c.index, false, volume * volumeScale});
  TraceSound(GetObject(), c, "play");
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (IsPlaying()) Send({VoiceCommand::SetVolume, live_.main.id, clip.index, loop, volume});
}

void AudioSource::Silence() {
  double now = RealTime();
  if (IsPlaying()) Send({VoiceCommand::Stop, live_.main.id});
  for (const Voice& v : live_.shots)
    if (v.endsAt > now) Send({VoiceCommand::Stop, v.id});
  live_.playing = false;
  live_.shots.clear();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Silence(); }
void AudioSource::OnRemoved() { Silence(); }

const AudioFrame& LastAudioFrame() { return World::Current().Get<AudioState>().last; }

}  // namespace eng
