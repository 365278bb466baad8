// Scene files and the build order: JSON in, staged objects out, with precise errors.
// Depends on core only.
//
// A scene file:
//   {
//     "placeholder": true,                  optional: marks a stand-in scene
//     "include": ["common/sounds.json"],    optional: files whose objects join this scene
//     "objects": [ {
//       "name": "next",                     required, exact and case-sensitive
//       "id": "nextButton",                 optional; unique in the scene with its includes
//       "tag": "shadow", "active": false,   optional (tag "Untagged", active true)
//       "position": [x, y, z],              local; optional ([0, 0, 0])
//       "rotation": [x, y, z] or z,         local Euler degrees; optional
//       "scale": [x, y, z] or s,            local; optional (1)
//       "components": [ {"type": "NextSceneScript", "enabled": true, "sceneName": "blender"} ],
//       "children": [ ...objects... ]
//     } ]
//   }
// A reference to an object is {"object": "<id or unique name>"}.
//
// Operation names (a PushButton's "ActionDown" / "ActionUp" to its "targetObject",
// the "op" of a binding: UI buttons, animation events, tween callbacks) are looked
// up when the file is read: a script on the target (the binding's "target", else
// the object holding it) must have that operation in its reflection table, or the
// load fails naming the file, the object path and the field. A name meant for an
// object that does not exist at load (a copy, another scene's persistent object, a
// target set at run time) is written {"late": "Name"} and is not checked:
//   "ActionUp": {"late": "OnDropped"}
//   "onClick": [{"op": {"late": "ShowNext"}, "target": {"object": "holder"}}]
// `./dev check` reads every scene of the build order this way and lists every problem.
// Errors name the file, the object path and the field:
//   assets/scenes/fridge.json: object 'fridge/Door' field 'max_y': expected a number
//   assets/scenes/scene1.json: object 'play pulse/play' field 'PushButton.ActionUp':
//     no script on 'menu' has an operation 'playgmae'
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace eng {

// Builds the objects of one scene file as staged objects (no hooks yet).
// Throws SceneError; on error nothing is left behind.
std::vector<Object*> BuildSceneFile(World& w, const std::string& path);

// The same from text; `path` names it in errors and anchors its includes.
std::vector<Object*> BuildSceneText(World& w, const std::string& text, const std::string& path);

// Reads assets/scenes/build.json: {"scenes": [{"name", "file", "aliases", "placeholder"}]}.
// File paths are made relative to the build file's folder.
std::vector<SceneEntry> ReadBuildOrder(const std::string& path);

// Installs the build order and the scene-file builder on the world.
void InstallScenes(World& w, const std::string& buildFile);

// The folder of the game's assets (SCOOP_ASSETS env var, else the source tree's).
std::string AssetsDir();

}  // namespace eng
