// Scene tweens: a SceneTween turns its fields into one request when played, and
// keeps the handle so that a pause stops the clock and a play resumes it.
#include "engine/tween/scene_tween.h"

#include "engine/tween/tween_runner.h"

namespace eng {

namespace {

struct FormNameRow {
  tween::Form form;
  const char* name;
};
constexpr FormNameRow kFormNames[] = {
    {tween::Form::Move, "move"},
    {tween::Form::Scale, "scale"},
    {tween::Form::Rotate, "rotate"},
    {tween::Form::Spin, "spin"},
    {tween::Form::Fade, "fade"},
    {tween::Form::ShakePosition, "shakePosition"},
    {tween::Form::ShakeScale, "shakeScale"},
    {tween::Form::ShakeRotation, "shakeRotation"},
    {tween::Form::PunchPosition, "punchPosition"},
    {tween::Form::PunchScale, "punchScale"},
    {tween::Form::PunchRotation, "punchRotation"},
};

// The index is the mask of coordinates, x = 1, y = 2, z = 4: "xz" stands at 1 + 4 = 5. The order
// must therefore not change.
constexpr const char* kAxesNames[] = {"", "x", "y", "xy", "z", "xz", "yz", "xyz"};

}  // namespace

void FieldCodec<tween::Form>::Read(const json& j, tween::Form& v, ReadContext& c) {
  if (j.is_string())
    for (auto& row : kFormNames)
      if (j.get<std::string>() == row.name) {
        v = row.form;
        return;
      }
  // Reached both by a value that is not a string and by a name without a row; `v` is then
  // unchanged.
  c.Fail(
      "expected a tween form: \"move\", \"scale\", \"rotate\", \"spin\", \"fade\", \"shakePosition\", "
      "\"shakeScale\", \"shakeRotation\", \"punchPosition\", \"punchScale\" or \"punchRotation\"");
}

json FieldCodec<tween::Form>::Write(const tween::Form& v) {
  for (auto& row : kFormNames)
    if (row.form == v) return row.name;
  // A form without a row is written as null, which Read refuses.
  return nullptr;
}

void FieldCodec<tween::Axes>::Read(const json& j, tween::Axes& v, ReadContext& c) {
  // Starts at 1, so the empty name, which would change no coordinate, is refused.
  if (j.is_string())
    for (int i = 1; i < 8; ++i)
      if (j.get<std::string>() == kAxesNames[i]) {
        v = tween::Axes(i);
        return;
      }
  c.Fail("expected the coordinates to change: \"x\", \"y\", \"xy\", \"z\", \"xz\", \"yz\" or \"xyz\"");
}

// The mask keeps the index within the eight names.
json FieldCodec<tween::Axes>::Write(const tween::Axes& v) { return kAxesNames[int(v) & 7]; }

namespace tween {

// The strings are the keys of the scene data, so changing one breaks scenes that use it; form and
// axes pass through the codecs above.
void SceneTween::Reflect(Reflector<SceneTween>& r) {
  r.Field("id", &SceneTween::id)
      .Field("form", &SceneTween::form)
      .Field("to", &SceneTween::to)
      .Field("axes", &SceneTween::axes)
      .Field("alpha", &SceneTween::alpha)
      .Field("children", &SceneTween::children)
      .Field("local", &SceneTween::local)
      .Field("time", &SceneTween::time)
      .Field("speed", &SceneTween::speed)
      .Field("delay", &SceneTween::delay)
      .Field("ease", &SceneTween::ease)
      .Field("loop", &SceneTween::loop)
      .Field("vibrato", &SceneTween::vibrato)
      .Field("randomness", &SceneTween::randomness)
      .Field("snapping", &SceneTween::snapping)
      .Field("onComplete", &SceneTween::onComplete)
      .Field("playOnStart", &SceneTween::playOnStart);
}

void SceneTween::Start() {
  if (playOnStart) Play();
}
SCOOP_REGISTER(SceneTween);

// Looks up the tween it started last: if that one has not ended it is unpaused and keeps its
// clock, otherwise a new request is built from the fields as they are now.
void SceneTween::Play() {
  TweenRunner& runner = TweenRunner::Of(World::Current());
  // An ended record can still be found until the runner sweeps it, hence the test of Over() as
  // well.
  if (TweenEntry e = runner.Find(running_.id); e && !e.r->Over()) {
    TweenRunner::SetPaused(*e.r, false);
    return;
  }
  Object& o = GetObject();
  // Fades go through Fade(), which also starts the follower tweens on the children.
  Tween t = form == Form::Fade ? Fade(o, alpha, children) : Tween(&runner, runner.Start(o, form, to, uint8_t(axes)));
  // A speed above 0 replaces the time once the tween begins: a move of 6 units at speed 3 takes 2
  // s.
  t.Time(time).Speed(speed).Delay(delay).Ease(ease).Loop(loop);
  t.Vibrato(vibrato).Randomness(randomness).Snapping(snapping);
  // The space is set either way, because the runner starts spins, shakes and punches as local.
  if (local)
    t.Local();
  else
    t.World();
  running_.id = t.Id();
  // Without an owner or operation the runner queues no completion. The entry points into the
  // runner's arrays, which another Start may move, so it is used at once and not kept.
  if (!onComplete.op.empty()) runner.Find(running_.id).x->sceneOwner = Ref<Component>(this);
}

void SceneTween::Pause() {
  TweenEntry e = TweenRunner::Of(World::Current()).Find(running_.id);
  if (!e || e.r->Over()) return;
  // Children of a fade hold still too, since they copy the progress of this tween.
  TweenRunner::SetPaused(*e.r, true);
}

// True during the delay as well: a waiting tween has not ended.
bool SceneTween::Playing() const {
  TweenEntry e = TweenRunner::Of(World::Current()).Find(running_.id);
  return e && !e.r->Over() && !e.r->paused;
}

// Runs after the sweep, so the binding may call Play again and gets a new tween.
void SceneTween::Completed() {
  // A completion sent earlier in the same frame may have removed this component.
  if (Removed()) return;
  Invoke(onComplete, GetObject(), "SceneTween.onComplete");
}

}  // namespace tween

// Scene tweens are found where they stand, inactive objects included: a tween
// paused on a panel that was hidden since still answers to its identifier.
namespace {
// Calls `fn` for each component with this identifier, so several objects, or several tweens on one
// object, can share it. An unknown identifier does nothing.
template <class Fn>
void ForEachSceneTween(std::string_view id, Fn&& fn) {
  World::Current().ForEach(
      [&](Object& o) {
        for (auto& c : o.Components())
          if (!c->Removed())
            if (auto* st = dynamic_cast<tween::SceneTween*>(c.get()); st && st->id == id) fn(*st);
        return true;
      },
      true);
}
}  // namespace

void tween::PlayScene(std::string_view id) {
  ForEachSceneTween(id, [](SceneTween& st) { st.Play(); });
}

void tween::PauseScene(std::string_view id) {
  ForEachSceneTween(id, [](SceneTween& st) { st.Pause(); });
}

}  // namespace eng
