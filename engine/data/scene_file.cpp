// Reads scene files into staged objects. Everything is checked before anything
// runs: unknown types and fields, wrong value types, duplicate ids and dangling
// references stop the load with one message naming the file, object and field.
#include "engine/data/scene_file.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/files.h"
#include "engine/data/json_file.h"

namespace eng {

// The environment wins over the folder set at compile time, so a built program can be pointed at
// other assets. With neither, the path is relative to the working directory.
std::string AssetsDir() {
  if (const char* env = std::getenv("SCOOP_ASSETS")) return env;
#ifdef SCOOP_ASSETS_DIR
  return SCOOP_ASSETS_DIR;
#else
  return "assets";
#endif
}

// A JSON failure in a scene file, named as the other scene errors are: the
// object (by the names read so far) and the field below it.
static SceneError SceneJsonError(const JsonError& e) {
  // The path alternates keys and "[index]" parts. `node` follows it through what was read before
  // the failure, and `i` counts the parts already turned into object names.
  const std::vector<std::string>& p = e.path;
  const json* node = &e.partial;
  std::string objectPath;
  size_t i = 0;
  // Each round takes two parts. For objects, [2], children, [0], position, [1] the names of the
  // two objects are joined with "/", and position[1] is left as the field.
  while (i + 1 < p.size() && (p[i] == "objects" || p[i] == "children") && node->is_object() && node->contains(p[i]) &&
         (*node)[p[i]].is_array()) {
    const json& list = (*node)[p[i]];
    // The + 1 skips the bracket, and strtoul stops at the closing one: "[12]" gives 12.
    size_t index = std::strtoul(p[i + 1].c_str() + 1, nullptr, 10);
    // The index can equal the list's size when the failing element was never placed. The walk then
    // stops and leaves the index in the field part.
    if (p[i + 1][0] != '[' || index >= list.size()) break;
    node = &list[index];
    // The name may come later in the file than the failure, so it may not have been read yet.
    std::string name = node->is_object() && node->contains("name") && (*node)["name"].is_string()
                           ? (*node)["name"].get<std::string>()
                           : "?";
    objectPath += (objectPath.empty() ? "" : "/") + name;
    i += 2;
  }
  std::vector<std::string> rest(p.begin() + long(i), p.end());
  // components/<n>/<key> reads as "<type>.<key>", as the reader names fields.
  if (rest.size() >= 3 && rest[0] == "components" && node->is_object() && node->contains("components")) {
    const json& list = (*node)["components"];
    size_t index = std::strtoul(rest[1].c_str() + 1, nullptr, 10);
    if (list.is_array() && index < list.size() && list[index].is_object() && list[index].contains("type") &&
        list[index]["type"].is_string())
      rest = {list[index]["type"].get<std::string>() + "." + JoinJsonPath({rest.begin() + 2, rest.end()})};
  }
  std::string where = e.file;
  if (!objectPath.empty()) where += ": object '" + objectPath + "'";
  if (!rest.empty()) where += (objectPath.empty() ? ": field '" : " field '") + JoinJsonPath(rest) + "'";
  return SceneError(where + ": " + e.problem);
}

// Callers see only SceneError, whether the file could not be read or could not be parsed.
static json ReadSceneJson(const std::string& path) {
  try {
    return ReadJsonFile(path);
  } catch (const JsonError& e) {
    throw SceneJsonError(e);
  }
}

// Deeper than any scene of ours; the cap keeps hostile files off the stack.
constexpr int kMaxObjectDepth = 40;

namespace {

// Works in two passes. Reading creates the staged objects and queues references and operation
// names; ResolveAll and CheckOps then settle these once every include is in, since a reference may
// name an object that comes later. `file`, `objectPath` and `field` must be kept current
// throughout, as errors take their place from them.
class SceneReader : public ReadContext {
 public:
  SceneReader(World& w, std::string root) : w_(w), rootDir_(std::move(root)) {}

  // Holds copies, because an included file's JSON is gone once ReadFile returns. `slot` is a raw
  // pointer, so what it points to must stay where it is until ResolveAll.
  struct Pending {
    json spec;
    void* slot;
    ApplyRef apply;
    std::string file, objectPath, field;
  };

  void ResolveLater(const json& spec, void* slot, ApplyRef apply) override {
    // Exactly one key is allowed, so a stray one is reported here. Lookup relies on this check
    // when it reads "object".
    if (!spec.is_object() || !spec.contains("object") || !spec["object"].is_string() || spec.size() != 1)
      Fail("expected a reference {\"object\": \"<id or name>\"}");
    pending_.push_back({spec, slot, apply, file, objectPath, field});
  }

  void CheckOpLater(const json* target, const std::string& op) override {
    // A null target stands for the object that holds the component. That holder is stored now
    // because current_ changes with each component read.
    opChecks_.push_back({target ? *target : json(), op, file, objectPath, field, current_});
  }

  void ReadFile(const std::string& path, int depth) { ReadDoc(path, ReadSceneJson(path), depth); }

  void ReadDoc(const std::string& path, const json& doc, int depth) {
    // The scene itself is depth 0, so includes may go four deep. The limit also ends a file that
    // includes itself.
    if (depth > 4) throw SceneError(path + ": includes nest too deep");
    std::string saved = file;
    file = path;
    objectPath.clear();
    field.clear();
    if (!doc.is_object()) Fail("a scene file is a JSON object");
    // Members come in key order, so "include" is handled before "objects" wherever it stands in
    // the text, and included roots precede the file's own.
    for (auto& [k, v] : doc.items()) {
      if (k == "include") {
        if (!v.is_array()) Fail("'include' is a list of file names");
        for (auto& inc : v) {
          if (!inc.is_string()) Fail("'include' is a list of file names");
          std::string name = inc.get<std::string>();
          // Includes stay inside the scenes folder.
          if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos)
            Fail("include '" + name + "' must be a path inside the scenes folder");
          // Names are relative to the top scene's folder, even inside an included file in a
          // subfolder.
          ReadFile(JoinPath(rootDir_, name), depth + 1);
          file = path;
        }
      } else if (k == "objects") {
        if (!v.is_array()) Fail("'objects' is a list");
        // Only top-level objects are listed; children are reached through their parents.
        for (auto& o : v) roots_.push_back(&ReadObject(o, nullptr, 1));
      } else if (k != "placeholder" && k != "comment") {
        Fail("unknown key '" + k + "' (expected objects, include, placeholder, comment)");
      }
    }
    file = saved;
  }

  Object& ReadObject(const json& spec, Object* parent, int depth) {
    field.clear();
    // Only a nested call can get this deep, so `parent` is not null here. An object at level 40
    // sits 81 JSON levels down (the root, then a list and an object per level), which is below
    // kMaxJsonDepth, so this message can be reached.
    if (depth > kMaxObjectDepth) {
      objectPath = parent->Path();
      field = "children";
      Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    if (!spec.is_object()) Fail("an object is a JSON object");
    if (!spec.contains("name") || !spec["name"].is_string()) {
      objectPath = (parent ? parent->Path() + "/" : std::string()) + "?";
      Fail("every object needs a \"name\"");
    }
    std::string name = spec["name"].get<std::string>();
    Object& o = w_.CreateStaged(name, parent);
    // Recorded straight after creation, so that Build can discard the object if anything below
    // fails.
    staged_.push_back(o.Ref());
    objectPath = o.Path();
    // Components and children wait until after this loop, so the object's tag, active state and
    // transform are set before any component is read.
    for (auto& [k, v] : spec.items()) {
      field = k;
      if (k == "name" || k == "components" || k == "children" || k == "comment") continue;
      if (k == "id") {
        if (!v.is_string()) Fail("expected a string");
        std::string id = v.get<std::string>();
        // ids_ spans the scene and all its includes, so an id must be unique across them. Names
        // may repeat as long as no reference uses them.
        if (ids_.count(id)) Fail("duplicate object id '" + id + "'");
        ids_[id] = o.Ref();
      } else if (k == "tag") {
        if (!v.is_string()) Fail("expected a string");
        o.SetTag(v.get<std::string>());
      } else if (k == "active") {
        if (!v.is_boolean()) Fail("expected true or false");
        o.SetActive(v.get<bool>());
      } else if (k == "position") {
        Vec3 p;
        FieldCodec<Vec3>::Read(v, p, *this);
        o.SetLocalPosition(p);
      } else if (k == "rotation") {
        Vec3 r;
        // A single number turns about z: 45 reads as {0, 0, 45}.
        if (v.is_number())
          r = {0, 0, Number(v)};
        else
          FieldCodec<Vec3>::Read(v, r, *this);
        o.SetLocalEuler(r);
      } else if (k == "scale") {
        Vec3 s;
        // One number scales all three axes, so 2 gives {2, 2, 2}; a pair leaves z at 1, so [2, 3]
        // gives {2, 3, 1}.
        if (v.is_number())
          s = {Number(v), Number(v), Number(v)};
        else if (v.is_array() && v.size() == 2)
          s = {Number(v[0]), Number(v[1]), 1};
        else
          FieldCodec<Vec3>::Read(v, s, *this);
        o.SetLocalScale(s);
      } else {
        Fail("unknown key (expected name, id, tag, active, position, rotation, scale, components, children)");
      }
    }
    names_[name].push_back(o.Ref());
    if (spec.contains("components")) {
      field = "components";
      if (!spec["components"].is_array()) Fail("expected a list of components");
      for (auto& c : spec["components"]) ReadComponent(o, c);
    }
    if (spec.contains("children")) {
      field = "children";
      if (!spec["children"].is_array()) Fail("expected a list of objects");
      for (auto& c : spec["children"]) {
        ReadObject(c, &o, depth + 1);
        // The child left its own path here. Without the reset, a sibling that fails before it has
        // a name would be reported under the wrong object.
        objectPath = o.Path();
      }
    }
    return o;
  }

  float Number(const json& v) const {
    if (!v.is_number()) Fail("expected a number");
    double d = v.get<double>();
    // Tested after narrowing: 1e39 is a finite double but an infinite float.
    if (!std::isfinite(float(d))) Fail("number out of range");
    return float(d);
  }

  void ReadComponent(Object& o, const json& spec) {
    field = "components";
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
      Fail("each component needs a \"type\"");
    std::string typeName = spec["type"].get<std::string>();
    const TypeInfo* type = Types::Find(typeName);
    if (!type) Fail("unknown component type '" + typeName + "'");
    // The component exists before its fields are read, so fields the scene leaves out keep the
    // values it was created with.
    Component& c = o.AddByType(*type);
    current_ = o.Ref();
    component = &spec;
    for (auto& [k, v] : spec.items()) {
      if (k == "type" || k == "comment") continue;
      // The same "<type>.<key>" form that SceneJsonError gives, so both kinds of error name a
      // field alike.
      field = typeName + "." + k;
      if (k == "enabled") {
        if (!v.is_boolean()) Fail("expected true or false");
        c.SetEnabled(v.get<bool>());
        continue;
      }
      const FieldInfo* f = type->FindField(k);
      if (!f) Fail("unknown field of " + typeName);
      // The type has this field but does not let scenes set it, so the message differs from that
      // for an unknown one.
      if (!f->sceneSet) Fail("run-time state of " + typeName + ", not set by scenes");
      // The field's reader gets this object as its context, through which it can call ResolveLater
      // and CheckOpLater.
      f->Read(c, v, *this);
    }
    component = nullptr;
    field.clear();
  }

  void ResolveAll() {
    for (auto& p : pending_) {
      // Puts back the place where the reference was written, so a dangling one is reported there
      // and not at the last object read.
      file = p.file;
      objectPath = p.objectPath;
      field = p.field;
      p.apply(p.slot, Lookup(p.spec), *this);
    }
  }

  // Every operation name the file gives, looked up in its target's scripts; all
  // the unknown ones are reported together.
  void CheckOps() {
    std::string problems;
    for (auto& c : opChecks_) {
      file = c.file;
      objectPath = c.objectPath;
      field = c.field;
      // Lookup is outside the try below, so a target that cannot be found stops the load at once
      // and is not collected with the unknown operations.
      Object* target = c.target.is_null() ? w_.Get(c.holder) : &Lookup(c.target);
      bool found = false;
      for (auto& comp : target->Components())
        if (comp->Type().isScript && comp->Type().FindOp(c.op)) found = true;
      if (found) continue;
      try {
        // Thrown and caught on the spot only to get the message with its place; two unknown names
        // give two lines in the final error.
        Fail("no script on '" + target->Path() + "' has an operation '" + c.op +
             "' (a name meant for an object made later is written {\"late\": \"" + c.op + "\"})");
      } catch (const SceneError& e) {
        problems += (problems.empty() ? "" : "\n") + std::string(e.what());
      }
    }
    if (!problems.empty()) throw SceneError(problems);
  }

  std::vector<Object*> roots_;
  std::vector<ObjectRef> staged_;

 private:
  Object& Lookup(const json& spec) {
    std::string key = spec["object"].get<std::string>();
    Object* target = nullptr;
    // An id wins over a name, so a key that is one object's id and another's name means the first.
    if (auto it = ids_.find(key); it != ids_.end()) {
      target = w_.Get(it->second);
    } else if (auto nt = names_.find(key); nt != names_.end()) {
      // Names that several objects share are refused, since picking the first would depend on
      // reading order.
      if (nt->second.size() > 1) Fail("reference '" + key + "' names several objects; give the one meant an id");
      target = w_.Get(nt->second.front());
    }
    if (!target) Fail("dangling reference: no object with id or name '" + key + "'");
    return *target;
  }

  struct OpCheck {
    json target;  // null: the holder
    std::string op, file, objectPath, field;
    ObjectRef holder;
  };

  World& w_;
  ObjectRef current_;
  std::vector<OpCheck> opChecks_;
  std::string rootDir_;
  std::map<std::string, ObjectRef> ids_;
  std::map<std::string, std::vector<ObjectRef>> names_;
  std::vector<Pending> pending_;
};

}  // namespace

static std::vector<Object*> Build(World& w, const std::string& path, const json* doc) {
  // The folder of the scene file is the root for all its includes.
  SceneReader reader(w, ParentDir(path));
  try {
    // The inner try turns a TypeError into a placed scene error while the reader still knows the
    // place. That new throw then reaches the outer handler, so the staged objects are discarded in
    // this case too.
    try {
      if (doc)
        reader.ReadDoc(path, *doc, 0);
      else
        reader.ReadFile(path, 0);
      reader.ResolveAll();
      reader.CheckOps();
    } catch (const Json::TypeError& e) {
      reader.Fail(e.what());  // a value of a shape no check expected still names its place
    }
  } catch (...) {
    // Drop every staged root (children go with them); a half-built scene never runs.
    std::vector<Object*> roots;
    // Goes by staged_ and not roots_, because a root enters roots_ only after it has been read
    // completely, and the one that failed would be missed.
    for (ObjectRef r : reader.staged_)
      if (Object* o = w.Get(r); o && !o->Parent()) roots.push_back(o);
    w.DiscardStaged(roots);
    throw;
  }
  return reader.roots_;
}

std::vector<Object*> BuildSceneFile(World& w, const std::string& path) { return Build(w, path, nullptr); }

// `path` is not opened: it names the text in errors and gives the folder for includes.
std::vector<Object*> BuildSceneText(World& w, const std::string& text, const std::string& path) {
  json doc;
  try {
    doc = ParseJson(text, path);
  } catch (const JsonError& e) {
    throw SceneJsonError(e);
  }
  return Build(w, path, &doc);
}

std::vector<SceneEntry> ReadBuildOrder(const std::string& path) {
  json doc = ReadSceneJson(path);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    throw SceneError(path + ": expected {\"scenes\": [...]}");
  std::vector<SceneEntry> out;
  std::string dir = ParentDir(path);
  // Keys other than the four read here are ignored, unlike in scene files.
  for (auto& s : doc["scenes"]) {
    // out.size() is the zero-based index of the entry being read, since each earlier one has been
    // added.
    std::string where = path + ": scene " + std::to_string(out.size());
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
        !s["file"].is_string())
      throw SceneError(where + ": needs \"name\" and \"file\"");
    SceneEntry e;
    e.name = s["name"].get<std::string>();
    // Scene files are found relative to the build file's folder, not the working directory.
    e.file = JoinPath(dir, s["file"].get<std::string>());
    where += " '" + e.name + "'";
    if (s.contains("aliases")) {
      const json& a = s["aliases"];
      if (!a.is_array()) throw SceneError(where + " field 'aliases': expected a list of names");
      for (auto& n : a) {
        if (!n.is_string()) throw SceneError(where + " field 'aliases': expected a list of names");
        e.aliases.push_back(n.get<std::string>());
      }
    }
    if (s.contains("placeholder")) {
      if (!s["placeholder"].is_boolean()) throw SceneError(where + " field 'placeholder': expected true or false");
      e.placeholder = s["placeholder"].get<bool>();
    }
    out.push_back(std::move(e));
  }
  return out;
}

void InstallScenes(World& w, const std::string& buildFile) {
  // The build order is read now, so a bad one throws from this call. Each scene file is read only
  // when the world runs the loader, and its errors come then.
  w.SetScenes(ReadBuildOrder(buildFile),
              [](World& world, const SceneEntry& e) { return BuildSceneFile(world, e.file); });
}

}  // namespace eng
