// The parental gate: its state, its touches and back key, and what it draws.
//
// [SECTION] State and switch
// [SECTION] Layout
// [SECTION] Asking and deciding
// [SECTION] Frame pass
// [SECTION] Drawing
//
// Design notes
// - The digits come from the gate's own source, apart from the game's random
//   numbers, so that asking for a link never shifts what the game does next. It
//   is seeded from the clock, so no two runs ask the same and a child cannot
//   learn the taps by watching; a run given --seed seeds it from that instead, so
//   a replay gives the same trace every time. The shuffle is our own, so the
//   native and the web build draw the same digits from the same seed.
// - The three digits differ from each other: a child tapping around passes one
//   time in 504, and the keys already tapped stay pressed, so a grown-up sees
//   how far they are.
// - It acts on the press, as the ad card does, so nothing of the tap reaches the
//   game beneath.
#include "engine/services/parental_gate.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/press_order.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/media/render.h"
#include "engine/media/sprite.h"
#include "engine/services/app_services.h"
#include "engine/ui/canvas.h"

namespace eng::gate {

// [SECTION] State and switch

namespace {

struct GateState : Service {
  std::optional<bool> enabled;  // this World's override
  bool open = false;
  std::string url;                         // what the gate guards: a link, or what an action says of itself
  std::function<void(bool pass)> decided;  // told once, when the gate is passed or closed
  std::array<int, 3> asked{};
  int entered = 0;  // right keys tapped so far
  // The input that closed the gate is kept from the game until it is let go.
  bool holdPointer = false, holdBack = false;
  uint64_t random = Seed();

  static uint64_t& Seed() {
    static uint64_t seed = WallClockNs();
    return seed;
  }
  uint64_t Next() {  // splitmix64
    uint64_t z = (random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

GateState* TryState() {
  World* w = World::TryCurrent();
  return w ? w->TryGetService<GateState>() : nullptr;
}

}  // namespace

bool Enabled() {
  if (GateState* st = TryState(); st && st->enabled) return *st->enabled;
  const char* off = std::getenv("SCOOP_NO_GATE");
  if (off && std::string(off) == "1") return false;
  try {
    return Settings().value("parentalGate", false);
  } catch (const std::exception& e) {
    // A settings file that cannot say "no gate" keeps the gate.
    Log(std::string("parental gate setting unreadable, the gate stays on: ") + e.what());
    return true;
  }
}

void SetEnabled(bool on) { World::Current().Get<GateState>().enabled = on; }

bool Showing() {
  GateState* st = TryState();
  return st && (st->open || st->holdPointer || st->holdBack);
}

std::array<int, 3> Asked() {
  GateState* st = TryState();
  return st && st->open ? st->asked : std::array<int, 3>{};
}

std::string PendingLink() {
  GateState* st = TryState();
  return st && st->open ? st->url : std::string();
}

// [SECTION] Layout
// Canvas units: the panel sits in the middle of the 6.67 x 10 view; the keys are
// a phone keypad (1 2 3 on top) large enough for a grown-up's thumb.

namespace {

constexpr Vec2 kPanelSize{5.8f, 7.0f};
constexpr float kCloseSize = 0.9f, kCloseTouch = 1.2f;
constexpr float kKeySize = 1.15f, kKeyPitch = 1.35f, kKeypadTop = 0.45f;
constexpr float kHeadingY = 2.75f, kHeadingHeight = 0.4f;
constexpr float kWordsY = 1.75f, kWordsHeight = 0.6f, kLineWidth = 5.2f;
constexpr float kGlyphHeight = 0.6f;  // the font's own height

struct Box {
  Vec2 centre, size;
  bool Contains(Vec2 p) const {
    return p.x >= centre.x - size.x / 2 && p.x <= centre.x + size.x / 2 && p.y >= centre.y - size.y / 2 &&
           p.y <= centre.y + size.y / 2;
  }
};

Box PanelBox() { return {{0, 0}, kPanelSize}; }

}  // namespace

Vec2 KeyCentre(int digit) {
  int i = std::clamp(digit, 1, 9) - 1;
  return {float(i % 3 - 1) * kKeyPitch, kKeypadTop - float(i / 3) * kKeyPitch};
}

Vec2 CloseCentre() { return {kPanelSize.x / 2 - 0.55f, kPanelSize.y / 2 - 0.5f}; }

// [SECTION] Asking and deciding

namespace {

void Decide(GateState& st, bool pass) {
  std::function<void(bool)> decided = std::move(st.decided);
  st.open = false;
  st.url.clear();
  st.decided = nullptr;
  st.entered = 0;
  if (decided) decided(pass);
}

void Tap(GateState& st, Vec2 p) {
  if (Box{CloseCentre(), {kCloseTouch, kCloseTouch}}.Contains(p) || !PanelBox().Contains(p)) return Decide(st, false);
  for (int d = 1; d <= 9; ++d) {
    if (!Box{KeyCentre(d), {kKeySize, kKeySize}}.Contains(p)) continue;
    if (d != st.asked[size_t(st.entered)]) return Decide(st, false);
    if (++st.entered == 3) Decide(st, true);
    return;
  }
  // Between the keys, on the panel itself: nothing.
}

}  // namespace

void SeedDigits(uint64_t seed) { GateState::Seed() = seed; }

void Ask(const std::string& url, std::function<void()> onOpened) {
  AskFor(url, [url, onOpened = std::move(onOpened)](bool pass) { FinishLinkRequest(url, pass, onOpened); });
}

void AskFor(const std::string& what, std::function<void(bool pass)> decided) {
  GateState& st = World::Current().Get<GateState>();
  if (st.open && st.decided) st.decided(false);  // the earlier request is replaced, not granted
  std::array<int, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (size_t i = digits.size() - 1; i > 0; --i) std::swap(digits[i], digits[size_t(st.Next() % (i + 1))]);
  st.asked = {digits[0], digits[1], digits[2]};
  st.entered = 0;
  st.url = what;
  st.decided = std::move(decided);
  st.open = true;
}

void Close() {
  if (GateState* st = TryState(); st && st->open) Decide(*st, false);
}

// [SECTION] Frame pass

// First of the press takers (engine/core/press_order.h). While the gate shows,
// every finger's press and the back key are its own; a press or back key that
// closed it stays its own until let go.
static const SystemRegistrar kGateInput(Phase::Press, OrderOf(PressOrder::ParentalGate), [](World& w) {
  GateState* st = w.TryGetService<GateState>();
  if (!st) return;
  // Held until let go; a new press in a later frame means it was.
  if (st->holdPointer && ((!Input::MouseHeld() && !Input::MouseUp()) || Input::MouseDown())) st->holdPointer = false;
  if (st->holdBack && ((!Input::BackHeld() && !Input::BackUp()) || Input::BackDown())) st->holdBack = false;
  if (st->open) {
    Input::ClaimAllPresses();
    if (Input::MouseDown()) {
      st->holdPointer = true;
      Tap(*st, ui::ScreenToCanvas(Input::MousePosition()));
    }
  }
  if (st->open && Input::BackDown()) {
    Decide(*st, false);
    st->holdBack = true;
  }
  if (st->holdPointer) Input::ClaimPress();
  if (st->open || st->holdBack) Input::ClaimBack();
});

// [SECTION] Drawing

namespace {

constexpr const char* kWords[] = {"", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};

int SpriteOf(const std::string& name) { return SpriteCatalog::Get().Find(name); }

DrawItem Item(int sprite, Vec2 centre, Vec2 size, Color tint, Color plain) {
  DrawItem d;
  d.sprite = sprite;
  d.color = sprite >= 0 ? tint : plain;
  d.size = size;
  d.transform.t = {centre.x, centre.y, 0};
  d.ui = true;
  return d;
}

int GlyphOf(char c) { return SpriteOf(std::string("font_") + char(std::tolower(static_cast<unsigned char>(c)))); }

float GlyphWidth(int sprite) { return sprite >= 0 ? SpriteCatalog::Get().At(sprite).size.x : 0.45f; }

// One line of capitals and digits, centred at y, shrunk to fit kLineWidth.
void Line(std::vector<DrawItem>& out, const std::string& text, float y, float height) {
  constexpr float kGap = 0.05f, kSpace = 0.3f;  // at the font's own height
  float natural = 0;
  for (char c : text) natural += c == ' ' ? kSpace : GlyphWidth(GlyphOf(c)) + kGap;
  float k = std::min(height / kGlyphHeight, kLineWidth / std::max(natural, 0.01f));
  float x = -natural * k / 2;
  const Color ink{0.29f, 0.17f, 0.16f, 1};
  for (char c : text) {
    if (c == ' ') {
      x += kSpace * k;
      continue;
    }
    int g = GlyphOf(c);
    float wide = GlyphWidth(g) * k;
    out.push_back(Item(g, {x + wide / 2, y}, {wide, kGlyphHeight * k}, {}, ink));
    x += wide + kGap * k;
  }
}

}  // namespace

void CollectDrawItems(std::vector<DrawItem>& out) {
  GateState* st = TryState();
  if (!st || !st->open) return;
  const float viewWidth = 2 * ui::kCanvasHalfHeight * kGameAspect;
  out.push_back(Item(-1, {0, 0}, {viewWidth, 2 * ui::kCanvasHalfHeight}, {}, {0.16f, 0.09f, 0.08f, 0.6f}));
  out.push_back(Item(SpriteOf("common_panel"), {0, 0}, kPanelSize, {1, 0.957f, 0.878f, 1}, {1, 0.957f, 0.878f, 1}));
  Line(out, "TAP IN ORDER", kHeadingY, kHeadingHeight);
  Line(out, std::string(kWords[st->asked[0]]) + " " + kWords[st->asked[1]] + " " + kWords[st->asked[2]], kWordsY,
       kWordsHeight);
  for (int d = 1; d <= 9; ++d) {
    bool tapped = std::find(st->asked.begin(), st->asked.begin() + st->entered, d) != st->asked.begin() + st->entered;
    out.push_back(Item(SpriteOf(tapped ? "font_key_down" : "font_key"), KeyCentre(d), {kKeySize, kKeySize}, {},
                       tapped ? Color{0.5f, 0.85f, 0.75f, 1} : Color{0.74f, 0.9f, 1, 1}));
    int g = SpriteOf("font_" + std::to_string(d));
    out.push_back(Item(g, KeyCentre(d), {GlyphWidth(g), kGlyphHeight}, {}, {0.29f, 0.17f, 0.16f, 1}));
  }
  out.push_back(Item(SpriteOf("common_close"), CloseCentre(), {kCloseSize, kCloseSize}, {}, {0.9f, 0.24f, 0.43f, 1}));
}

}  // namespace eng::gate

// Above the ad cards (layer 200): a link followed from a card is asked about on top of it.
namespace {
const eng::RenderContributor kGateLayer(300, [](eng::World&, std::vector<eng::DrawItem>& out) {
  eng::gate::CollectDrawItems(out);
});
}  // namespace
