// A world with a 720 x 1080 screen and the pointer driven in canvas units,
// through Input::Pending() as a player's finger would.
#pragma once

#include <string>
#include <vector>

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/media/media_test.h"
#include "engine/ui/ui.h"
#include "support/test_world.h"

namespace scoop_test {

// Records what UI bindings call, with what was selected at the time.
inline std::vector<std::string> uiJournal;
inline std::vector<eng::Vec2> uiPositions;

class UiProbe : public eng::Script {
  SCOOP_TYPE(UiProbe)
 public:
  void Hit(int i) {
    eng::Object* sel = eng::ui::CurrentSelected();
    uiJournal.push_back("Hit " + std::to_string(i) + " selected " + (sel ? sel->Name() : "-"));
  }
  void Named(std::string s) { uiJournal.push_back("Named " + s); }
  void Changed(eng::Vec2 v) { uiPositions.push_back(v); }
  static void Reflect(eng::Reflector<UiProbe>& r) {
    r.Op("Hit", &UiProbe::Hit).Op("Named", &UiProbe::Named).Op("Changed", &UiProbe::Changed);
  }
};
SCOOP_REGISTER(UiProbe);

class UiTest : public WorldTest {
 protected:
  UiTest() {
    eng::Input::Reset();
    eng::SetScreenSize(720, 1080);
    uiJournal.clear();
    uiPositions.clear();
    eng::SpriteCatalog::Use(scoop_test::ArtFixture());
  }
  ~UiTest() override {
    eng::SpriteCatalog::Use(eng::AssetsDir() + "/art/sprites.json");
    eng::Input::Reset();
    eng::SetScreenSize(0, 0);
  }
  void Pointer(eng::PointerEvent::Kind kind, eng::Vec2 canvas) {
    eng::Input::Pending().events.push_back({kind, eng::ui::CanvasToScreen(canvas)});
  }
  void Down(eng::Vec2 p) { Pointer(eng::PointerEvent::Down, p), Step(); }
  void MoveTo(eng::Vec2 p) { Pointer(eng::PointerEvent::Move, p), Step(); }
  void Up(eng::Vec2 p) { Pointer(eng::PointerEvent::Up, p), Step(); }
  void Tap(eng::Vec2 p) { Down(p), Up(p); }
  // Down at `from`, `steps` moves to `to` one frame each; the finger stays down.
  void Drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
  }
};

}  // namespace scoop_test
