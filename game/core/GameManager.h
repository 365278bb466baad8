// The one process-wide game state that carries the player's choices from scene
// to scene. Made on first read, never saved and never reset as a whole: only the
// fridge sets objectDrag back to 0 when it starts.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

class GameManager {
 public:
  static GameManager& Instance();

  eng::Vec2 oldPos{0, 0};    // where the dragged object was pressed, for sending it back
  int32_t objectDrag = 0;    // fridge items placed in this visit of the fridge
  std::string nextItemName;  // the mixing bowl's next ingredient; empty means none
  bool isSpoonFill = false;  // the spoon has been dipped into the yoghourt
  std::string fruitName;     // the fruit chosen for cutting; empty until chosen
  int32_t Selected_Cone = 0;
  int32_t Selected_Flavour = 0;
  int32_t Selected_Cone_Back = 0;  // nothing writes it: the cone's back picture stays 0
  int32_t candy_selected = 0;
  int32_t Jar_Selected = 0;
  bool spoon_flag = false;  // the spoon is in use: its hint hand is drawn on top

  // Sets a field by its name from text, as the command line's --choose does, so a
  // scene can be started with any cone, flavour or fruit. Throws
  // std::invalid_argument naming the field for an unknown name or a value of the
  // wrong type (whole numbers, true/false, "x,y" for oldPos, any text for strings).
  void Choose(const std::string& field, const std::string& value);
  static std::string FieldNames();  // "oldPos, objectDrag, ..." in declaration order

  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

 private:
  GameManager() = default;
};
