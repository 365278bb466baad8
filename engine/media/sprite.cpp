// The sprite catalogue, sprite references in scene files, SpriteRenderer and
// KitSprite, and the small hooks other modules read sprites through.
//
// Design notes
// - Sprite indices are positions in the catalogue sorted by name, so the same
//   catalogue always gives the same indices whatever order the file lists them in.
// - Only the SVG's viewBox is read here: backends rasterize the file themselves,
//   at the display's resolution.
#include "engine/media/sprite.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/decimal.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_file.h"
#include "engine/media/render_list.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"

namespace eng {

SCOOP_REGISTER(SpriteRenderer);
SCOOP_REGISTER(KitSprite);

// ---------------------------------------------------------------- catalogue

namespace {

SpriteCatalog& Process() {
  static SpriteCatalog catalog;
  return catalog;
}
// Set once Read has returned, even for a missing file, so an absent catalogue is looked for and
// logged only once through Get. If Read throws, the flag keeps its old value and a first Get that
// failed will try again.
bool gLoaded = false;

// Only regular files: a catalogue naming a pipe or a device never blocks the start.
std::string ReadText(const std::string& path, bool& ok) {
  std::string text, why;
  // The reason put in why is dropped here; callers learn only that the read failed and word their
  // own message.
  ok = ReadRegularFile(path, text, why);
  return text;
}

// The width and height of the root <svg> element's viewBox.
bool ReadViewBox(const std::string& path, Vec2& size, std::string& why) {
  bool ok = false;
  std::string text = ReadText(path, ok);
  if (!ok) return why = "cannot be read", false;
  size_t tag = text.find("<svg");
  if (tag == std::string::npos) return why = "has no <svg> element", false;
  // This is a plain text search, not an XML parse. The end of the tag bounds the searches below,
  // so a viewBox that belongs to a later element, such as a nested symbol, is not taken for the
  // root's.
  size_t tagEnd = text.find('>', tag);
  size_t at = text.find("viewBox", tag);
  if (at == std::string::npos || at > tagEnd) return why = "has no viewBox on its <svg> element", false;
  at = text.find_first_of("\"'", at);
  if (at == std::string::npos || at > tagEnd) return why = "has a viewBox without a quoted value", false;
  const char* p = text.c_str() + at + 1;
  float v[4];
  // The list may be split by spaces, commas or line breaks. "0 0 200 100" gives v = {0, 0, 200,
  // 100} and a size of 2 x 1 world units; the first two numbers must be there but are otherwise
  // unused.
  for (float& x : v) {
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    const char* end = ReadDecimal(p, x);
    if (end == p) return why = "has a viewBox that is not four numbers", false;
    p = end;
  }
  // A zero width must not get through: At takes size.x == 0 to mean not measured yet and would
  // read the file again on every call.
  if (v[2] <= 0 || v[3] <= 0) return why = "has a viewBox without a positive width and height", false;
  size = {v[2] / 100.0f, v[3] / 100.0f};
  return true;
}

// Both forms throw and never return, and Read leans on that: it dereferences file right after the
// null test and stores a collection's index right after the test for -1.
[[noreturn]] void Bad(const std::string& path, const std::string& what) { throw SceneError(path + ": " + what); }
// A failure of one entry, "sprite 'name': what"; its text is made only when there is one.
[[noreturn]] void Bad(const std::string& path, const char* kind, const std::string& name, std::string_view what) {
  Bad(path, std::string(kind) + " '" + name + "': " + std::string(what));
}

}  // namespace

// Everything is built in a local catalogue, so a throw halfway leaves the process's catalogue as
// it was. Sprites are read before collections because collections are stored as indices into them.
SpriteCatalog SpriteCatalog::Read(const std::string& path) {
  SpriteCatalog cat;
  cat.path_ = path;
  bool ok = false;
  std::string text = ReadText(path, ok);
  if (!ok) {
    Log("sprite catalogue " + path + " not found: no sprites");
    return cat;
  }
  json doc;
  try {
    doc = ParseJson(text, path);
  } catch (const JsonError& e) {
    // Rethrown as SceneError so that callers meet one error type, whether the JSON is broken or
    // its contents are wrong.
    throw SceneError(e.what());
  }
  if (!doc.is_object()) Bad(path, "a sprite catalogue is a JSON object");
  // An unknown key stops the load, so a misspelt section name cannot pass for an empty catalogue.
  for (auto& [k, v] : doc.items())
    if (k != "sprites" && k != "collections" && k != "comment")
      Bad(path, "unknown key '" + k + "' (expected sprites, collections, comment)");
  std::string dir = ParentDir(path);

  // json objects iterate in key order: the indices come out sorted by name.
  // Both sides of each choice are lvalues, so the sections are read in place, not copied.
  const json none = json::object();
  const json& sprites = doc.contains("sprites") ? doc["sprites"] : none;
  if (!sprites.is_object()) Bad(path, "'sprites' maps sprite names to {\"file\": ..., \"pivot\": [x, y]}");
  for (auto& [name, def] : sprites.items()) {
    // A definition that is not an object leaves file null, so one test and one message cover it
    // and a file value of the wrong type.
    const json* file = def.is_object() ? &def["file"] : nullptr;
    if (!file || !file->is_string())
      Bad(path, "sprite", name, "expected {\"file\": \"<folder/picture.svg>\", \"pivot\": [x, y]}");
    SpriteInfo s;
    s.name = name;
    for (auto& [k, v] : def.items()) {
      if (k == "file" || k == "comment") continue;
      if (k != "pivot") Bad(path, "sprite", name, "unknown key '" + k + "' (expected file, pivot, comment)");
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Bad(path, "sprite", name, "'pivot' is [x, y], 0..1 from the left and from the bottom");
      s.pivot = {v[0].get<float>(), v[1].get<float>()};
    }
    // Picture paths are relative to the catalogue's own folder, not to the working directory. The
    // size stays 0 here, which makes At measure the sprite later.
    s.file = JoinPath(dir, file->get_ref<const std::string&>());
    cat.sprites_.push_back(std::move(s));
  }

  const json& collections = doc.contains("collections") ? doc["collections"] : none;
  if (!collections.is_object()) Bad(path, "'collections' maps collection names to lists of sprite names");
  for (auto& [name, list] : collections.items()) {
    if (!list.is_array()) Bad(path, "collection", name, "expected a list of sprite names");
    SpriteCollection c;
    c.name = name;
    for (auto& e : list) {
      if (!e.is_string()) Bad(path, "collection", name, "expected a list of sprite names");
      // Find already works on the half-built catalogue because its sprites are complete and sorted
      // by now. List order and repeats are kept, since a position in this list is the kit's sprite
      // id.
      int index = cat.Find(e.get_ref<const std::string&>());
      if (index < 0) Bad(path, "collection", name, "unknown sprite '" + e.get<std::string>() + "'");
      c.sprites.push_back(index);
    }
    cat.collections_.push_back(std::move(c));
  }
  return cat;
}

// Runs from the const At and writes through the mutable sprites_, so even read-only access can
// change an entry. The fallback size is not zero, which keeps a bad SVG from being read and logged
// again.
void SpriteCatalog::Measure(int index) const {
  SpriteInfo& s = sprites_[size_t(index)];
  std::string why;
  if (ReadViewBox(s.file, s.size, why)) return;
  s.size = {1, 1};
  Log("sprite '" + s.name + "': " + s.file + " " + why + "; drawn 1 x 1");
}

const SpriteCatalog& SpriteCatalog::Get() {
  if (!gLoaded) Use(AssetsDir() + "/art/sprites.json");
  return Process();
}

void SpriteCatalog::Use(const std::string& path) {
  // Read finishes before the assignment, so a malformed file leaves the old catalogue in place.
  // References to the catalogue itself stay good, but pointers to its entries, such as those from
  // Info, do not outlive this call.
  Process() = Read(path);
  gLoaded = true;
}

int SpriteCatalog::Find(const std::string& name) const {
  // lower_bound gives the first name not less than the one sought, which may be a neighbour: with
  // "ant" and "cat", looking for "bee" lands on "cat". Hence the equality test, made only after
  // the end test.
  auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                             [](const SpriteInfo& s, const std::string& n) { return s.name < n; });
  return it != sprites_.end() && it->name == name ? int(it - sprites_.begin()) : -1;
}

int SpriteCatalog::FindCollection(const std::string& name) const {
  auto it = std::lower_bound(collections_.begin(), collections_.end(), name,
                             [](const SpriteCollection& c, const std::string& n) { return c.name < n; });
  return it != collections_.end() && it->name == name ? int(it - collections_.begin()) : -1;
}

// ---------------------------------------------------------------- references

const SpriteInfo* SpriteRef::Info() const {
  const SpriteCatalog& cat = SpriteCatalog::Get();
  // The range is checked on every use because Use may have put in a shorter catalogue since the
  // index was stored. At also measures the sprite if nobody has asked for it before.
  return index >= 0 && index < cat.Count() ? &cat.At(index) : nullptr;
}

const SpriteCollection* CollectionRef::Get() const {
  const SpriteCatalog& cat = SpriteCatalog::Get();
  return index >= 0 && index < cat.CollectionCount() ? &cat.CollectionAt(index) : nullptr;
}

void FieldCodec<SpriteRef>::Read(const json& j, SpriteRef& v, ReadContext& c) {
  // Cleared first, so null in a scene file removes a sprite the field already held.
  v = {};
  if (j.is_null()) return;
  if (!j.is_string()) c.Fail("expected a sprite name");
  const SpriteCatalog& cat = SpriteCatalog::Get();
  v.index = cat.Find(j.get<std::string>());
  if (v.index < 0) c.Fail("unknown sprite '" + j.get<std::string>() + "' (not in " + cat.Path() + ")");
}

json FieldCodec<SpriteRef>::Write(const SpriteRef& v) {
  // A stale index is written as null. Info goes through At, so saving a reference can also trigger
  // the first read of its SVG.
  const SpriteInfo* s = v.Info();
  return s ? json(s->name) : json(nullptr);
}

void FieldCodec<CollectionRef>::Read(const json& j, CollectionRef& v, ReadContext& c) {
  v = {};
  if (j.is_null()) return;
  if (!j.is_string()) c.Fail("expected a sprite collection name");
  const SpriteCatalog& cat = SpriteCatalog::Get();
  v.index = cat.FindCollection(j.get<std::string>());
  if (v.index < 0) c.Fail("unknown sprite collection '" + j.get<std::string>() + "' (not in " + cat.Path() + ")");
}

json FieldCodec<CollectionRef>::Write(const CollectionRef& v) {
  const SpriteCollection* c = v.Get();
  return c ? json(c->name) : json(nullptr);
}

// ---------------------------------------------------------------- renderers

namespace {

// Shared by both renderers. It returns false before touching the item, and never sets masked or
// bleed, which are left to the caller.
bool FillItem(const Object& o, SpriteRef sprite, Color color, bool flipX, bool flipY, DrawItem& item) {
  const SpriteInfo* s = sprite.Info();
  if (!s || color.a <= 0) return false;
  item.sprite = sprite.index;
  item.size = s->size;
  item.pivot = s->pivot;
  item.color = color;
  item.transform = o.WorldMatrix();
  // Mirroring the x (or y) axis of the placement flips the picture about its pivot.
  for (int r = 0; r < 3; ++r) {
    // Negating column 0 sends a point 2 units right of the pivot to where 2 units left would have
    // gone; the other columns stay as they are. With both flips the picture is turned by half a
    // turn.
    if (flipX) item.transform.m[r][0] = -item.transform.m[r][0];
    if (flipY) item.transform.m[r][1] = -item.transform.m[r][1];
  }
  return true;
}

}  // namespace

bool SpriteRenderer::ToDrawItem(DrawItem& item) const {
  item.masked = maskable;
  // The masked flag is already written when this fails, so the item means something only after a
  // true return.
  if (!FillItem(GetObject(), sprite, color, flipX, flipY, item)) return false;
  item.bleed = bleed;
  return true;
}

int KitSprite::SpriteCount() const {
  const SpriteCollection* c = collection.Get();
  return c ? int(c->sprites.size()) : 0;
}

SpriteRef KitSprite::Current() const {
  const SpriteCollection* c = collection.Get();
  // The id can come straight from a scene file without passing SetSprite, so it is checked here
  // too. With sprites {7, 3}, id 1 gives catalogue index 3 and id 2 gives an empty reference.
  if (!c || spriteId < 0 || spriteId >= int(c->sprites.size())) return {};
  return {c->sprites[size_t(spriteId)]};
}

void KitSprite::SetSprite(int id) {
  // Without a collection SpriteCount is 0, so every id is refused and logged with "(none)" as the
  // name.
  if (id < 0 || id >= SpriteCount()) {
    const SpriteCollection* c = collection.Get();
    Log("KitSprite on '" + GetObject().Name() + "': no sprite id " + std::to_string(id) + " in collection '" +
        (c ? c->name : std::string("(none)")) + "'");
    return;
  }
  spriteId = id;
}

bool KitSprite::ToDrawItem(DrawItem& item) const { return FillItem(GetObject(), Current(), color, false, false, item); }

// ---------------------------------------------------------------- hooks

bool SpriteBounds(const Object& o, Vec2& size, Vec2& centreOffset) {
  // A SpriteRenderer wins even when its sprite is empty; the KitSprite is then not consulted.
  // Alpha plays no part, so a fully faded sprite still has bounds.
  const SpriteInfo* s = nullptr;
  bool flipX = false, flipY = false;
  if (auto* r = o.TryGet<SpriteRenderer>()) {
    s = r->sprite.Info();
    flipX = r->flipX;
    flipY = r->flipY;
  } else if (auto* k = o.TryGet<KitSprite>()) {
    s = k->Current().Info();
  }
  if (!s) return false;
  size = s->size;
  // For a 2 x 1 sprite with pivot (0, 0.5) the centre lies (0.5 - 0) * 2 = 1 unit right of the
  // pivot and level with it; flipX moves it to 1 unit left.
  centreOffset = {(0.5f - s->pivot.x) * s->size.x * (flipX ? -1.0f : 1.0f),
                  (0.5f - s->pivot.y) * s->size.y * (flipY ? -1.0f : 1.0f)};
  return true;
}

int SortingOrderOf(const Object& o) {
  if (auto* r = o.TryGet<SpriteRenderer>()) return r->sortingOrder;
  if (auto* k = o.TryGet<KitSprite>()) return k->sortingOrder;
  return 0;
}

bool GetSpriteAlpha(const Object& o, float& alpha) {
  // Succeeds when the component exists, even if it has no picture to show. The comma expression
  // stores the alpha, then returns true.
  if (auto* r = o.TryGet<SpriteRenderer>()) return alpha = r->color.a, true;
  if (auto* k = o.TryGet<KitSprite>()) return alpha = k->color.a, true;
  return false;
}

bool SetSpriteAlpha(Object& o, float alpha) {
  // The value is stored unclamped; FillItem draws nothing at 0 or below.
  if (auto* r = o.TryGet<SpriteRenderer>()) return r->color.a = alpha, true;
  if (auto* k = o.TryGet<KitSprite>()) return k->color.a = alpha, true;
  return false;
}

}  // namespace eng

// Fades tween the alpha of the object's sprite renderer (or kit sprite).
namespace {
void SetAlphaForTween(eng::Object& o, float alpha) { eng::SetSpriteAlpha(o, alpha); }
// The initializer installs the hook during static initialization, with no call needed from
// elsewhere. The comma expression yields true just to give the constant a value.
const bool kFadesReachSprites = (eng::tween::SetAlphaHook({&eng::GetSpriteAlpha, &SetAlphaForTween}), true);
}  // namespace

// Colliders fit new boxes to the sprite, and press ties go to the sprite in front.
namespace {
bool SpriteRectForColliders(const eng::Object& o, eng::SpriteRect& out) {
  eng::Vec2 size, centre;
  if (!eng::SpriteBounds(o, size, centre)) return false;
  out.size = size;
  out.centre = centre;
  return true;
}
// Installs both hooks the same way: one supplies the flipped sprite's size and centre, the other
// its sorting order.
const bool kCollidersKnowSprites =
    (eng::SetSpriteRectHook(&SpriteRectForColliders), eng::SetSortingOrderHook(&eng::SortingOrderOf), true);
}  // namespace
