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
// Errors name the file, the object path and the field:
//   assets/scenes/fridge.json: object 'fridge/Door' field 'max_y': expected a number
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
