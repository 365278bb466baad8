/*
 * Turns a render list into SDL draw calls in list order, later items over earlier ones. Draw maps
 * the view, clears the frame and passes plain items to DrawItem and, when there are masks, runs of
 * masked ones to DrawMaskedRun, which sends them through the same DrawItem into a layer, cuts the
 * masks out and copies the result to the frame. DrawItem gets its textures from Find, which
 * rasterizes the bytes FileBytes keeps. Draw sets view_, screen_ and frame_ before any item, and
 * the helpers rely on them.
 */
#include "platform/sdl/sdl_draw.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/media/sprite.h"

namespace platform {

namespace {

// Additive strength of the shine band at full alpha.
constexpr float kShineStrength = 0.55f;
// Rasterized sizes per octave; the steps are about 9 % apart.
constexpr float kStepsPerOctave = 8;
// Widest raster made; a picture that covers more pixels is stretched from this width.
constexpr int kMaxRaster = 4096;
// A texture unused for this many frames is dropped.
constexpr uint64_t kKeepFrames = 300;

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255.
Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(eng::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// No overlap gives an all-zero rectangle, so callers need only test w and h.
SDL_Rect Intersect(SDL_Rect a, SDL_Rect b) {
  SDL_Rect r;
  if (!SDL_IntersectRect(&a, &b, &r)) r = {0, 0, 0, 0};
  return r;
}

// Rounds outwards so that partly covered pixels stay inside: x 10.3 with w 5.2 ends at 15.5 and
// gives x 10, w 6.
SDL_Rect Outer(const PixelRect& p) {
  int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
  int x1 = int(std::ceil(p.x + p.w)), y1 = int(std::ceil(p.y + p.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SdlDrawer::~SdlDrawer() { Forget(); }

// Keeps files_, so the next draw rasterizes from memory without reading the disk. The destructor
// ends here too, so the drawer must go before its renderer does.
void SdlDrawer::Forget() {
  for (auto& [key, t] : textures_) SDL_DestroyTexture(t.tex);
  textures_.clear();
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerW_ = layerH_ = 0;
}

// Rounds up to the next power of 2^(1/8). For 100, log2 times 8 is 53.15, rounded up to 54, and
// 2^(54/8) = 107.6 gives 108. The small subtractions stop float error from pushing an exact size
// up a step: 128 stays 128. The negated test also sends NaN to 1.
int SdlDrawer::RasterWidth(float needed) {
  if (!(needed > 1)) return 1;
  float step = std::ceil(std::log2(needed) * kStepsPerOctave - 1e-4f);
  int w = int(std::ceil(std::exp2(step / kStepsPerOctave) - 1e-3f));
  return std::clamp(w, 1, kMaxRaster);
}

// A failed read is stored as an empty string, so a bad path is opened and logged once, not every
// frame. The pointer stays valid while other files are added, since map entries do not move.
const std::string* SdlDrawer::FileBytes(const std::string& file) {
  auto it = files_.find(file);
  if (it == files_.end()) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    it = files_.emplace(file, ss.str()).first;
    if (it->second.empty()) eng::Log("sprite picture '" + file + "' cannot be read; it is not drawn");
  }
  return it->second.empty() ? nullptr : &it->second;
}

const SdlDrawer::Texture* SdlDrawer::Find(const std::string& file, float pixelWidth, float pixelHeight, float aspect) {
  // The raster must be wide enough for both directions. At aspect 2, an item covering 100 x 80
  // pixels needs max(100, 160) = 160, which becomes a width of 166.
  int width = RasterWidth(std::max(pixelWidth, pixelHeight * aspect));
  auto key = std::make_pair(file, width);
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    const std::string* bytes = FileBytes(file);
    if (!bytes) return nullptr;
    Texture t;
    // SDL reads these bytes in place, without a copy; files_ holds them until the stream is
    // closed. The loader leaves closing to the caller, and height 0 lets it follow from the width.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    ++rasterizations_;
    if (s) {
      t.tex = SDL_CreateTextureFromSurface(renderer_, s);
      t.w = s->w;
      t.h = s->h;
      SDL_FreeSurface(s);
    }
    if (!t.tex) {
      eng::Log("sprite picture '" + file + "' cannot be rasterized: " + SDL_GetError());
      files_[file].clear();  // do not try again every frame
      return nullptr;
    }
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    it = textures_.emplace(key, t).first;
  }
  // Stamped on hits as well as on new textures; DropUnused judges age by it.
  it->second.lastUsed = frame_;
  return &it->second;
}

void SdlDrawer::Draw(const eng::RenderList& list, int width, int height) {
  ++frame_;
  if (width != lastWidth_ || height != lastHeight_) {
    Forget();
    lastWidth_ = width;
    lastHeight_ = height;
  }
  ViewMap map = MapView(list, width, height);
  screen_ = {0, 0, width, height};
  view_ = Intersect(Outer(map.view), screen_);

  // The camera's background fills the whole screen, so no phone shows bars;
  // only bleeding items (backgrounds, the banner) draw past the play area.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color clear = ToSdl(list.clear);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 0xFF);
  SDL_RenderClear(renderer_);

  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    // Consecutive masked items share one layer pass, which keeps their order against the unmasked
    // items around them. Without masks they are drawn like any other item.
    if (list.items[i].masked && !list.masks.empty()) {
      size_t end = i;
      while (end < n && list.items[end].masked) ++end;
      DrawMaskedRun(map, list, i, end);
      // The loop's own ++i then lands on end: for masked items 2 to 4, end is 5 and i becomes 4.
      i = end - 1;
      continue;
    }
    DrawItem(map, list.items[i]);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Runs after the last item, when no texture from Find is still in use. Checking only every 300
  // frames means an unused texture can stay for up to 600.
  if (frame_ % kKeepFrames == 0) DropUnused();
}

void SdlDrawer::DropUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.tex);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlDrawer::DrawItem(const ViewMap& map, const eng::DrawItem& item) {
  SDL_Color color = ToSdl(item.color);
  // Tested after rounding to a byte, so an alpha too faint for one step also ends here.
  if (color.a == 0) return;
  PixelAffine m = ItemToPixels(map, item);
  float pw = 0, ph = 0;
  PixelExtent(m, pw, ph);
  if (pw < 0.25f || ph < 0.25f) return;

  // The item's own clip can only narrow this rectangle, never widen it.
  SDL_Rect clip = item.bleed ? screen_ : view_;
  if (item.clip) clip = Intersect(clip, Outer(ClipToPixels(map, item)));
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_RenderSetClipRect(renderer_, &clip);

  if (item.sprite < 0) {
    DrawRect(m, color);
    return;
  }
  const eng::SpriteCatalog& sprites = eng::SpriteCatalog::Get();
  if (item.sprite >= sprites.Count()) return;
  float aspect = item.size.y > 0 ? item.size.x / item.size.y : 1;
  const Texture* t = Find(sprites.At(item.sprite).file, pw, ph, aspect);
  if (!t) return;
  DrawPicture(*t, m, 0, 1, color, SDL_BLENDMODE_BLEND);
  if (item.shine >= 0) {
    // Clamping lets the band slide in and out at the edges: shine 0.9 with width 0.4 covers 0.7 to
    // 1, and shine 1.3 collapses to nothing and is skipped.
    float half = std::max(item.shineWidth, 0.0f) * 0.5f;
    float u0 = std::clamp(item.shine - half, 0.0f, 1.0f), u1 = std::clamp(item.shine + half, 0.0f, 1.0f);
    if (u1 > u0) {
      SDL_Color band{0xFF, 0xFF, 0xFF, Byte(item.color.a * kShineStrength)};
      DrawPicture(*t, m, u0, u1, band, SDL_BLENDMODE_ADD);
    }
  }
}

// Draws the picture's band u0..u1 (of its width) under m.
void SdlDrawer::DrawPicture(const Texture& t, const PixelAffine& full, float u0, float u1, SDL_Color color,
                            SDL_BlendMode blend) {
  // The band's own map: its left edge is the picture's u0, its width u1 - u0.
  PixelAffine m = full;
  // The origin moves along the top edge by u0 and only that edge shrinks; c and d stay, so the
  // band keeps the picture's full height.
  m.e += full.a * u0;
  m.f += full.b * u0;
  m.a *= u1 - u0;
  m.b *= u1 - u0;
  SDL_SetTextureBlendMode(t.tex, blend);
  float w = std::hypot(m.a, m.b), h = std::hypot(m.c, m.d);
  // The cosine of the angle between the two mapped edges, without its sign: 0 when they are square
  // to each other. The limit allows about 0.06 degrees of skew; the max avoids dividing by zero.
  float skew = std::fabs(m.a * m.c + m.b * m.d) / std::max(w * h, 1e-6f);
  if (skew < 1e-3f) {
    // Rotation, scale and mirror: the renderer's own copy, turned about the
    // corner that lands on (e, f) (the picture's top left, or top right when mirrored).
    bool mirrored = m.a * m.d - m.b * m.c < 0;
    // A mirrored top edge runs backwards, so it is measured from its other end. With a = -50, b =
    // 0 and e = 200, the copy starts at x 150 with angle 0 and is flipped, which puts the
    // picture's left side at 200. A vertical flip comes out as this mirror plus a half turn.
    float sign = mirrored ? -1.0f : 1.0f;
    double angle = std::atan2(sign * m.b, sign * m.a) * 180.0 / 3.14159265358979323846;
    SDL_FRect dst{mirrored ? m.e + m.a : m.e, mirrored ? m.f + m.b : m.f, w, h};
    SDL_FPoint corner{0, 0};
    // The band in texture columns, at least one wide: 0.7 to 1 of a 108 wide texture starts at 76
    // and takes 32.
    SDL_Rect src{int(std::lround(u0 * float(t.w))), 0, std::max(1, int(std::lround((u1 - u0) * float(t.w)))), t.h};
    SDL_SetTextureColorMod(t.tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t.tex, color.a);
    SDL_RenderCopyExF(renderer_, t.tex, &src, &dst, angle, &corner, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  // Skewed: two textured triangles, tinted by their vertex colours.
  SDL_SetTextureColorMod(t.tex, 0xFF, 0xFF, 0xFF);
  SDL_SetTextureAlphaMod(t.tex, 0xFF);
  SDL_Vertex v[4];
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    float x = corners[i][0], y = corners[i][1];
    v[i].position = {m.X(x, y), m.Y(x, y)};
    v[i].color = color;
    // Positions use the band's own 0..1, but texture coordinates are fractions of the whole
    // picture, hence the mapping back to u0..u1.
    v[i].tex_coord = {u0 + (u1 - u0) * x, y};
  }
  const int order[6] = {0, 1, 2, 2, 3, 0};
  SDL_RenderGeometry(renderer_, t.tex, v, 4, order, 6);
}

SDL_Texture* SdlDrawer::Layer(int width, int height) {
  if (layer_ && layerW_ == width && layerH_ == height) return layer_;
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  // Zeroed on failure, so the recorded size never describes a layer that does not exist.
  layerW_ = layer_ ? width : 0;
  layerH_ = layer_ ? height : 0;
  if (!layer_) {
    eng::Log(std::string("no layer for bite masks, sprites are drawn whole: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
  return layer_;
}

void SdlDrawer::DrawMaskedRun(const ViewMap& map, const eng::RenderList& list, size_t first, size_t last) {
  // The run's own rectangle: only there is the layer cleared and laid over.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // All four corners count, because under rotation any of them can be the outermost.
  for (size_t i = first; i < last; ++i) {
    PixelAffine m = ItemToPixels(map, list.items[i]);
    for (float u : {0.0f, 1.0f})
      for (float v : {0.0f, 1.0f}) {
        x0 = std::min(x0, m.X(u, v));
        x1 = std::max(x1, m.X(u, v));
        y0 = std::min(y0, m.Y(u, v));
        y1 = std::max(y1, m.Y(u, v));
      }
  }
  SDL_Rect area = Intersect(Outer({x0, y0, x1 - x0, y1 - y0}), view_);
  if (area.w <= 0 || area.h <= 0) return;  // nothing of it shows

  // Each mask as a fan of triangles of the clear colour; only those that reach the run count.
  PixelAffine toPixels = SceneToPixels(map);
  maskVerts_.clear();
  maskIndices_.clear();
  for (const eng::MaskShape& shape : list.masks) {
    if (shape.count < 3) continue;
    // All masks share one vertex array; base is where this one starts, both for its indices and
    // for taking it back out.
    int base = int(maskVerts_.size());
    float mx0 = 1e30f, my0 = 1e30f, mx1 = -1e30f, my1 = -1e30f;
    for (uint32_t k = 0; k < shape.count; ++k) {
      eng::Vec2 p = list.maskPoints[shape.first + k];
      SDL_Vertex v{};
      v.position = {toPixels.X(p.x, p.y), toPixels.Y(p.x, p.y)};
      v.color = {0, 0, 0, 0};
      mx0 = std::min(mx0, v.position.x);
      mx1 = std::max(mx1, v.position.x);
      my0 = std::min(my0, v.position.y);
      my1 = std::max(my1, v.position.y);
      maskVerts_.push_back(v);
    }
    if (mx1 < float(area.x) || mx0 > float(area.x + area.w) || my1 < float(area.y) || my0 > float(area.y + area.h)) {
      maskVerts_.resize(size_t(base));  // a bite elsewhere (the template waiting off the view)
      continue;
    }
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4. A fan fills the outline exactly only
    // if the whole shape can be seen from its first point, as in a convex one.
    for (uint32_t k = 1; k + 1 < shape.count; ++k) {
      maskIndices_.push_back(base);
      maskIndices_.push_back(base + int(k));
      maskIndices_.push_back(base + int(k) + 1);
    }
  }
  int width = 0, height = 0;
  SDL_Texture* layer = nullptr;
  // The layer has the size of the whole output, so items keep their frame coordinates when drawn
  // into it.
  if (!maskIndices_.empty() && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) layer = Layer(width, height);
  if (!layer || SDL_SetRenderTarget(renderer_, layer) != 0) {
    // No bite reaches the run (or no layer can be had): it is drawn whole.
    for (size_t i = first; i < last; ++i) DrawItem(map, list.items[i]);
    return;
  }

  SDL_RenderSetClipRect(renderer_, &area);
  // Overwrites instead of blending: a transparent fill that blended would leave an earlier run's
  // pixels in the layer.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &area);
  for (size_t i = first; i < last; ++i) DrawItem(map, list.items[i]);
  // DrawItem leaves its own clip and, after a plain rectangle, its blend mode behind. Both are set
  // again, or the masks would be cut only inside the last item's clip, or blended in with no
  // effect.
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, nullptr, maskVerts_.data(), int(maskVerts_.size()), maskIndices_.data(),
                     int(maskIndices_.size()));

  // The frame must be the target again before the copy, which reads from the layer.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_RenderCopy(renderer_, layer, &area, &area);
}

// The unit square's corners go through m, so rotation, mirroring and skew need no separate cases
// here.
void SdlDrawer::DrawRect(const PixelAffine& m, SDL_Color color) {
  SDL_Vertex v[4];
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = {m.X(corners[i][0], corners[i][1]), m.Y(corners[i][0], corners[i][1])};
    v[i].color = color;
    v[i].tex_coord = {0, 0};
  }
  const int order[6] = {0, 1, 2, 2, 3, 0};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v, 4, order, 6);
}

}  // namespace platform
