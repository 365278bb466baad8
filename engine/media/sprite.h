// Sprites: the catalogue of the game's SVG pictures, the sprite renderer, and
// the sprite kit's collection sprites that push buttons swap by id.
// Depends on core and data; draws nothing itself (render.cpp walks these).
//
// [SECTION] Sprite catalogue
// [SECTION] Scene-file references: SpriteRef, CollectionRef
// [SECTION] SpriteRenderer, KitSprite
// [SECTION] Hooks for tweens, colliders and press ties
//
// The catalogue file (assets/art/sprites.json):
//   {"sprites": {"fridge_door": {"file": "fridge/door.svg", "pivot": [0.5, 0.5]}},
//    "collections": {"menu_buttons": ["menu_play", "menu_play_down"]}}
// A sprite's size in world units is its SVG viewBox / 100; the pivot is 0..1 from
// the left and from the bottom (the centre when left out). Scene files name
// sprites and collections by these names; an unknown name stops the load.
#pragma once

#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/reflect.h"

namespace eng {

// [SECTION] Sprite catalogue
struct SpriteInfo {
  std::string name;
  std::string file;  // path of the SVG, as backends open it
  Vec2 size{0, 0};   // world units; 0 until the catalogue has read the SVG (see SpriteCatalog::At)
  Vec2 pivot{0.5f, 0.5f};
};

struct SpriteCollection {
  std::string name;
  std::vector<int> sprites;  // catalogue indices; the kit's sprite id is the position here
};

class SpriteCatalog {
 public:
  // Reads a catalogue file. A missing file gives an empty catalogue and one log
  // line (the game still runs before the art lands); a malformed one throws
  // SceneError naming the file. A sprite whose SVG cannot be read keeps the size
  // 1 x 1 and leaves a log line when it is first asked for.
  static SpriteCatalog Read(const std::string& path);
  // The process's catalogue: assets/art/sprites.json, read on first use.
  static const SpriteCatalog& Get();
  // Replaces the process's catalogue (tests and tools point it elsewhere).
  // Sprite indices held by live objects then refer to the new catalogue.
  static void Use(const std::string& path);

  int Find(const std::string& name) const;  // -1 when unknown
  // A sprite's size is read from its SVG the first time the sprite is asked for,
  // so that a start reads only the pictures of the scene it shows.
  const SpriteInfo& At(int index) const {
    if (sprites_[size_t(index)].size.x == 0) Measure(index);
    return sprites_[size_t(index)];
  }
  const std::string& FileOf(int index) const { return sprites_[size_t(index)].file; }  // without reading it
  int Count() const { return int(sprites_.size()); }
  int FindCollection(const std::string& name) const;  // -1 when unknown
  const SpriteCollection& CollectionAt(int index) const { return collections_[size_t(index)]; }
  int CollectionCount() const { return int(collections_.size()); }
  const std::string& Path() const { return path_; }

 private:
  void Measure(int index) const;
  std::string path_;
  mutable std::vector<SpriteInfo> sprites_;  // sorted by name
  std::vector<SpriteCollection> collections_;
};

// [SECTION] Scene-file references
// A sprite of the catalogue; scene files write its name ("sprite": "fridge_door"),
// null for none.
struct SpriteRef {
  int index = -1;
  explicit operator bool() const { return index >= 0; }
  const SpriteInfo* Info() const;  // nullptr for none
  friend bool operator==(SpriteRef, SpriteRef) = default;
};

// A sprite collection of the catalogue, by name ("collection": "menu_buttons").
struct CollectionRef {
  int index = -1;
  explicit operator bool() const { return index >= 0; }
  const SpriteCollection* Get() const;  // nullptr for none
  friend bool operator==(CollectionRef, CollectionRef) = default;
};

template <>
struct FieldCodec<SpriteRef> {
  static void Read(const json& j, SpriteRef& v, ReadContext& c);
  static json Write(const SpriteRef& v);
};

template <>
struct FieldCodec<CollectionRef> {
  static void Read(const json& j, CollectionRef& v, ReadContext& c);
  static json Write(const CollectionRef& v);
};

struct DrawItem;

// [SECTION] SpriteRenderer, KitSprite
// Draws one sprite at its object's pivot. Switching the sprite off is disabling
// the component; a renderer without a sprite, or with alpha 0, draws nothing.
class SpriteRenderer : public Component {
  SCOOP_TYPE(SpriteRenderer)
 public:
  SpriteRef sprite;
  Color color;
  int sortingOrder = 0;
  bool flipX = false, flipY = false;  // mirrored about the pivot
  bool maskable = false;              // bite masks (SpriteMask) cut holes in it
  bool bleed = false;                 // a background: drawn past the play area to the screen's edges

  // Fills the item's sprite, size, pivot, colour and transform; false when
  // there is nothing to draw.
  bool ToDrawItem(DrawItem& item) const;

  static void Reflect(Reflector<SpriteRenderer>& r) {
    r.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("maskable", &SpriteRenderer::maskable)
        .Field("bleed", &SpriteRenderer::bleed);
  }
};

// A sprite of the kit: one of a collection's sprites, chosen by id. Push buttons
// swap the id as they are pressed and released.
//   {"type": "KitSprite", "collection": "menu_buttons", "spriteId": 0}
class KitSprite : public Component {
  SCOOP_TYPE(KitSprite)
 public:
  CollectionRef collection;
  int spriteId = 0;
  Color color;
  int sortingOrder = 0;

  // Shows the collection's sprite at `id`. An id outside the collection leaves
  // one log line and the shown sprite unchanged.
  void SetSprite(int id);
  int SpriteId() const { return spriteId; }
  int SpriteCount() const;
  // The catalogue sprite shown now; empty when the id is outside the collection.
  SpriteRef Current() const;

  bool ToDrawItem(DrawItem& item) const;

  static void Reflect(Reflector<KitSprite>& r) {
    r.Field("collection", &KitSprite::collection)
        .Field("spriteId", &KitSprite::spriteId)
        .Field("color", &KitSprite::color)
        .Field("sortingOrder", &KitSprite::sortingOrder)
        .Op("SetSprite", &KitSprite::SetSprite);
  }
};

// [SECTION] Hooks for tweens, colliders and press ties
// They read the object's SpriteRenderer, else its KitSprite.

// The sprite's size in world units (before the object's scale) and the offset of
// its centre from the pivot; false when the object shows no sprite.
bool SpriteBounds(const Object& o, Vec2& size, Vec2& centreOffset);
// The sorting order of the object's sprite; 0 when it has none.
int SortingOrderOf(const Object& o);
// Alpha of the sprite's colour; false when the object has no sprite component.
bool GetSpriteAlpha(const Object& o, float& alpha);
bool SetSpriteAlpha(Object& o, float alpha);

}  // namespace eng
