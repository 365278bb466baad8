#include "game/core/GameManager.h"

GameManager& GameManager::Instance() {
  static GameManager* instance = new GameManager();  // lives until the process ends
  return *instance;
}
