// Fades reach the sprites: the tween library and the sprite renderer meet here.
#include "engine/media/media_test.h"
#include "engine/media/sprite.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

using SpriteFade = scoop_test::MediaTest;

// Passing true carries the fade from "a" down to its child "b", whose sprite is of another
// component type. A linear 0.5 s fade is half done at 0.25 s; by 0.55 s it has ended, so alpha is
// compared with exactly 0.
TEST_F(SpriteFade, FadeTweensTheRendererAndKitSpriteAlpha) {
  Build(R"({"objects": [{"name": "a", "components": [{"type": "SpriteRenderer", "sprite": "box"}],
                         "children": [{"name": "b", "components": [{"type": "KitSprite", "collection": "buttons"}]}]}]})");
  tween::Fade(Find("a"), 0.0f, true).Time(0.5f).Ease(Ease::Linear);
  StepSeconds(0.25);
  EXPECT_NEAR(Find("a").Get<SpriteRenderer>().color.a, 0.5f, 0.05f);
  StepSeconds(0.3);
  EXPECT_EQ(Find("a").Get<SpriteRenderer>().color.a, 0.0f);
  EXPECT_EQ(Find("b").Get<KitSprite>().color.a, 0.0f);
}

}  // namespace
