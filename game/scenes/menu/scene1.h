// The main menu's scene script: the portrait camera, the menu tune on the first
// visit of a run only, and the two link buttons that wait half a second so the
// press can be seen before the game is left.
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class scene1 : public eng::Script {
  SCOOP_TYPE(scene1)
 public:
  // True until the menu first starts in this run.
  static inline bool bg_Flag = true;

  void Start() override;
  void OnClickPrivacyPolicy();
  void PrivacyPolicy();
  void OnClickMoreGames();
  void MoreGames();

  static void Reflect(eng::Reflector<scene1>& r) {
    r.Op("OnClickPrivacyPolicy", &scene1::OnClickPrivacyPolicy)
        .Op("PrivacyPolicy", &scene1::PrivacyPolicy)
        .Op("OnClickMoreGames", &scene1::OnClickMoreGames)
        .Op("MoreGames", &scene1::MoreGames);
  }
};
