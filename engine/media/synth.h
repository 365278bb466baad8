// The sound synthesizer: every sound and music loop of the game is a small JSON
// definition (assets/sound/<name>.json) turned into mono PCM at load, so the game
// ships no binary audio and changing a sound is editing a few numbers.
// Depends on the JSON value (engine/data/json.h) only; knows nothing about voices, mixing or backends.
//
// Two kinds of definition, told apart by "type". Every field not listed here is an
// error, so a typo never passes silently. Times are in seconds, frequencies in Hz,
// levels in [0, 1].
//
// An effect: one tone with a pitch curve under one envelope.
//   {
//     "type": "effect",
//     "wave": "sine",            sine | triangle | square | saw | noise   (default sine)
//     "duration": 0.08,          required, > 0 and <= 10
//     "gain": 0.4,               required, the loudest the envelope reaches
//     "pitch": {                 required; either "start" (+ "end") or "points"
//       "start": 500, "end": 1100,
//       "points": [[0, 500], [0.03, 1200], [0.08, 900]],   [time, Hz], times rising
//       "curve": "exp"           exp (even in musical steps) | linear  (default exp)
//     },
//     "envelope": { "attack": 0.005, "decay": 0.05, "sustain": 0.3, "release": 0.03 },
//     "noise":   { "level": 0.05, "cutoff": 1500 },   low-passed noise mixed in
//     "vibrato": { "rate": 6, "depth": 0.3 }          rate in Hz, depth in semitones
//   }
//   The envelope's release ends with the effect: the note is held until
//   duration - release. For "wave": "noise" the pitch curve sets the noise's
//   low-pass cutoff instead of a tone.
//
// A tune: a few voices of notes at one tempo; music loops, fanfares do not.
//   {
//     "type": "tune",
//     "tempo": 80,               required, beats per minute
//     "gain": 0.8,               required, applied to the mix of all voices
//     "loop": true,              default false
//     "voices": [                required, at least one
//       { "name": "melody",      optional, for the reader
//         "wave": "triangle", "gain": 0.3,               voice gain default 1
//         "envelope": {...}, "vibrato": {...},          as for an effect
//         "notes": [["E5", 1], ["G5", 0.5], ["-", 0.5], [["C4", "E4", "G4"], 2], [60, 1]] }
//     ]
//   }
//   A note is [pitch, beats]: a name ("C5", "F#4", "Bb3"; A4 = 440 Hz), a MIDI
//   number (60 = C4), a list of those for a chord, or "-" for a rest. A note is held
//   for its beats, then its release rings on over whatever follows. In a loop every
//   voice must fill the same number of beats, and tails that ring past the end come
//   back in at the start, so the loop joins without a click.
//
// Envelope defaults: attack 0.005, decay 0.05, sustain 0.8, release 0.05. Attack and
// release are never shorter than 2 ms, so nothing starts or stops with a click.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/json.h"

namespace eng {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
};

struct Vibrato {
  float rate = 0;   // Hz
  float depth = 0;  // semitones; 0 = none
};

struct PitchPoint {
  float time = 0;  // seconds from the start
  float hz = 0;
};

struct EffectDef {
  Wave wave = Wave::Sine;
  float duration = 0;
  std::vector<PitchPoint> pitch;  // at least one point; held flat past the last
  bool expCurve = true;           // false: linear in Hz
  Envelope envelope;
  float noiseLevel = 0;
  float noiseCutoff = 1000;
  Vibrato vibrato;
};

struct Note {
  std::vector<int> midi;  // empty = rest; several = chord
  float beats = 0;
};

struct Voice {
  std::string name;
  Wave wave = Wave::Sine;
  float gain = 1;
  Envelope envelope;
  Vibrato vibrato;
  std::vector<Note> notes;
};

struct TuneDef {
  float tempo = 0;  // beats per minute
  std::vector<Voice> voices;
};

struct SoundDef {
  enum class Kind { Effect, Tune } kind = Kind::Effect;
  float gain = 0;
  bool loop = false;  // only tunes loop; the engine plays these with looping voices
  EffectDef effect;   // kind == Effect
  TuneDef tune;       // kind == Tune
};

// Throws std::runtime_error naming the file and the field, e.g.
// "assets/sound/click.json: field 'envelope.attack': expected a number >= 0".
SoundDef ParseSoundDef(const Json& j, const std::string& file);

// Mono samples in [-1, 1] for a definition from ParseSoundDef. The same definition
// gives the same samples (the noise is seeded). A loop's samples are exactly one
// period: play them end to end. Throws std::invalid_argument when sampleRate <= 0.
std::vector<float> Synthesize(const SoundDef& def, int sampleRate);

// The same samples a slice at a time, so a sound can be made over several
// frames: each Step renders about `samples` more samples of tones (every note
// of a chord and an effect's hiss count apart) and says whether the sound is
// done. However the work is sliced, the samples are those of Synthesize. Take
// finishes what is left and hands the samples over.
class SoundJob {
 public:
  static constexpr size_t kSliceSamples = 4096;  // about a tenth of a millisecond of a tune's notes

  SoundJob(SoundDef def, int sampleRate);  // throws std::invalid_argument when sampleRate <= 0
  ~SoundJob();
  SoundJob(SoundJob&&) noexcept;
  SoundJob& operator=(SoundJob&&) noexcept;
  bool Step(size_t samples = kSliceSamples);
  std::vector<float> Take();

 private:
  struct Sounding;  // the note (or the effect) being rendered: its oscillators and how far it got
  bool RenderEffect(size_t budget);
  bool RenderTune(size_t budget);
  bool StartNote(const Voice& v);  // the voice's next note; false for a rest
  SoundDef def_;
  int rate_;
  std::vector<float> out_;
  std::vector<float> levels_, wobble_;
  std::unique_ptr<Sounding> sounding_;
  size_t length_ = 0;  // samples of the finished sound
  size_t gained_ = 0;  // samples with the gain applied, once all are rendered
  size_t voice_ = 0, nextNote_ = 0;
  double beat_ = 0;
  uint32_t seed_ = 0x9E3779B9u;
  bool inNote_ = false, rendered_ = false, done_ = false;
};

// Reads and parses a definition file; errors name the file.
SoundDef LoadSoundDef(const std::string& path);
// LoadSoundDef + Synthesize.
std::vector<float> LoadSound(const std::string& path, int sampleRate);

struct SoundStats {
  float seconds = 0;
  float peak = 0;      // largest absolute sample
  float rms = 0;       // over the whole sound
  float loudness = 0;  // RMS of the loudest 100 ms: the ear sums a short sound over
                       // about that long, so a quick click counts quieter than a tone
};
SoundStats Measure(const std::vector<float>& samples, int sampleRate);

}  // namespace eng
