// Hear and measure a sound definition without starting the game.
//   sound_preview assets/sound/click.json [out.wav]   one sound; writes a WAV when asked
//   sound_preview --all assets/sound                  a table of every definition
// Each row says how long the sound is, how loud it peaks, its RMS and its loudness
// (the RMS of its loudest 100 ms), and how long synthesizing it took, so a changed
// number can be judged against the others before anyone opens the game.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/media/synth.h"

namespace {

constexpr int kRate = 44100;  // the rate the engine plays its clips at

struct Row {
  std::string name;
  bool loop = false;
  eng::SoundStats stats;
  double ms = 0;
};

Row Preview(const std::string& path, std::vector<float>& samples) {
  const eng::SoundDef def = eng::LoadSoundDef(path);
  const auto start = std::chrono::steady_clock::now();
  samples = eng::Synthesize(def, kRate);
  const auto stop = std::chrono::steady_clock::now();
  Row row;
  row.name = std::filesystem::path(path).stem().string();
  row.loop = def.loop;
  row.stats = eng::Measure(samples, kRate);
  row.ms = std::chrono::duration<double, std::milli>(stop - start).count();
  return row;
}

void PrintHeader() {
  std::printf("%-16s %-6s %8s %7s %7s %9s %9s\n", "sound", "kind", "seconds", "peak", "rms", "loudness", "synth ms");
}

void PrintRow(const Row& r) {
  std::printf("%-16s %-6s %8.3f %7.3f %7.3f %9.3f %9.2f\n", r.name.c_str(), r.loop ? "loop" : "once", r.stats.seconds,
              r.stats.peak, r.stats.rms, r.stats.loudness, r.ms);
}

void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// 16-bit mono PCM, the plainest WAV every player opens.
void WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error(path + ": cannot write");
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);  // size of the format block
  Put(out, 1, 2);   // PCM
  Put(out, 1, 2);   // mono
  Put(out, kRate, 4);
  Put(out, kRate * 2, 4);  // bytes per second
  Put(out, 2, 2);          // bytes per frame
  Put(out, 16, 2);         // bits per sample
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (float s : samples) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put(out, static_cast<uint32_t>(static_cast<int16_t>(v)), 2);
  }
  if (!out) throw std::runtime_error(path + ": cannot write");
}

int All(const std::string& dir) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  PrintHeader();
  double total = 0;
  std::vector<float> samples;
  for (const std::string& p : paths) {
    const Row r = Preview(p, samples);
    total += r.ms;
    PrintRow(r);
  }
  std::printf("synthesized %zu sounds in %.2f ms\n", paths.size(), total);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--all") return All(args[1]);
    if (args.size() == 1 || (args.size() == 2 && args[0] != "--all")) {
      std::vector<float> samples;
      const Row row = Preview(args[0], samples);
      PrintHeader();
      PrintRow(row);
      if (args.size() == 2) {
        WriteWav(args[1], samples);
        std::printf("wrote %s\n", args[1].c_str());
      }
      return 0;
    }
    std::fprintf(stderr,
                 "usage: sound_preview FILE.json [OUT.wav]\n"
                 "       sound_preview --all DIR\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound_preview: %s\n", e.what());
    return 1;
  }
}
