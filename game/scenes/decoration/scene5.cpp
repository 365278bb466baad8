/*
 * Runs the decoration screen, from showing the cone and flavour picked earlier to the final eating
 * step. Button handlers scatter toppings and swap decoration sprites, and each kind of decoration
 * raises one of the static flags a, b and c. Update waits for all three and then shows Next, whose
 * handler clears the tools away in a timed sequence. Choices travel through GameManager, while
 * Active_Index remembers which scroller is open.
 */
#include "game/scenes/decoration/scene5.h"

#include <string>

#include "engine/core/random.h"
#include "engine/input/camera.h"
#include "engine/media/audio.h"
#include "engine/services/app_services.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/GameManager.h"
#include "game/core/Sound_Manager.h"
#include "game/fx/Get_Random_Position.h"

SCOOP_REGISTER(scene5);

// Static, so the values outlive one scene object; Opening has to clear them on each visit.
bool scene5::a = false;
bool scene5::b = false;
bool scene5::c = false;

namespace {

// Each push of the jar scatters this many toppings.
constexpr int kToppingsPerPush = 10;

// An entry of a scene-set list; an index the list lacks ends the handler with a log line.
template <class T>
const T& Entry(const std::vector<T>& list, int i, const char* what) {
  // The negative test comes before the cast, which would turn -1 into a huge number. With three
  // entries, 0 to 2 pass while -1 and 3 throw.
  if (i < 0 || size_t(i) >= list.size())
    throw eng::MissingObject(std::string("scene5.") + what + " has no entry " + std::to_string(i) + " (it has " +
                             std::to_string(list.size()) + ")");
  return list[size_t(i)];
}

eng::Object& Of(eng::ObjectRef r, const char* field) { return eng::Deref(r, field); }

}  // namespace

void scene5::Start() { StartSequence(Opening(), "Start"); }

eng::Seq scene5::Opening() {
  // Flags left from an earlier visit would otherwise let Update show Next before anything has been
  // decorated.
  a = b = c = false;
  eng::Camera::Main().aspect = eng::kGameAspect;
  const GameManager& gm = GameManager::Instance();
  eng::Find("cone").Get<eng::SpriteRenderer>().sprite = Entry(cone, gm.Selected_Cone, "cone");
  // The back follows the chosen cone, as the machine's front and back share one index:
  // Selected_Cone_Back is never written, so it would always show the first cone's back.
  eng::Find("cone_back").Get<eng::SpriteRenderer>().sprite = Entry(cone_back, gm.Selected_Cone, "cone_back");
  eng::Find("fruit-ice-cream").Get<eng::SpriteRenderer>().sprite = Entry(iceCream, gm.Selected_Flavour, "iceCream");
  ApplyConeLayout(gm.Selected_Cone);
  co_await eng::Wait(1.6f);
  // The sound waits 1.6 seconds, while the sprites and the layout are set before the pause.
  Sound_Manager::Hit();
}

// Some cones sit their ice cream higher or stand apart; the others keep the scene's layout.
void scene5::ApplyConeLayout(int selectedCone) {
  eng::Object& cream = eng::Find("fruit-ice-cream");
  eng::Object& front = eng::Find("cone");
  // Cases 1 and 2 raise the ice cream, and 2 also widens the cone to 1.07; 3, 5 and 6 move the
  // cone itself. Indexes such as 0 and 4 change nothing.
  switch (selectedCone) {
    case 1: cream.SetLocalPosition({-0.04f, 0.28f, 0}); break;
    case 2:
      cream.SetLocalPosition({-0.06f, 0.56f, 0});
      front.SetLocalScale({1.07f, 1, front.LocalScale().z});
      break;
    case 3: front.SetLocalPosition({0.15f, -1.11f, 0}); break;
    case 5: front.SetLocalPosition({0.09f, -1.16f, 0}); break;
    case 6: front.SetLocalPosition({-0.42f, -1.76f, 0}); break;
    default: break;
  }
}

void scene5::Update() {
  // The three can come in whatever order: a from pushing the jar, b from a unicorn or a tail, c
  // from an ear.
  if (!(a && b && c)) return;
  // Clearing the flags makes this a single event; left set, they would replay the completion sound
  // every frame.
  a = b = c = false;
  Of(Next, "scene5.Next").SetActive(true);
  Sound_Manager::Scene_Complete();
}

void scene5::Scroller_Selection(int i) {
  Sound_Manager::Click();
  Of(Jar_Nosal, "scene5.Jar_Nosal").SetActive(false);
  Of(cover_image, "scene5.cover_image").SetActive(false);
  // The old scroller is hidden before the new one is shown, so choosing the open one again still
  // leaves it visible. Active_Index must keep the old value until then.
  Of(Entry(scrollers, Active_Index, "scrollers"), "scene5.scrollers").SetActive(false);
  Of(Entry(scrollers, i, "scrollers"), "scene5.scrollers").SetActive(true);
  Active_Index = i;
}

void scene5::Jar_Selection(int i) {
  Sound_Manager::Click();
  Sound_Manager::Flower_Particle();
  Of(Jar_Nosal, "scene5.Jar_Nosal").SetActive(true);
  Of(cover_image, "scene5.cover_image").SetActive(true);
  GameManager::Instance().Jar_Selected = i;
  // The jar over the cone takes the picture of the jar button just pressed.
  eng::Object* pressed = eng::ui::CurrentSelected();
  // The picture comes from the interface's current selection, not from i, so this handler depends
  // on a button being selected when it runs.
  if (!pressed) throw eng::MissingObject("no jar button is selected");
  auto& jar = Of(Push_Jar, "scene5.Push_Jar").Get<eng::SpriteRenderer>();
  jar.sprite = pressed->Get<eng::UIImage>().sprite;
  jar.SetEnabled(true);
}

// Hands out a pointer to the member list itself, without a copy. An index outside 0 to 4 gives
// null, which Push_Button treats like an empty list.
const std::vector<eng::ObjectRef>* scene5::JarTemplates(int jar) const {
  switch (jar) {
    case 0: return &candies;
    case 1: return &fruit_candies;
    case 2: return &icecram_candies;
    case 3: return &sprinkles_candies;
    case 4: return &syrup_candies;
    default: return nullptr;
  }
}

void scene5::Push_Button() {
  // Set before the templates are looked up, so a push counts towards Next even when the jar has
  // nothing to scatter.
  a = true;
  eng::Find("flour_s").Get<eng::AudioSource>().Play();
  eng::tween::PlayScene("51");
  if (const std::vector<eng::ObjectRef>* templates = JarTemplates(GameManager::Instance().Jar_Selected);
      templates && !templates->empty()) {
    eng::Object& parent = Of(pp, "scene5.pp");
    // All ten toppings start from this one point and spread out because each asks for its own
    // target.
    eng::Vec3 from = Of(Ins_Pos, "scene5.Ins_Pos").Position();
    for (int n = 0; n < kToppingsPerPush; ++n) {
      // The last template of a list of two or more is never drawn.
      int pick = eng::RandomRange(0, int(templates->size()) - 1);
      eng::Object& topping =
          eng::Instantiate(Of((*templates)[size_t(pick)], "scene5 topping"), from, eng::Quat{}, &parent);
      eng::tween::Move(topping, ToppingTarget());
    }
  }
  Sound_Manager::Taske_Complete();
}

// Looks the area up again on each call, so one push does so ten times; a scene without one ends
// the push with an exception.
eng::Vec3 scene5::ToppingTarget() const {
  Get_Random_Position* area = eng::FindFirst<Get_Random_Position>();
  if (!area) throw eng::MissingObject("no Get_Random_Position in the scene");
  return area->Random_Position();
}

void scene5::Sprinkle_Selected(int i) {
  Candy_Collider->SetEnabled(true);
  GameManager::Instance().candy_selected = i;
}

// Shared start of the three decoration choices. It puts the cover up but does not take it down:
// the caller must start abc, which removes it after 0.5 seconds, the same time the shake lasts.
void scene5::Decorated(eng::ObjectRef shaken) {
  Sound_Manager::Click();
  Sound_Manager::Taske_Complete();
  Of(coverimage2, "scene5.coverimage2").SetActive(true);
  eng::tween::Shake(Of(shaken, "scene5 cone object"), eng::tween::Channel::Rotation, 90.0f)
      .Time(0.5f)
      .Vibrato(10)
      .Randomness(90);
}

void scene5::Unicorn_Selection(int i) {
  b = true;
  Decorated(cone_ob);
  Unicorn->sprite = Entry(Unicorn_Sprites, i, "Unicorn_Sprites");
  // Unicorn and tail exclude each other: each choice hides the other's renderer, and both raise
  // the same flag b, so one of them is enough.
  Tail->SetEnabled(false);
  Unicorn->SetEnabled(true);
  StartSequence(abc(), "abc");
}

void scene5::Tail_Selection(int i) {
  b = true;
  Decorated(cone_ob2);
  Tail->sprite = Entry(Tail_Sprites, i, "Tail_Sprites");
  Unicorn->SetEnabled(false);
  Tail->SetEnabled(true);
  StartSequence(abc(), "abc");
}

void scene5::Ear_Selection(int i) {
  // The ear has its own flag and hides neither unicorn nor tail, so it combines with either.
  c = true;
  Decorated(cone_ob3);
  Ear->sprite = Entry(Ear_Sprites, i, "Ear_Sprites");
  StartSequence(abc(), "abc");
}

eng::Seq scene5::abc() {
  co_await eng::Wait(0.5f);
  Of(coverimage2, "scene5.coverimage2").SetActive(false);
}

void scene5::Next_Button() {
  // Black goes up a full second before abcd starts removing the tools.
  Of(Black, "scene5.Black").SetActive(true);
  StartSequence(abcd(), "abcd");
}

// Works in two stages: one second in, the tools and the open scroller go; at two seconds the
// background collider and the eating objects come on.
eng::Seq scene5::abcd() {
  co_await eng::Wait(1);
  Of(barr, "scene5.barr").SetActive(false);
  Of(buttonss, "scene5.buttonss").SetActive(false);
  Of(Entry(scrollers, Active_Index, "scrollers"), "scene5.scrollers").SetActive(false);
  Of(Next, "scene5.Next").SetActive(false);
  co_await eng::Wait(1);
  eng::Find("Background").Get<eng::BoxCollider2D>().SetEnabled(true);
  Of(eat_click, "scene5.eat_click").SetActive(true);
  Of(eat_particles, "scene5.eat_particles").SetActive(true);
}

void scene5::home() { eng::LoadScene("scene1"); }

void scene5::replay() { eng::LoadScene("scene2"); }

// The identifier is appended directly, so the setting must end exactly where the identifier
// belongs.
void scene5::rateus() { eng::OpenLink(eng::SettingString("storeDetailsUrl") + eng::AppIdentifier()); }

eng::Seq scene5::w_back() {
  // The cone may already belong to the persistent holder; it goes back to this scene first.
  eng::Find("cone_ob").SetParent(&eng::Find("Main"), true);
  co_await eng::Wait(0.1f);
  // Goes to the level just before this one in the level order, for example from index 4 to 3.
  eng::LoadScene(eng::CurrentLevelIndex() - 1);
}

eng::Seq scene5::Move_Jar(eng::Object* ob) {
  if (!ob) throw eng::MissingObject("Move_Jar was given no object");
  // The object may be destroyed during the one-second flight, so a reference is kept across the
  // wait instead of the raw pointer.
  eng::ObjectRef moved = ob->Ref();
  // Read once at the start: if Push_Jar moves later, the flight still ends at the old spot.
  eng::Vec3 to = Of(Push_Jar, "scene5.Push_Jar").Position();
  eng::tween::Move(*ob, to).Time(1).Ease(eng::Ease::Linear);
  eng::tween::Rotate(*ob, {0, 0, 180}).Time(1).Ease(eng::Ease::Linear);
  co_await eng::Wait(1);
  // Resolves to null if the object has gone in the meantime, and then there is nothing left to
  // destroy.
  if (eng::Object* o = eng::Get(moved)) eng::Destroy(*o);
}
