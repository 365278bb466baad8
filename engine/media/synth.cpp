// The sound synthesizer: JSON definitions in, mono PCM out (format in synth.h).
// Depends on the JSON value (engine/data/json.h) and the standard library only.
//
// Design notes
// - Children hear everything at full volume on a phone speaker, so every wave is a
//   soft one: the square is a sine pushed through a gentle saturator, the saw is
//   band-limited, noise is always low-passed.
// - Clicks come from jumps. Every note starts from silence and ends in silence
//   through its envelope (attack and release have a floor), and a loop renders its
//   tails around the end back into the start, so the join is as smooth as any other
//   moment of the tune.
// - Start-up cost matters on the web: oscillators read a sine table instead of
//   calling sin() per sample, and filter coefficients are only recomputed when the
//   cutoff moves.
//
// [SECTION] Parsing
// [SECTION] Oscillators and envelope
// [SECTION] Rendering
// [SECTION] Files and measuring
#include "engine/media/synth.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "engine/core/decimal.h"
#include "engine/data/json_file.h"

namespace eng {

namespace {

using json = Json;

constexpr float kMinEdge = 0.002f;  // shortest attack or release: anything quicker clicks
constexpr double kTwoPi = 6.283185307179586;

// [SECTION] Parsing

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

std::string NumberText(float v) { return FormatDecimal(v, 'g', 6); }

// Reads one definition; every failure names the file and the field.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw std::runtime_error(file_ + ": field '" + field + "': " + what);
  }

  const json& Object(const json& j, const std::string& path) const {
    if (!j.is_object()) Fail(path, "expected an object");
    return j;
  }

  void AllowOnly(const json& obj, const std::string& path, std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : obj.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) Fail(Join(path, key), "unknown field");
    }
  }

  // A number in [lo, hi] (or (lo, hi] when loOpen); `fallback` when absent, unless required.
  float Number(const json& obj, const std::string& path, const std::string& key, float lo, bool loOpen, float hi,
               const float* fallback) const {
    const std::string field = Join(path, key);
    if (!obj.contains(key)) {
      if (!fallback) Fail(field, "missing");
      return *fallback;
    }
    return NumberValue(obj[key], field, lo, loOpen, hi);
  }
  float Required(const json& obj, const std::string& path, const std::string& key, float lo, bool loOpen,
                 float hi) const {
    return Number(obj, path, key, lo, loOpen, hi, nullptr);
  }
  float Optional(const json& obj, const std::string& path, const std::string& key, float lo, bool loOpen, float hi,
                 float fallback) const {
    return Number(obj, path, key, lo, loOpen, hi, &fallback);
  }

  float NumberValue(const json& j, const std::string& field, float lo, bool loOpen, float hi) const {
    // Compared as the float it will be stored in: 0.06 written twice must compare equal.
    const float v = j.is_number() ? j.get<float>() : 0;
    const bool ok = j.is_number() && std::isfinite(v) && (loOpen ? v > lo : v >= lo) && v <= hi;
    if (!ok) {
      std::string want = std::string("expected a number ") + (loOpen ? "> " : ">= ") + NumberText(lo);
      if (hi < std::numeric_limits<float>::max()) want += " and <= " + NumberText(hi);
      Fail(field, want);
    }
    return v;
  }

  Wave ReadWave(const json& obj, const std::string& path) const {
    if (!obj.contains("wave")) return Wave::Sine;
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                          {"triangle", Wave::Triangle},
                                                          {"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise}};
    const json& w = obj["wave"];
    if (w.is_string()) {
      for (const auto& [name, wave] : kWaves) {
        if (w.get<std::string>() == name) return wave;
      }
    }
    Fail(Join(path, "wave"), "expected one of sine, triangle, square, saw, noise");
  }

  Envelope ReadEnvelope(const json& obj, const std::string& path) const {
    Envelope e;
    if (!obj.contains("envelope")) return e;
    const std::string p = Join(path, "envelope");
    const json& j = Object(obj["envelope"], p);
    AllowOnly(j, p, {"attack", "decay", "sustain", "release"});
    e.attack = Optional(j, p, "attack", 0, false, kHuge, e.attack);
    e.decay = Optional(j, p, "decay", 0, false, kHuge, e.decay);
    e.sustain = Optional(j, p, "sustain", 0, false, 1, e.sustain);
    e.release = Optional(j, p, "release", 0, false, kHuge, e.release);
    return e;
  }

  Vibrato ReadVibrato(const json& obj, const std::string& path) const {
    Vibrato v;
    if (!obj.contains("vibrato")) return v;
    const std::string p = Join(path, "vibrato");
    const json& j = Object(obj["vibrato"], p);
    AllowOnly(j, p, {"rate", "depth"});
    v.rate = Required(j, p, "rate", 0, true, 40);
    v.depth = Required(j, p, "depth", 0, false, 12);
    return v;
  }

  bool ReadCurve(const json& obj, const std::string& path) const {
    if (!obj.contains("curve")) return true;
    const json& c = obj["curve"];
    if (c == "exp") return true;
    if (c == "linear") return false;
    Fail(Join(path, "curve"), "expected \"exp\" or \"linear\"");
  }

  std::vector<PitchPoint> ReadPitch(const json& obj, float duration, bool& expCurve) const {
    if (!obj.contains("pitch")) Fail("pitch", "missing");
    const std::string p = "pitch";
    const json& j = Object(obj["pitch"], p);
    AllowOnly(j, p, {"start", "end", "points", "curve"});
    expCurve = ReadCurve(j, p);
    const bool hasPoints = j.contains("points");
    if (hasPoints && (j.contains("start") || j.contains("end"))) {
      Fail(p, "give either 'start' and 'end' or 'points', not both");
    }
    if (!hasPoints) {
      if (!j.contains("start")) Fail(Join(p, "start"), "missing (or give 'points')");
      const float start = Required(j, p, "start", kMinHz, false, kMaxHz);
      const float end = Optional(j, p, "end", kMinHz, false, kMaxHz, start);
      return {{0, start}, {duration, end}};
    }
    const std::string pp = Join(p, "points");
    const json& pts = j["points"];
    if (!pts.is_array() || pts.empty()) Fail(pp, "expected a list of [time, Hz] pairs");
    std::vector<PitchPoint> out;
    for (size_t i = 0; i < pts.size(); ++i) {
      const std::string f = Index(pp, i);
      if (!pts[i].is_array() || pts[i].size() != 2) Fail(f, "expected [time, Hz]");
      PitchPoint pt{NumberValue(pts[i][0], f + "[0]", 0, false, duration),
                    NumberValue(pts[i][1], f + "[1]", kMinHz, false, kMaxHz)};
      if (!out.empty() && pt.time < out.back().time) Fail(f, "times must not go back");
      out.push_back(pt);
    }
    return out;
  }

  // "C5", "F#4", "Bb3"; -1 when it is not a note name.
  static int NoteNumber(const std::string& s) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return -1;
    int semi = kSemitone[s[0] - 'A'];
    size_t i = 1;
    if (s[i] == '#' || s[i] == 'b') semi += s[i++] == '#' ? 1 : -1;
    int octave = 0;
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data() + i, end, octave);
    if (r.ec != std::errc() || r.ptr != end || i == s.size()) return -1;
    const int midi = (octave + 1) * 12 + semi;
    return midi >= 0 && midi <= 127 ? midi : -1;
  }

  int ReadMidi(const json& j, const std::string& field) const {
    int midi = -1;
    if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 127) {
      midi = j.get<int>();
    }
    if (j.is_string()) midi = NoteNumber(j.get<std::string>());
    if (midi < 0) {
      Fail(field,
           "expected a note name like \"C5\" or \"F#4\", a MIDI number 0-127, a chord "
           "(a list of those) or \"-\" for a rest");
    }
    return midi;
  }

  Note ReadNote(const json& j, const std::string& field) const {
    if (!j.is_array() || j.size() != 2) Fail(field, "expected [pitch, beats]");
    Note n;
    n.beats = NumberValue(j[1], field + "[1]", 0, true, kHuge);
    const json& pitch = j[0];
    const std::string pf = field + "[0]";
    if (pitch == "-") return n;
    if (pitch.is_array()) {
      if (pitch.empty()) Fail(pf, "a chord needs at least one note");
      for (size_t i = 0; i < pitch.size(); ++i) n.midi.push_back(ReadMidi(pitch[i], Index(pf, i)));
    } else {
      n.midi.push_back(ReadMidi(pitch, pf));
    }
    return n;
  }

  Voice ReadVoice(const json& jv, const std::string& p) const {
    const json& j = Object(jv, p);
    AllowOnly(j, p, {"name", "wave", "gain", "envelope", "vibrato", "notes"});
    Voice v;
    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(Join(p, "name"), "expected a string");
      v.name = j["name"].get<std::string>();
    }
    v.wave = ReadWave(j, p);
    v.gain = Optional(j, p, "gain", 0, false, 1, 1);
    v.envelope = ReadEnvelope(j, p);
    v.vibrato = ReadVibrato(j, p);
    const std::string np = Join(p, "notes");
    if (!j.contains("notes")) Fail(np, "missing");
    const json& notes = j["notes"];
    if (!notes.is_array() || notes.empty()) Fail(np, "expected a list of [pitch, beats]");
    for (size_t i = 0; i < notes.size(); ++i) v.notes.push_back(ReadNote(notes[i], Index(np, i)));
    return v;
  }

  void ReadEffect(const json& j, SoundDef& def) const {
    AllowOnly(j, "", {"type", "wave", "duration", "gain", "pitch", "envelope", "noise", "vibrato"});
    EffectDef& e = def.effect;
    e.wave = ReadWave(j, "");
    e.duration = Required(j, "", "duration", 0, true, 10);
    def.gain = Required(j, "", "gain", 0, false, 1);
    e.pitch = ReadPitch(j, e.duration, e.expCurve);
    e.envelope = ReadEnvelope(j, "");
    if (e.envelope.release > e.duration) {
      Fail("envelope.release", "expected a number <= duration (" + NumberText(e.duration) + ")");
    }
    if (j.contains("noise")) {
      const json& n = Object(j["noise"], "noise");
      AllowOnly(n, "noise", {"level", "cutoff"});
      e.noiseLevel = Required(n, "noise", "level", 0, false, 1);
      e.noiseCutoff = Required(n, "noise", "cutoff", kMinHz, false, kMaxHz);
    }
    e.vibrato = ReadVibrato(j, "");
  }

  void ReadTune(const json& j, SoundDef& def) const {
    AllowOnly(j, "", {"type", "tempo", "gain", "loop", "voices"});
    def.tune.tempo = Required(j, "", "tempo", 0, true, 400);
    def.gain = Required(j, "", "gain", 0, false, 1);
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) Fail("loop", "expected true or false");
      def.loop = j["loop"].get<bool>();
    }
    if (!j.contains("voices")) Fail("voices", "missing");
    const json& voices = j["voices"];
    if (!voices.is_array() || voices.empty()) Fail("voices", "expected a list of voices");
    for (size_t i = 0; i < voices.size(); ++i) {
      def.tune.voices.push_back(ReadVoice(voices[i], Index("voices", i)));
    }
    if (!def.loop) return;
    // A voice a beat short would leave a hole at every turn of the loop.
    auto beats = [](const Voice& v) {
      float sum = 0;
      for (const Note& n : v.notes) sum += n.beats;
      return sum;
    };
    const float first = beats(def.tune.voices[0]);
    for (size_t i = 1; i < def.tune.voices.size(); ++i) {
      const float b = beats(def.tune.voices[i]);
      if (std::fabs(b - first) > 1e-3f) {
        Fail(Join(Index("voices", i), "notes"), "fills " + NumberText(b) + " beats but voices[0] fills " +
                                                    NumberText(first) + "; every voice of a loop must fill the same");
      }
    }
  }

  static constexpr float kHuge = std::numeric_limits<float>::max();
  static constexpr float kMinHz = 20;
  static constexpr float kMaxHz = 20000;

 private:
  const std::string& file_;
};

// [SECTION] Oscillators and envelope

constexpr int kTableSize = 4096;

const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// Phases are 32-bit fractions of a turn: they wrap by themselves and the top bits
// index the table.
constexpr double kTurn = 4294967296.0;
constexpr float kHalfTurn = 2147483648.0f;
constexpr float kPerTurn = 1.0f / 4294967296.0f;

float SineAt(uint32_t phase) {
  const auto& t = SineTable();
  const uint32_t i = phase >> 20;  // 12 bits: kTableSize
  const float f = static_cast<float>(phase & 0xFFFFFu) * (1.0f / 1048576.0f);
  return t[i] + (t[i + 1] - t[i]) * f;
}

uint32_t PhaseOf(double turns) { return static_cast<uint32_t>(static_cast<uint64_t>(turns * kTurn)); }

// Removes the saw's jump from the samples around it, so high notes stay round.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// White noise through two one-pole low-passes: soft hiss, never a hard crackle.
// Scaled to sound about as loud as a sine of the same level whatever the cutoff.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}

  float Next(float cutoff, int sampleRate) {
    if (cutoff != cutoff_) {
      cutoff_ = cutoff;
      const double fc = std::min<double>(cutoff, 0.45 * sampleRate);
      coeff_ = static_cast<float>(1 - std::exp(-kTwoPi * fc / sampleRate));
      // Uniform noise has power 1/3 spread over half the rate; the two poles pass
      // about pi/4 * fc of it. Aim at the power of a unit sine (1/2).
      const double passed = (1.0 / 3.0) * (0.785398 * fc) / (0.5 * sampleRate);
      scale_ = static_cast<float>(std::sqrt(0.5 / passed));
    }
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    const float white = static_cast<float>(state_) / 2147483648.0f - 1.0f;
    low1_ += coeff_ * (white - low1_);
    low2_ += coeff_ * (low1_ - low2_);
    return low2_ * scale_;
  }

 private:
  uint32_t state_;
  float cutoff_ = -1;
  float coeff_ = 0;
  float scale_ = 0;
  float low1_ = 0;
  float low2_ = 0;
};

// The waves by phase; every one starts at 0 and rises, like a sine.
template <Wave W>
float WaveAt(uint32_t p, uint32_t step) {
  if constexpr (W == Wave::Sine) {
    return SineAt(p);
  } else if constexpr (W == Wave::Triangle) {
    return 4 * std::fabs(static_cast<float>(p + 0xC0000000u) * kPerTurn - 0.5f) - 1;
  } else if constexpr (W == Wave::Square) {
    // A sine leaning on a soft limiter: the hollow square colour, edges rounded.
    constexpr float k = 4;
    const float s = SineAt(p);
    return s * (1 + k) / (1 + k * std::fabs(s));
  } else {
    const float q = static_cast<float>(p + 0x80000000u) * kPerTurn;
    return 2 * q - 1 - PolyBlep(q, static_cast<float>(step) * kPerTurn);
  }
}

// One note's tone, rendered a run at a time so the choice of wave is made once.
class Oscillator {
 public:
  Oscillator(Wave wave, uint32_t seed, int sampleRate)
      : wave_(wave), rate_(sampleRate), turnsPerHz_(static_cast<float>(kTurn / sampleRate)), noise_(seed) {}

  // out[j] += levels[j] * tone, for j < n; hzAt(j) is the pitch at sample j.
  template <class HzAt>
  void Add(float* out, const float* levels, size_t n, HzAt hzAt) {
    switch (wave_) {
      case Wave::Sine: return Run<Wave::Sine>(out, levels, n, hzAt);
      case Wave::Triangle: return Run<Wave::Triangle>(out, levels, n, hzAt);
      case Wave::Square: return Run<Wave::Square>(out, levels, n, hzAt);
      case Wave::Saw: return Run<Wave::Saw>(out, levels, n, hzAt);
      case Wave::Noise:
        for (size_t j = 0; j < n; ++j) out[j] += levels[j] * noise_.Next(hzAt(j), rate_);
        return;
    }
  }

 private:
  template <Wave W, class HzAt>
  void Run(float* out, const float* levels, size_t n, HzAt hzAt) {
    uint32_t p = phase_;
    for (size_t j = 0; j < n; ++j) {
      // Half a turn a sample is the highest pitch a sample rate carries: a pitch at
      // or past it (a high note with a wide vibrato, a low rate) is held there,
      // and the conversion never leaves the range of the phase.
      const float turns = hzAt(j) * turnsPerHz_;
      const uint32_t step = turns > 0 ? turns < kHalfTurn ? static_cast<uint32_t>(turns) : 0x80000000u : 0;
      out[j] += levels[j] * WaveAt<W>(p, step);
      p += step;
    }
    phase_ = p;
  }

  Wave wave_;
  int rate_;
  float turnsPerHz_;
  uint32_t phase_ = 0;
  Noise noise_;
};

float Release(const Envelope& e) { return std::max(e.release, kMinEdge); }

// One level per sample, times `gain`: held for `gate` seconds, then released to
// silence. Worked out a slice at a time, so a long note never needs its whole
// curve at once; the notes of a chord share it. The curves ease in and out so
// the level has no corners a child could hear.
class EnvelopeCurve {
 public:
  EnvelopeCurve() = default;
  EnvelopeCurve(const Envelope& e, float gate, float gain, int rate)
      : held_(static_cast<size_t>(std::lround(gate * rate))),
        release_(static_cast<size_t>(std::ceil(Release(e) * rate))),
        attack_(std::max(e.attack, kMinEdge)),
        attackEnd_(std::min(held_, static_cast<size_t>(std::ceil(attack_ * rate)))),
        decayEnd_(std::min(held_, static_cast<size_t>(std::ceil((attack_ + e.decay) * rate)))),
        dt_(1.0f / rate),
        perDecay_(e.decay > 0 ? 1 / e.decay : 0),
        sustain_(e.sustain),
        gain_(gain) {
    from_ = held_ ? Held(held_ - 1) : 0;  // the release starts where the held part left off
  }

  size_t Length() const { return held_ + release_; }

  // The levels of samples [k, k + n) of the note.
  void Fill(size_t k, size_t n, float* levels) const {
    const float step = 1.0f / release_;
    for (size_t j = 0; j < n; ++j, ++k) {
      if (k < held_) {
        levels[j] = Held(k);
      } else {
        const float x = 1 - (k - held_) * step;
        levels[j] = from_ * x * x;
      }
    }
  }

 private:
  float Held(size_t k) const {
    if (k < attackEnd_) {
      const float x = k * (dt_ / attack_);
      return gain_ * x * x * (3 - 2 * x);
    }
    if (k < decayEnd_) {
      const float x = 1 - (k * dt_ - attack_) * perDecay_;
      return gain_ * (sustain_ + (1 - sustain_) * x * x);
    }
    return gain_ * sustain_;
  }

  size_t held_ = 0, release_ = 1;
  float attack_ = kMinEdge;
  size_t attackEnd_ = 0, decayEnd_ = 0;
  float dt_ = 0, perDecay_ = 0, sustain_ = 0, gain_ = 0, from_ = 0;
};

float VibratoFactor(const Vibrato& v, float t) {
  if (v.depth <= 0) return 1;
  return std::exp2(v.depth / 12 * SineAt(PhaseOf(static_cast<double>(v.rate) * t)));
}

float PitchAt(const std::vector<PitchPoint>& pts, bool expCurve, float t) {
  if (t <= pts.front().time) return pts.front().hz;
  for (size_t i = 1; i < pts.size(); ++i) {
    const PitchPoint& a = pts[i - 1];
    const PitchPoint& b = pts[i];
    if (t >= b.time) continue;
    const float x = (t - a.time) / (b.time - a.time);
    return expCurve ? a.hz * std::pow(b.hz / a.hz, x) : a.hz + (b.hz - a.hz) * x;
  }
  return pts.back().hz;
}

float MidiHz(int midi) { return 440.0f * std::exp2((midi - 69) / 12.0f); }

// [SECTION] Rendering

// Adds samples [k, end) of a note's levels to a sound, the note starting at
// sample `first`. In a loop, what rings past the end comes back in at the start
// of the next turn; a sound that plays once drops what would ring past its end.
// `wobble` is the vibrato's pitch factor by sample from the note's start, or empty.
// `levels` are the note's levels from sample k on.
void AddNote(std::vector<float>& out, size_t first, bool loop, const float* levels, size_t k, size_t end,
             Oscillator& osc, float hz, const std::vector<float>& wobble) {
  const size_t start = first % out.size();
  for (const size_t from = k; k < end;) {
    size_t i = start + k;
    if (i >= out.size()) {
      if (!loop) return;
      i %= out.size();
    }
    const size_t run = std::min(end - k, out.size() - i);
    if (wobble.empty()) {
      osc.Add(&out[i], levels + (k - from), run, [hz](size_t) { return hz; });
    } else {
      osc.Add(&out[i], levels + (k - from), run, [&, k](size_t j) { return hz * wobble[k + j]; });
    }
    k += run;
  }
}

}  // namespace

struct SoundJob::Sounding {
  std::vector<Oscillator> tones;  // an effect's tone, or every note of a chord
  std::vector<float> hz;          // the chord's pitches
  Noise hiss{0x2545F491u};        // an effect's noise
  EnvelopeCurve envelope;
  size_t first = 0;  // the sample the note starts at
  size_t at = 0;     // samples of it rendered so far, by every tone
};

// A sound is rendered a voice at a time and a note at a time, in the order
// Synthesize always used, and a slice adds to each sample in that same order, so
// the samples are the same however the work is spread over frames. The buffer
// is cleared and the gain applied a stretch at a time too: first touching a few
// megabytes of memory costs milliseconds on its own.
SoundJob::SoundJob(SoundDef def, int sampleRate)
    : def_(std::move(def)), rate_(sampleRate), sounding_(std::make_unique<Sounding>()) {
  if (sampleRate <= 0) throw std::invalid_argument("Synthesize: the sample rate must be > 0");
  if (def_.kind == SoundDef::Kind::Effect) {
    const EffectDef& e = def_.effect;
    sounding_->envelope = EnvelopeCurve(e.envelope, std::max(0.0f, e.duration - Release(e.envelope)), 1, rate_);
    sounding_->tones.assign(1, Oscillator(e.wave, 0x51ED2705u, rate_));
    length_ = sounding_->envelope.Length();
  } else {
    const double secondsPerBeat = 60.0 / def_.tune.tempo;
    double longest = 0;  // beats of the longest voice
    double end = 0;      // seconds until the last tail dies away
    for (const Voice& v : def_.tune.voices) {
      double beats = 0;
      for (const Note& n : v.notes) beats += n.beats;
      longest = std::max(longest, beats);
      end = std::max(end, beats * secondsPerBeat + Release(v.envelope));
    }
    const double seconds = def_.loop ? longest * secondsPerBeat : end;
    length_ = std::max<size_t>(1, static_cast<size_t>(std::llround(seconds * rate_)));
  }
  out_.reserve(length_);
}

SoundJob::~SoundJob() = default;
SoundJob::SoundJob(SoundJob&&) noexcept = default;
SoundJob& SoundJob::operator=(SoundJob&&) noexcept = default;

bool SoundJob::Step(size_t samples) {
  if (done_) return true;
  const size_t stretch = samples > std::numeric_limits<size_t>::max() / 8 ? samples : samples * 8;
  if (rendered_) {
    const size_t end = std::min(out_.size(), gained_ + stretch);
    for (size_t i = gained_; i < end; ++i) out_[i] = std::clamp(out_[i] * def_.gain, -1.0f, 1.0f);
    gained_ = end;
    done_ = gained_ == out_.size();
    return done_;
  }
  if (def_.kind == SoundDef::Kind::Tune && out_.size() < length_) {
    out_.resize(std::min(length_, out_.size() + stretch), 0.0f);
    return false;
  }
  rendered_ = def_.kind == SoundDef::Kind::Effect ? RenderEffect(samples) : RenderTune(samples);
  return false;
}

std::vector<float> SoundJob::Take() {
  while (!Step(std::numeric_limits<size_t>::max())) {
  }
  return std::move(out_);
}

bool SoundJob::RenderEffect(size_t budget) {
  const EffectDef& e = def_.effect;
  Sounding& s = *sounding_;
  const size_t a = s.at;
  const size_t n = std::min(length_ - a, std::max<size_t>(1, e.noiseLevel > 0 ? budget / 2 : budget));
  out_.resize(a + n, 0.0f);
  levels_.resize(n);
  s.envelope.Fill(a, n, levels_.data());
  const float dt = 1.0f / rate_;
  s.tones[0].Add(&out_[a], levels_.data(), n, [&](size_t j) {
    return PitchAt(e.pitch, e.expCurve, (a + j) * dt) * VibratoFactor(e.vibrato, (a + j) * dt);
  });
  if (e.noiseLevel > 0)
    for (size_t j = 0; j < n; ++j) out_[a + j] += levels_[j] * e.noiseLevel * s.hiss.Next(e.noiseCutoff, rate_);
  s.at += n;
  return s.at == length_;
}

bool SoundJob::RenderTune(size_t budget) {
  const std::vector<Voice>& voices = def_.tune.voices;
  Sounding& s = *sounding_;
  size_t used = 0;
  while (voice_ < voices.size() && used < budget) {
    const Voice& v = voices[voice_];
    if (!inNote_) {
      if (nextNote_ == v.notes.size()) {
        ++voice_;
        nextNote_ = 0;
        beat_ = 0;
        wobble_.clear();
        continue;
      }
      if (!StartNote(v)) {
        ++used;  // a rest
        continue;
      }
    }
    const size_t tones = s.tones.size();
    const size_t n = std::min(s.envelope.Length() - s.at, std::max<size_t>(1, (budget - used) / tones));
    levels_.resize(n);
    s.envelope.Fill(s.at, n, levels_.data());
    // Every note of a voice starts its vibrato afresh, so one curve serves them all.
    if (v.vibrato.depth > 0)
      for (size_t k = wobble_.size(); k < s.at + n; ++k)
        wobble_.push_back(VibratoFactor(v.vibrato, static_cast<float>(k) / rate_));
    for (size_t t = 0; t < tones; ++t)
      AddNote(out_, s.first, def_.loop, levels_.data(), s.at, s.at + n, s.tones[t], s.hz[t], wobble_);
    s.at += n;
    used += n * tones;
    inNote_ = s.at < s.envelope.Length();
  }
  return voice_ == voices.size();
}

bool SoundJob::StartNote(const Voice& v) {
  const double secondsPerBeat = 60.0 / def_.tune.tempo;
  const Note& note = v.notes[nextNote_++];
  const size_t first = static_cast<size_t>(std::llround(beat_ * secondsPerBeat * rate_));
  beat_ += note.beats;
  if (note.midi.empty()) return false;
  Sounding& s = *sounding_;
  s.envelope = EnvelopeCurve(v.envelope, static_cast<float>(note.beats * secondsPerBeat), v.gain, rate_);
  s.tones.clear();
  s.hz.clear();
  for (int midi : note.midi) {
    s.tones.emplace_back(v.wave, seed_ += 0x6D2B79F5u, rate_);
    s.hz.push_back(MidiHz(midi));
  }
  s.first = first;
  s.at = 0;
  inNote_ = true;
  return true;
}

SoundDef ParseSoundDef(const Json& j, const std::string& file) {
  if (!j.is_object()) throw std::runtime_error(file + ": expected a JSON object");
  Reader r(file);
  SoundDef def;
  if (!j.contains("type")) r.Fail("type", "missing");
  if (j["type"] == "effect") {
    def.kind = SoundDef::Kind::Effect;
    r.ReadEffect(j, def);
  } else if (j["type"] == "tune") {
    def.kind = SoundDef::Kind::Tune;
    r.ReadTune(j, def);
  } else {
    r.Fail("type", "expected \"effect\" or \"tune\"");
  }
  return def;
}

std::vector<float> Synthesize(const SoundDef& def, int sampleRate) { return SoundJob(def, sampleRate).Take(); }

// [SECTION] Files and measuring

SoundDef LoadSoundDef(const std::string& path) { return ParseSoundDef(ReadJsonFile(path), path); }

std::vector<float> LoadSound(const std::string& path, int sampleRate) {
  return Synthesize(LoadSoundDef(path), sampleRate);
}

SoundStats Measure(const std::vector<float>& samples, int sampleRate) {
  SoundStats st;
  if (samples.empty() || sampleRate <= 0) return st;
  st.seconds = static_cast<float>(samples.size()) / sampleRate;
  const size_t window = std::max<size_t>(1, static_cast<size_t>(sampleRate / 10));
  double total = 0;
  double inWindow = 0;
  double loudest = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const double sq = static_cast<double>(samples[i]) * samples[i];
    st.peak = std::max(st.peak, std::fabs(samples[i]));
    total += sq;
    inWindow += sq;
    if (i >= window) inWindow -= static_cast<double>(samples[i - window]) * samples[i - window];
    loudest = std::max(loudest, inWindow);
  }
  st.rms = static_cast<float>(std::sqrt(total / samples.size()));
  // A sound shorter than the window is heard against the silence around it.
  st.loudness = static_cast<float>(std::sqrt(std::max(0.0, loudest) / window));
  return st;
}

}  // namespace eng
