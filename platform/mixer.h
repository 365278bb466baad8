// Mixes the engine's voices into one mono stream at 44.1 kHz, for backends
// that fill a sound card's buffer themselves (the desktop's SDL audio
// callback). The frame loop applies commands; the sound card's thread mixes.
//
// Design notes
// - Clips are copied out of the engine's clip table when first seen: the table
//   belongs to a World that may be gone while the card still plays, and the
//   copy happens outside the lock so the card is never kept waiting for it.
// - Voices hold their clip by shared pointer, so a voice plays to its end
//   whatever happens to the mixer's own table meanwhile.
// - The sum is clamped to -1..1 rather than compressed: our sounds are soft and
//   few, and a clamp never changes a single quiet voice.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/media/audio_frame.h"

namespace platform {

class VoiceMixer {
 public:
  // Frame loop: takes new clips and applies this frame's commands.
  void Apply(const eng::AudioFrame& frame);
  // Sound card: writes `frames` mono samples; voices that reach their clip's
  // end stop unless they loop.
  void Mix(float* out, int frames);
  size_t Playing() const;

 private:
  using Clip = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    uint32_t id = 0;
    Clip clip;
    size_t pos = 0;
    bool loop = false;
    float volume = 1;
  };
  std::vector<Clip> clips_;   // frame loop only
  mutable std::mutex mutex_;  // guards what follows
  std::vector<Voice> voices_;
  float global_ = 1;
};

}  // namespace platform
