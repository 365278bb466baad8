/*
 * Checks sound making from JSON text to finished samples. Most tests pass a short definition
 * through Parse and Render, then judge the samples by length, pitch, peak, level or exact
 * equality. Bad definitions must throw a std::runtime_error that names the file and the field.
 * Sounds made in slices are compared with the same sounds made in one go, sample for sample. The
 * closing tests read the shipped files under assets/sound, so they need the source root, while the
 * others carry their own text or write temporary files.
 */
#include "engine/media/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

#ifdef SCOOP_SOURCE_DIR
const std::string kRoot = SCOOP_SOURCE_DIR;
#else
// Without the build's definition the asset tests look below the working directory, so they must
// then be started from the source root.
const std::string kRoot = ".";
#endif

// An integer that divides evenly by 2 and by 100, so the half-second and 10 ms lengths used below
// are whole sample counts: 22050 and 441.
constexpr int kRate = 44100;

// The name is only a label for messages; no such file is opened. The text must be valid JSON,
// because parsing happens before the definition is checked.
eng::SoundDef Parse(const std::string& text) { return eng::ParseSoundDef(eng::Json::parse(text), "bad.json"); }

std::vector<float> Render(const std::string& text) { return eng::Synthesize(Parse(text), kRate); }

// Frequency from the upward zero crossings between t0 and t1 seconds.
float HzBetween(const std::vector<float>& x, float t0, float t1) {
  std::vector<double> crossings;
  // The window is not checked against the length of x, so callers must pass a t1 that lies within
  // the sound.
  for (size_t i = static_cast<size_t>(t0 * kRate); i + 1 < static_cast<size_t>(t1 * kRate); ++i) {
    // The crossing is placed between samples by a straight line: from -0.25 to 0.75 it falls at i
    // + 0.25. Testing below zero on one side and at or above it on the other counts a sample of
    // exactly zero once.
    if (x[i] < 0 && x[i + 1] >= 0) crossings.push_back(i + x[i] / (x[i] - x[i + 1]));
  }
  // One crossing spans no time, so the division below would be by zero; 0 Hz then fails any pitch
  // check.
  if (crossings.size() < 2) return 0;
  // A run of n crossings covers n - 1 periods: 5 crossings spread over 400 samples give 4 * 44100
  // / 400 = 441 Hz.
  return static_cast<float>((crossings.size() - 1) * kRate / (crossings.back() - crossings.front()));
}

// Measures how sharply a sound moves by itself, the yardstick for judging whether a loop's join
// stands out. It gives 0 for fewer than two samples.
float LargestStep(const std::vector<float>& x) {
  float step = 0;
  for (size_t i = 1; i < x.size(); ++i) step = std::max(step, std::fabs(x[i] - x[i - 1]));
  return step;
}

TEST(SoundSynthParse, BadDefinitionsNameTheFileAndTheField) {
  // This and the tune text below are valid bodies without their braces, so a case can append one
  // faulty field and be sure that field is what gets reported.
  const std::string effect = R"("type": "effect", "duration": 0.1, "gain": 0.5, "pitch": {"start": 440})";
  const std::string tune = R"("type": "tune", "tempo": 120, "gain": 0.5)";
  struct Case {
    std::string text;
    std::string message;  // the whole message, or its start when it ends in "..."
  } cases[] = {
      {"[1, 2]", "bad.json: expected a JSON object"},
      {R"({"duration": 1})", "bad.json: field 'type': missing"},
      {R"({"type": "sfx"})", "bad.json: field 'type': expected \"effect\" or \"tune\""},
      {"{" + effect + R"(, "envelope": {"attack": -0.01}})",
       "bad.json: field 'envelope.attack': expected a number >= 0"},
      {"{" + effect + R"(, "envelope": {"sustain": 1.5}})",
       "bad.json: field 'envelope.sustain': expected a number >= 0 and <= 1"},
      {"{" + effect + R"(, "envelope": {"atack": 0.01}})", "bad.json: field 'envelope.atack': unknown field"},
      {"{" + effect + R"(, "gian": 1})", "bad.json: field 'gian': unknown field"},
      {"{" + effect + R"(, "wave": "sqare"})",
       "bad.json: field 'wave': expected one of sine, triangle, square, saw, noise"},
      {"{" + effect + R"(, "envelope": {"release": 0.2}})",
       "bad.json: field 'envelope.release': expected a number <= duration (0.1)"},
      {"{" + effect + R"(, "noise": {"level": 0.1}})", "bad.json: field 'noise.cutoff': missing"},
      {"{" + effect + R"(, "vibrato": {"rate": "fast", "depth": 1}})",
       "bad.json: field 'vibrato.rate': expected a number > 0 and <= 40"},
      {R"({"type": "effect", "gain": 0.5, "pitch": {"start": 440}})", "bad.json: field 'duration': missing"},
      {R"({"type": "effect", "duration": 0.1, "gain": 0.5})", "bad.json: field 'pitch': missing"},
      {R"({"type": "effect", "duration": 0.1, "gain": 0.5, "pitch": {"start": 440, "points": [[0, 440]]}})",
       "bad.json: field 'pitch': give either 'start' and 'end' or 'points', not both"},
      {R"({"type": "effect", "duration": 0.1, "gain": 0.5, "pitch": {"points": [[0.05, 440], [0.01, 880]]}})",
       "bad.json: field 'pitch.points[1]': times must not go back"},
      {R"({"type": "effect", "duration": 0.1, "gain": 0.5, "pitch": {"points": [[0, 5]]}})",
       "bad.json: field 'pitch.points[0][1]': expected a number >= 20 and <= 20000"},
      {R"({"type": "effect", "duration": 0.1, "gain": 0.5, "pitch": {"start": 440, "curve": "log"}})",
       "bad.json: field 'pitch.curve': expected \"exp\" or \"linear\""},
      {"{" + tune + "}", "bad.json: field 'voices': missing"},
      {"{" + tune + R"(, "loop": 1, "voices": [{"notes": [["C4", 1]]}]})",
       "bad.json: field 'loop': expected true or false"},
      {"{" + tune + R"(, "voices": [{"volume": 1, "notes": [["C4", 1]]}]})",
       "bad.json: field 'voices[0].volume': unknown field"},
      {"{" + tune + R"(, "voices": [{"notes": [["C4", 1], ["H4", 1]]}]})",
       "bad.json: field 'voices[0].notes[1][0]': expected a note name like \"C5\"..."},
      {"{" + tune + R"(, "voices": [{"notes": [[["C4", "E#"], 1]]}]})",
       "bad.json: field 'voices[0].notes[0][0][1]': expected a note name..."},
      {"{" + tune + R"(, "voices": [{"notes": [[128, 1]]}]})",
       "bad.json: field 'voices[0].notes[0][0]': expected a note name..."},
      {"{" + tune + R"(, "voices": [{"notes": [["C4", 0]]}]})",
       "bad.json: field 'voices[0].notes[0][1]': expected a number > 0"},
      {"{" + tune + R"(, "voices": [{"notes": [["C4"]]}]})",
       "bad.json: field 'voices[0].notes[0]': expected [pitch, beats]"},
      {"{" + tune + R"(, "loop": true, "voices": [{"notes": [["C4", 4]]}, {"notes": [["C3", 3]]}]})",
       "bad.json: field 'voices[1].notes': fills 3 beats but voices[0] fills 4; every voice of a loop must fill "
       "the same"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string got = e.what();
      // A message ending in "..." is compared only up to the dots, for cases where the rest of the
      // wording does not matter. The length test keeps the position passed to compare from
      // wrapping below zero.
      const bool prefix = c.message.size() > 3 && c.message.compare(c.message.size() - 3, 3, "...") == 0;
      if (prefix) {
        // If the real message is shorter than expected, substr returns all of it and the
        // comparison fails without throwing.
        EXPECT_EQ(got.substr(0, c.message.size() - 3), c.message.substr(0, c.message.size() - 3));
      } else {
        EXPECT_EQ(got, c.message);
      }
    }
  }
}

TEST(SoundSynthParse, NotesByNameNumberChordOrRest) {
  struct Case {
    const char* pitch;
    // Numbers follow MIDI, twelve to an octave with C4 at 60: A4 is 60 + 9 = 69, and Bb3 is 48 +
    // 10 = 58. A rest is a note with an empty list, so it still takes up its beats.
    std::vector<int> midi;
  } cases[] = {
      {R"("C4")", {60}},
      {R"("A4")", {69}},
      {R"("F#4")", {66}},
      {R"("Bb3")", {58}},
      {R"("C-1")", {0}},
      {"72", {72}},
      {R"(["C4", "E4", "G4"])", {60, 64, 67}},
      {R"("-")", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    // The pitch is pasted in as raw JSON, which is why the names in the table carry their own
    // quotes while 72 does not.
    const eng::SoundDef def = Parse(std::string(R"({"type": "tune", "tempo": 90, "gain": 1, "voices": [{"notes": [[)") +
                                    c.pitch + ", 1.5]]}]}");
    ASSERT_EQ(def.tune.voices.size(), 1u);
    EXPECT_EQ(def.tune.voices[0].notes[0].midi, c.midi);
    EXPECT_EQ(def.tune.voices[0].notes[0].beats, 1.5f);
  }
}

TEST(SoundSynthWave, EveryWaveSingsItsPitchWithinItsGainFromSilenceToSilence) {
  // Noise is left out because it has no steady pitch to measure.
  for (const char* wave : {"sine", "triangle", "square", "saw"}) {
    SCOPED_TRACE(wave);
    const std::vector<float> x = Render(std::string(R"({"type": "effect", "wave": ")") + wave +
                                        R"(", "duration": 0.5, "gain": 0.5, "pitch": {"start": 440},
                                            "envelope": {"sustain": 1}})");
    ASSERT_EQ(x.size(), static_cast<size_t>(kRate / 2));
    // The window keeps clear of the attack and the release at the two ends.
    EXPECT_NEAR(HzBetween(x, 0.1f, 0.4f), 440, 2);
    const eng::SoundStats st = eng::Measure(x, kRate);
    // The gain is the peak the sound should reach, whatever the wave; the lower bound catches a
    // wave that comes out too quiet.
    EXPECT_LE(st.peak, 0.51f);
    EXPECT_GT(st.peak, 0.45f);
    EXPECT_EQ(x.front(), 0.0f);
    EXPECT_LT(std::fabs(x.back()), 1e-3f);
  }
}

TEST(SoundSynthPitch, CurvesAndNotesLandOnTheirFrequencies) {
  // The text stops inside an open string, so each use adds the curve's name and closes the braces.
  const std::string sweep =
      R"({"type": "effect", "duration": 1, "gain": 0.5, "envelope": {"sustain": 1}, "pitch": {"start": 200, "end": 800, "curve": ")";
  // Halfway through, an exponential sweep is at the geometric middle, a linear one at the plain middle.
  EXPECT_NEAR(HzBetween(Render(sweep + R"(exp"}})"), 0.45f, 0.55f), 400, 12);
  // The window is centred on 0.5 seconds, where the linear sweep stands at (200 + 800) / 2 = 500
  // Hz; the exponential one above is at the square root of 200 * 800, which is 400 Hz.
  EXPECT_NEAR(HzBetween(Render(sweep + R"(linear"}})"), 0.45f, 0.55f), 500, 12);
  const std::vector<float> points = Render(
      R"({"type": "effect", "duration": 1, "gain": 0.5, "envelope": {"sustain": 1},
          "pitch": {"points": [[0, 300], [0.2, 600], [0.6, 600], [1, 300]]}})");
  // From 0.2 to 0.6 seconds both points are 600 Hz, so the window sees a flat pitch and the
  // tolerance can be tight.
  EXPECT_NEAR(HzBetween(points, 0.25f, 0.55f), 600, 3);
  // At tempo 60 one beat lasts one second, so the single note covers the whole measured window.
  const std::vector<float> a4 = Render(
      R"({"type": "tune", "tempo": 60, "gain": 0.5, "voices": [{"envelope": {"sustain": 1}, "notes": [["A4", 1]]}]})");
  EXPECT_NEAR(HzBetween(a4, 0.1f, 0.9f), 440, 1);
}

TEST(SoundSynth, SameDefinitionGivesTheSameSamples) {
  // These three reach noise by different routes: as the wave of an effect, as a layer mixed into
  // one, and as the wave of a tune's voice, including a chord.
  const std::string noisy[] = {
      R"({"type": "effect", "wave": "noise", "duration": 0.3, "gain": 0.3, "pitch": {"start": 3000, "end": 300}})",
      R"({"type": "effect", "duration": 0.3, "gain": 0.3, "pitch": {"start": 300}, "noise": {"level": 0.5, "cutoff": 900}})",
      R"({"type": "tune", "tempo": 120, "gain": 0.3, "voices": [{"wave": "noise", "notes": [[["C6", "C7"], 1], ["C5", 1]]}]})",
  };
  for (const std::string& text : noisy) {
    SCOPED_TRACE(text);
    const std::vector<float> first = Render(text);
    // Two silent results would also be equal, so the sound is first shown to contain something.
    EXPECT_GT(eng::Measure(first, kRate).rms, 0.01f);
    EXPECT_EQ(first, Render(text));
  }
}

// A sound made over many frames is the sound made at once, however thin the
// slices: a tail wrapping round a loop, a chord, a vibrato, an effect's hiss.
TEST(SoundSynth, SlicedJobsGiveTheSamplesOfOneGo) {
  const std::string sounds[] = {
      R"({"type": "tune", "tempo": 100, "gain": 0.5, "loop": true, "voices": [
          {"wave": "saw", "vibrato": {"rate": 5, "depth": 0.5}, "envelope": {"release": 0.4},
           "notes": [[["C4", "E4", "G4"], 1], ["-", 0.5], ["A4", 0.5]]},
          {"wave": "triangle", "notes": [["C3", 2]]}]})",
      R"({"type": "tune", "tempo": 200, "gain": 0.4, "voices": [{"notes": [["C5", 1], [["E5", "G5"], 1]]}]})",
      R"({"type": "effect", "wave": "square", "duration": 0.4, "gain": 0.5, "pitch": {"points": [[0, 300], [0.2, 900]]},
          "noise": {"level": 0.2, "cutoff": 1200}, "vibrato": {"rate": 6, "depth": 1}})",
  };
  for (const std::string& text : sounds) {
    SCOPED_TRACE(text);
    const std::vector<float> whole = Render(text);
    // A slice of 1 stops at every possible sample, 37 cuts at uneven places, and the last is the
    // job's own slice size.
    for (size_t slice : {size_t(1), size_t(37), eng::SoundJob::kSliceSamples}) {
      eng::SoundJob job(Parse(text), kRate);
      // Starts at 1 because the call that finishes the job ends the loop without being counted
      // there.
      int steps = 1;
      while (!job.Step(slice)) ++steps;
      // Shows that the work really was split; a job that ignored the slice size and finished in
      // one call would otherwise pass.
      EXPECT_GT(steps, slice == 1 ? 100 : 1) << "slices of " << slice;
      // The comparison is exact, so any state lost or rounded differently between two steps shows
      // up. Take is called only after Step has reported the end.
      EXPECT_EQ(job.Take(), whole) << "slices of " << slice;
    }
  }
}

TEST(SoundSynth, LoopTailsComeBackAtTheStartAndOnceTunesKeepThem) {
  // The note is still sounding when the loop turns, and its release rings on.
  const std::string tune = R"({"type": "tune", "tempo": 60, "gain": 0.8, "voices": [{"gain": 1,
      "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "release": 0.5}, "notes": [["-", 1], ["A4", 1]]}],
      "loop": )";
  const std::vector<float> loop = Render(tune + "true}");
  // At tempo 60 the rest and the note fill two seconds. The half-second release does not lengthen
  // the loop.
  ASSERT_EQ(loop.size(), static_cast<size_t>(2 * kRate));
  const size_t n = loop.size();
  // This looks at the first 10 ms. The tune opens with a rest there, so anything heard is the
  // release wrapped round from the end.
  const float tailLevel = *std::max_element(loop.begin(), loop.begin() + kRate / 100);
  EXPECT_GT(tailLevel, 0.3f) << "the release should ring on at the start";
  const float seam = std::fabs(loop[0] - loop[n - 1]);
  const float around = std::max(std::fabs(loop[1] - loop[0]), std::fabs(loop[n - 1] - loop[n - 2]));
  // The jump from the last sample to the first may be little more than the steps beside it. The
  // small constant keeps the limit above zero where those steps are nearly flat.
  EXPECT_LE(seam, 1.5f * around + 1e-4f);

  const std::vector<float> once = Render(tune + "false}");
  // Played once, the release is kept after the last beat: 2 + 0.5 seconds, or 110250 samples.
  EXPECT_EQ(once.size(), static_cast<size_t>(2.5 * kRate));
  EXPECT_LT(*std::max_element(once.begin(), once.begin() + kRate), 1e-6f) << "a once-tune does not wrap";
  EXPECT_LT(std::fabs(once.back()), 1e-3f);
}

TEST(SoundSynthMeasure, PeakRmsAndLoudness) {
  std::vector<float> sine(kRate);
  // One hundred whole cycles fit in the second, so the RMS is that of a full sine, 1 over the
  // square root of 2. A period is 441 samples, so no sample lands exactly on the crest, hence the
  // tolerance on the peak.
  for (int i = 0; i < kRate; ++i) sine[i] = static_cast<float>(std::sin(6.283185307 * 100 * i / kRate));
  const eng::SoundStats s = eng::Measure(sine, kRate);
  EXPECT_FLOAT_EQ(s.seconds, 1);
  EXPECT_NEAR(s.peak, 1, 1e-4);
  EXPECT_NEAR(s.rms, 0.7071, 1e-3);
  // For a steady sound, loudness and RMS agree; the click below is where they part.
  EXPECT_NEAR(s.loudness, 0.7071, 1e-3);
  // A click of 10 ms is heard against the 90 ms of silence around it.
  const eng::SoundStats click = eng::Measure(std::vector<float>(kRate / 100, 1.0f), kRate);
  EXPECT_NEAR(click.rms, 1, 1e-6);
  // Full level for 10 ms out of 100 leaves a tenth of the energy, and the square root of 0.1 is
  // about 0.316.
  EXPECT_NEAR(click.loudness, std::sqrt(0.1f), 1e-3);
}

TEST(SoundSynthFiles, LoadErrorsNameTheFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "scoop_synth_test";
  std::filesystem::create_directories(dir);
  const std::string broken = (dir / "broken.json").string();
  const std::string typo = (dir / "typo.json").string();
  // The object is cut off after a comma, so it fails as JSON, while the next file parses and fails
  // on its misspelt field. Each temporary stream closes at the end of its statement, before the
  // loads.
  std::ofstream(broken) << "{\"type\": \"effect\",";
  std::ofstream(typo) << R"({"type": "effect", "duration": 0.1, "gain": 0.5, "pitch": {"strat": 440}})";
  struct Case {
    std::string path;
    std::string start;
  } cases[] = {
      {(dir / "missing.json").string(), (dir / "missing.json").string() + ": cannot be read"},
      {broken, broken + ": not valid JSON"},
      {typo, typo + ": field 'pitch.strat': unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      eng::LoadSound(c.path, kRate);
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      // Only the start is compared, since the JSON parser may add its own details after it.
      EXPECT_EQ(std::string(e.what()).substr(0, c.start.size()), c.start);
    }
  }
  std::filesystem::remove_all(dir);
}

// The scenes play these by exact name.
TEST(SoundSynthAssets, EveryNamedSoundIsShipped) {
  // This checks only that the files exist; the next test loads and measures whatever is in the
  // folder.
  for (const char* name :
       {"click", "click2", "taske", "goodJob", "cartoon", "drop", "pauseMenuSound", "s_bg", "s_bg2", "bg1"}) {
    EXPECT_TRUE(std::filesystem::exists(kRoot + "/assets/sound/" + name + ".json")) << name;
  }
}

TEST(SoundSynthAssets, EveryShippedSoundIsAudibleCleanAndUnderTheMusic) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/assets/sound")) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // With no files the loop below would check nothing and still pass.
  ASSERT_FALSE(files.empty());
  // The music stays at least 6 dB under every feedback sound, so a child hears
  // each click and each praise over it.
  std::string quietestEffect, loudestMusic;
  // The starting values sit at opposite ends so that real sounds replace them: effects look for a
  // minimum below 1, music for a maximum above 0.
  float effectLoudness = 1, musicLoudness = 0;
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    SCOPED_TRACE(name);
    const eng::SoundDef def = eng::LoadSoundDef(file.string());
    const std::vector<float> x = eng::Synthesize(def, kRate);
    const eng::SoundStats st = eng::Measure(x, kRate);
    EXPECT_GT(st.rms, 0.01f) << "silent";
    EXPECT_LE(st.peak, 0.9f) << "no headroom";
    EXPECT_LT(std::fabs(x.front()), 0.01f) << "starts with a click";
    EXPECT_LT(std::fabs(x.back()), 0.01f) << "ends with a click";
    // The loop flag alone decides whether a sound counts as music or as feedback.
    if (def.loop) {
      EXPECT_GE(st.seconds, 8);
      EXPECT_LE(st.seconds, 16);
      // The step from the last sample back to the first may be no larger than the largest step
      // inside the sound itself.
      EXPECT_LE(std::fabs(x.front() - x.back()), LargestStep(x)) << "the loop clicks where it joins";
      // The comma operator puts both assignments under the if, so the name always belongs to the
      // loudness kept.
      if (st.loudness > musicLoudness) musicLoudness = st.loudness, loudestMusic = name;
    } else {
      if (st.loudness < effectLoudness) effectLoudness = st.loudness, quietestEffect = name;
    }
  }
  // Decibels from a ratio of levels: music at 0.05 against an effect at 0.1 gives 20 * log10(0.5),
  // about -6.02, which just passes. Comparing the loudest music with the quietest effect covers
  // every pair.
  EXPECT_LE(20 * std::log10(musicLoudness / effectLoudness), -6.0f)
      << loudestMusic << " is not 6 dB under " << quietestEffect;
}

}  // namespace
