/*
 * Joins the engine's platform calls to the page's script: EM_JS functions carry data out, and the
 * exported C functions at the end bring events in. Those events wait in the WebPlatform until
 * PollInput moves them into the frame's input and empties the store. Pictures and voices are
 * flattened into float vectors that the page reads straight from the heap, so the order of values
 * here and in the page must change together. Sprite names and sound clips cross once, before the
 * first frame or voice that may need them.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_file.h"
#include "engine/media/audio_frame.h"
#include "engine/media/render_list.h"
#include "engine/media/sprite.h"
#include "platform/view.h"

// [SECTION] The page's side (web/page.js defines ScoopPage)
// clang-format off
EM_JS(int, ScoopJsWidth, (), { return ScoopPage.width(); });
EM_JS(int, ScoopJsHeight, (), { return ScoopPage.height(); });
EM_JS(void, ScoopJsSprites, (const char* files), {
  var s = UTF8ToString(files);
  ScoopPage.sprites(s ? s.split("\n") : []);
});
// Shifting by two turns a byte address into an index of 4-byte floats: address 4096 becomes
// element 1024.
EM_JS(void, ScoopJsDraw, (const float* buf, int floats), { ScoopPage.draw(HEAPF32, buf >> 2, floats); });
EM_JS(void, ScoopJsFirstFrame, (), { ScoopPage.firstFrame(); });
EM_JS(int, ScoopJsSavePicture, (const float* buf, int floats, int width, int height), {
  return ScoopPage.savePicture(HEAPF32, buf >> 2, floats, width, height) ? 1 : 0;
});
// The subarray is a view of the heap, not a copy, so it shows the samples just while the caller's
// buffer stays in place.
EM_JS(void, ScoopJsClip, (int index, const float* pcm, int samples), {
  ScoopPage.clip(index, HEAPF32.subarray(pcm >> 2, (pcm >> 2) + samples));
});
EM_JS(void, ScoopJsVoices, (const float* buf, int count, float globalVolume), {
  ScoopPage.voices(HEAPF32, buf >> 2, count, globalVolume);
});
// Returns a buffer that the caller must free, or null when readPrefs gives null. The size counts
// UTF-8 bytes plus the closing zero, so "é" needs 3.
EM_JS(char*, ScoopJsReadPrefs, (), {
  var s = ScoopPage.readPrefs();
  if (s === null) return 0;
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(int, ScoopJsWritePrefs, (const char* blob), { return ScoopPage.writePrefs(UTF8ToString(blob)) ? 1 : 0; });
EM_JS(int, ScoopJsSetAsidePrefs, (), { return ScoopPage.setAsidePrefs() ? 1 : 0; });
EM_JS(int, ScoopJsOpenLink, (const char* url), { return ScoopPage.openLink(UTF8ToString(url)) ? 1 : 0; });
EM_JS(void, ScoopJsBye, (), { ScoopPage.bye(); });
// clang-format on

namespace platform {

namespace {
WebPlatform* gPage = nullptr;  // the one the page's events reach

// One draw item: sprite, the picture-to-pixels affine, colour, clip, shine, bleed, masked.
constexpr int kItemFloats = 20;
// Clear colour 3, view rectangle 4, item count 1. With two items the mask count therefore sits at
// index 8 + 2 * 20 = 48.
constexpr int kHeaderFloats = 8;
constexpr int kVoiceFloats = 5;

}  // namespace

std::unique_ptr<eng::Platform> MakePlatform(const BackendOptions& opts, std::string& note) {
  note.clear();
  auto p = std::make_unique<WebPlatform>(opts);
  gPage = p.get();
  return p;
}

bool PacesItself(const eng::Platform&) { return true; }

int WebPlatform::Width() const { return ScoopJsWidth(); }
int WebPlatform::Height() const { return ScoopJsHeight(); }

void WebPlatform::PollInput(eng::InputFrame& in) {
  // The flag drops before the load, so several taps between two polls still ask for one load.
  if (comeBack_) {
    comeBack_ = false;
    eng::LoadScene(1);  // the menu, fresh, with its panels shut
  }
  for (const eng::PointerEvent& e : pending_) {
    if (!touched_ && e.kind == eng::PointerEvent::Down) {
      touched_ = true;
      eng::Log("web: the first touch reached the game at " + std::to_string(int(e.pos.x)) + ", " +
               std::to_string(int(e.pos.y)) + " px; sound is unlocked");
    }
    in.events.push_back(e);
  }
  pending_.clear();
  // The page reports a back action as one call, so each counts as pressed and released in the same
  // frame.
  in.backDown += backs_;
  in.backUp += backs_;
  backs_ = 0;
  in.width = Width();
  in.height = Height();
}

void WebPlatform::Pack(const eng::RenderList& list, int width, int height) {
  ViewMap map = MapView(list, width, height);
  draw_.clear();
  draw_.insert(draw_.end(), {list.clear.r, list.clear.g, list.clear.b, map.view.x, map.view.y, map.view.w, map.view.h,
                             float(list.items.size())});
  for (const eng::DrawItem& item : list.items) {
    PixelAffine m = ItemToPixels(map, item);
    PixelRect clip = item.clip ? ClipToPixels(map, item) : PixelRect{};
    draw_.insert(draw_.end(), {float(item.sprite),
                               m.a,
                               m.b,
                               m.c,
                               m.d,
                               m.e,
                               m.f,
                               item.color.r,
                               item.color.g,
                               item.color.b,
                               item.color.a,
                               item.clip ? 1.0f : 0.0f,
                               clip.x,
                               clip.y,
                               clip.w,
                               clip.h,
                               item.shine,
                               item.shineWidth,
                               item.bleed ? 1.0f : 0.0f,
                               item.masked ? 1.0f : 0.0f});
  }
  // After the items: the bite masks, each its point count and then its points in pixels.
  PixelAffine toPixels = SceneToPixels(map);
  // The count goes in even when it is zero. Masks vary in length, 1 + 2 * count floats, so a
  // reader has to walk them in order: three points take 7.
  draw_.push_back(float(list.masks.size()));
  for (const eng::MaskShape& shape : list.masks) {
    draw_.push_back(float(shape.count));
    for (uint32_t k = 0; k < shape.count; ++k) {
      eng::Vec2 p = list.maskPoints[shape.first + k];
      draw_.insert(draw_.end(), {toPixels.X(p.x, p.y), toPixels.Y(p.x, p.y)});
    }
  }
  static_assert(kHeaderFloats == 8 && kItemFloats == 20, "the page's ScoopPage.draw reads this layout");
}

// Reuses draw_, so the packed screen frame is overwritten; Present packs again before it draws. An
// empty result means that the page reported failure.
std::string WebPlatform::SavePicture(const eng::RenderList& list, int width, int height) {
  Pack(list, width, height);
  if (!ScoopJsSavePicture(draw_.data(), int(draw_.size()), width, height)) return {};
  return "download:scoop-cone.png";
}

void WebPlatform::Present(const eng::RenderList& list) {
  if (!spritesSent_) {
    // The page learns every picture's file (in the pack it fetched, web/page.js),
    // in one call, one line each in catalogue order; it decodes a scene's pictures
    // before the scene shows, and any other when a frame first draws it.
    const eng::SpriteCatalog& sprites = eng::SpriteCatalog::Get();
    std::string files;
    for (int i = 0; i < sprites.Count(); ++i) files += (i ? "\n" : "") + sprites.FileOf(i);
    ScoopJsSprites(files.c_str());
    spritesSent_ = true;
  }
  Pack(list, Width(), Height());
  ScoopJsDraw(draw_.data(), int(draw_.size()));
  if (firstFrame_) {
    firstFrame_ = false;
    ScoopJsFirstFrame();
  }
}

void WebPlatform::UpdateAudio(const eng::AudioFrame& audio) {
  // clipsSent_ lasts across frames: with 3 sent and 5 in the list, clips 3 and 4 go now. They go
  // before the voices, so a command can name a clip that is new this frame.
  if (audio.clips)
    for (; clipsSent_ < audio.clips->size(); ++clipsSent_) {
      const std::vector<float>& pcm = (*audio.clips)[clipsSent_];
      ScoopJsClip(int(clipsSent_), pcm.data(), int(pcm.size()));
    }
  voices_.clear();
  for (const eng::VoiceCommand& c : audio.commands)
    voices_.insert(voices_.end(), {float(c.kind), float(c.voice), float(c.clip), c.loop ? 1.0f : 0.0f, c.volume});
  static_assert(kVoiceFloats == 5, "the page's ScoopPage.voices reads this layout");
  // The count is in voices, not floats: two commands fill 10 floats and pass 2. The call is made
  // with no commands too, which still carries the global volume.
  ScoopJsVoices(voices_.data(), int(audio.commands.size()), audio.globalVolume);
}

std::optional<std::string> WebPlatform::ReadPrefs() {
  char* s = ScoopJsReadPrefs();
  if (!s) return memory_;
  std::string blob(s);
  std::free(s);
  return blob;
}

// memory_ is set even when the page stores the blob, so ReadPrefs has the latest one to fall back
// on.
bool WebPlatform::WritePrefs(const std::string& blob) {
  memory_ = blob;
  return ScoopJsWritePrefs(blob.c_str()) != 0;
}

std::string WebPlatform::SetAsidePrefs() {
  // Otherwise ReadPrefs could hand back the blob just set aside.
  memory_.reset();
  return ScoopJsSetAsidePrefs() ? "localStorage scoop-kitchen/prefs.unreadable" : "(nowhere: storage refused)";
}

bool WebPlatform::OpenLink(const std::string& url) { return ScoopJsOpenLink(url.c_str()) != 0; }

bool WebPlatform::Quit() {
  ScoopJsBye();
  return false;
}

}  // namespace platform

// [SECTION] Calls from the page
extern "C" {
// Kinds outside 0 to 3 are dropped before the cast to the enum. The event is just queued;
// PollInput delivers it.
EMSCRIPTEN_KEEPALIVE void ScoopWebPointer(int kind, float x, float y, int finger) {
  if (platform::gPage && kind >= 0 && kind <= 3)
    platform::gPage->Pointer({eng::PointerEvent::Kind(kind), {x, y}, finger});
}
EMSCRIPTEN_KEEPALIVE void ScoopWebBack() {
  if (platform::gPage) platform::gPage->Back();
}
EMSCRIPTEN_KEEPALIVE void ScoopWebComeBack() {
  if (platform::gPage) platform::gPage->ComeBack();
}
}
