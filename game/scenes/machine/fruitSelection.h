// The fruit board. One instance sits on the board and takes the conveyor fruit
// dropped onto it; another sits on the knife and takes the cut markers its blade
// meets. Each meeting starts a cut sequence of its own, so a stroke across
// several markers cuts them all, one after the other.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

class fruitSelection : public eng::Script {
  SCOOP_TYPE(fruitSelection)
 public:
  std::vector<eng::ObjectRef> Fruits;         // the large fruits, one per kind, named as the flavours
  std::vector<eng::ObjectRef> conveyerFruit;  // the small ones on the belt; each name holds its large fruit's

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;

  static void Reflect(eng::Reflector<fruitSelection>& r) {
    r.Field("Fruits", &fruitSelection::Fruits)
        .Field("conveyerFruit", &fruitSelection::conveyerFruit)
        .State("partCount", &fruitSelection::partCount)
        .Op("SetFruitForCutting", &fruitSelection::SetFruitForCutting);
  }

 private:
  eng::Seq Cut(eng::ObjectRef entered);
  eng::Seq SetFruitForCutting(std::string fruitName);
  void FruitLanded(eng::Object& fruit);
  // The knife leaves, and the panel's next arrow slides in to x.
  void Finish(float nextX);

  int partCount = 0;  // cuts made through this instance
};
