// The decoration scene's script: the cone the child filled comes in with its
// ice cream, the child tips a jar of toppings over it, gives it a unicorn horn
// or a tail, and ears. When all three kinds are done the next arrow shows; its
// press clears the decoration controls and the scene turns to eating.
//
// The done flags are class-wide: they outlive the scene and are cleared
// whenever a decoration scene starts and each time the arrow is shown.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/physics/collider.h"

class scene5 : public eng::Script {
  SCOOP_TYPE(scene5)
 public:
  std::vector<eng::SpriteRef> cone, cone_back, iceCream;
  std::vector<eng::SpriteRef> Unicorn_Sprites, Tail_Sprites, Ear_Sprites;
  eng::Ref<eng::SpriteRenderer> Unicorn, Tail, Ear;
  eng::ObjectRef cone_ob, cone_ob2, cone_ob3;
  std::vector<eng::ObjectRef> candies, fruit_candies, icecram_candies, sprinkles_candies, syrup_candies;
  eng::ObjectRef Push_Jar, Ins_Pos, pp, Jar_Nosal, cover_image;
  std::vector<eng::ObjectRef> scrollers;
  int32_t Active_Index = 0;
  eng::Ref<eng::BoxCollider2D> Candy_Collider;
  eng::ObjectRef coverimage2, Next, Black, barr, buttonss, eat_click, eat_particles;

  // Toppings pushed (a); a unicorn part or a tail chosen (b); ears chosen (c).
  static bool a, b, c;

  void Start() override;
  void Update() override;

  void Scroller_Selection(int i);
  void Jar_Selection(int i);
  void Push_Button();
  void Sprinkle_Selected(int i);
  void Unicorn_Selection(int i);
  void Tail_Selection(int i);
  void Ear_Selection(int i);
  void Next_Button();
  void home();
  void replay();
  void rateus();
  eng::Seq w_back();
  eng::Seq Move_Jar(eng::Object* ob);

  static void Reflect(eng::Reflector<scene5>& r) {
    r.Field("cone", &scene5::cone)
        .Field("cone_back", &scene5::cone_back)
        .Field("iceCream", &scene5::iceCream)
        .Field("Unicorn_Sprites", &scene5::Unicorn_Sprites)
        .Field("Tail_Sprites", &scene5::Tail_Sprites)
        .Field("Ear_Sprites", &scene5::Ear_Sprites)
        .Field("Unicorn", &scene5::Unicorn)
        .Field("Tail", &scene5::Tail)
        .Field("Ear", &scene5::Ear)
        .Field("cone_ob", &scene5::cone_ob)
        .Field("cone_ob2", &scene5::cone_ob2)
        .Field("cone_ob3", &scene5::cone_ob3)
        .Field("candies", &scene5::candies)
        .Field("fruit_candies", &scene5::fruit_candies)
        .Field("icecram_candies", &scene5::icecram_candies)
        .Field("sprinkles_candies", &scene5::sprinkles_candies)
        .Field("syrup_candies", &scene5::syrup_candies)
        .Field("Push_Jar", &scene5::Push_Jar)
        .Field("Ins_Pos", &scene5::Ins_Pos)
        .Field("pp", &scene5::pp)
        .Field("Jar_Nosal", &scene5::Jar_Nosal)
        .Field("cover_image", &scene5::cover_image)
        .Field("scrollers", &scene5::scrollers)
        .Field("Active_Index", &scene5::Active_Index)
        .Field("Candy_Collider", &scene5::Candy_Collider)
        .Field("coverimage2", &scene5::coverimage2)
        .Field("Next", &scene5::Next)
        .Field("Black", &scene5::Black)
        .Field("barr", &scene5::barr)
        .Field("buttonss", &scene5::buttonss)
        .Field("eat_click", &scene5::eat_click)
        .Field("eat_particles", &scene5::eat_particles)
        .Op("Scroller_Selection", &scene5::Scroller_Selection)
        .Op("Jar_Selection", &scene5::Jar_Selection)
        .Op("Push_Button", &scene5::Push_Button)
        .Op("Sprinkle_Selected", &scene5::Sprinkle_Selected)
        .Op("Unicorn_Selection", &scene5::Unicorn_Selection)
        .Op("Tail_Selection", &scene5::Tail_Selection)
        .Op("Ear_Selection", &scene5::Ear_Selection)
        .Op("Next_Button", &scene5::Next_Button)
        .Op("home", &scene5::home)
        .Op("replay", &scene5::replay)
        .Op("rateus", &scene5::rateus)
        .Op("w_back", &scene5::w_back)
        .Op("Move_Jar", &scene5::Move_Jar)
        .Op("abc", &scene5::abc)
        .Op("abcd", &scene5::abcd);
  }

 private:
  eng::Seq Opening();
  eng::Seq abc();
  eng::Seq abcd();
  void ApplyConeLayout(int selectedCone);
  const std::vector<eng::ObjectRef>* JarTemplates(int jar) const;
  // The shared steps of a unicorn, tail or ear choice: sounds, the cover, the shake.
  void Decorated(eng::ObjectRef shaken);
  // Where a topping flies: a point of the scene's first random-position provider.
  eng::Vec3 ToppingTarget() const;
};
