/*
 * Turns a World into one JSON snapshot: its objects flattened into a list in hierarchy order, plus
 * a "state" entry filled by callbacks that other code registers by name.
 */
#include "engine/data/inspector.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, std::function<Json()>>& Sections() {
  // Built on first use, so a DumpSection constructed during static initialisation in another file
  // still finds a live map.
  static std::map<std::string, std::function<Json()>> sections;
  return sections;
}
}  // namespace

// A second registration under the same name replaces the first.
DumpSection::DumpSection(const std::string& name, std::function<Json()> fn) { Sections()[name] = std::move(fn); }

Json DumpObject(const Object& o) {
  Json j;
  j["path"] = o.Path();
  j["name"] = o.Name();
  j["tag"] = o.Tag();
  j["activeSelf"] = o.ActiveSelf();
  j["activeInHierarchy"] = o.ActiveInHierarchy();
  j["persistent"] = o.Persistent();
  j["position"] = FieldCodec<Vec3>::Write(o.Position());
  j["localPosition"] = FieldCodec<Vec3>::Write(o.LocalPosition());
  // Local Euler angles, whereas "position" above has a separate local counterpart.
  j["rotation"] = FieldCodec<Vec3>::Write(o.LocalEuler());
  j["scale"] = FieldCodec<Vec3>::Write(o.LocalScale());
  Json comps = Json::array();
  for (auto& c : o.Components()) {
    // A removed component can stay in the list until the frame's cleanup.
    if (c->Removed()) continue;
    Json cj;
    cj["type"] = c->TypeName();
    cj["enabled"] = c->Enabled();
    // A field named "type" or "enabled" would overwrite the entry set above.
    for (auto& f : c->Type().fields) cj[f.name] = f.Write(*c);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  return j;
}

Json DumpWorld(const World& w) {
  Json objects = Json::array();
  // Inactive objects are included by ForEach's default; returning true keeps the walk going.
  w.ForEach([&](Object& o) {
    objects.push_back(DumpObject(o));
    return true;
  });
  Json state = Json::object();
  for (auto& [name, fn] : Sections()) state[name] = fn();
  return {{"scene", w.CurrentSceneName()},
          {"index", w.CurrentLevelIndex()},
          {"t", w.TryCurrent() ? GameTime() : 0.0},
          {"state", std::move(state)},
          {"objects", std::move(objects)}};
}

}  // namespace eng
