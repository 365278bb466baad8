/*
 * Apply turns a frame's commands into changes to the voice list; Mix adds those voices into the
 * buffer and drops the finished ones. Both take the mutex for this, as they run on different
 * threads.
 */
#include "platform/mixer.h"

#include <algorithm>

namespace platform {

void VoiceMixer::Apply(const eng::AudioFrame& frame) {
  // The table only grows, so the number of copies held is the index of the first new clip.
  if (frame.clips)
    for (size_t i = clips_.size(); i < frame.clips->size(); ++i)
      clips_.push_back(std::make_shared<const std::vector<float>>((*frame.clips)[i]));
  std::lock_guard<std::mutex> lock(mutex_);
  global_ = std::clamp(frame.globalVolume, 0.0f, 1.0f);
  for (const eng::VoiceCommand& c : frame.commands) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == c.voice; });
    switch (c.kind) {
      case eng::VoiceCommand::Start: {
        // A clip number outside the table is ignored, and a voice already playing under that id
        // goes on.
        if (c.clip < 0 || size_t(c.clip) >= clips_.size()) break;
        Voice v{c.voice, clips_[size_t(c.clip)], 0, c.loop, c.volume};
        if (it != voices_.end())
          *it = v;  // a voice started again plays from the beginning
        else
          voices_.push_back(v);
        break;
      }
      case eng::VoiceCommand::Stop:
        if (it != voices_.end()) voices_.erase(it);
        break;
      case eng::VoiceCommand::SetVolume:
        if (it != voices_.end()) it->volume = c.volume;
        break;
    }
  }
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    const std::vector<float>& pcm = *v.clip;
    float gain = v.volume * global_;
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= pcm.size()) {
        // An empty looping clip must stop here, since rewinding it would still leave no sample to
        // read.
        if (!v.loop || pcm.empty()) break;
        v.pos = 0;
      }
      out[i] += pcm[v.pos++] * gain;
    }
  }
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && v.pos >= v.clip->size(); }),
      voices_.end());
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

size_t VoiceMixer::Playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

}  // namespace platform
