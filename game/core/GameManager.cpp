#include "game/core/GameManager.h"

#include "engine/data/inspector.h"

// Every dump shows the choices carried from scene to scene.
static const eng::DumpSection kDumpSection("GameManager", [] {
  const GameManager& g = GameManager::Instance();
  return nlohmann::json{{"oldPos", {g.oldPos.x, g.oldPos.y}},
                        {"objectDrag", g.objectDrag},
                        {"nextItemName", g.nextItemName},
                        {"isSpoonFill", g.isSpoonFill},
                        {"fruitName", g.fruitName},
                        {"Selected_Cone", g.Selected_Cone},
                        {"Selected_Flavour", g.Selected_Flavour},
                        {"Selected_Cone_Back", g.Selected_Cone_Back},
                        {"candy_selected", g.candy_selected},
                        {"Jar_Selected", g.Jar_Selected},
                        {"spoon_flag", g.spoon_flag}};
});

GameManager& GameManager::Instance() {
  static GameManager* instance = new GameManager();  // lives until the process ends
  return *instance;
}
