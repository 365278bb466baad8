// A backend that has not filled in a function says so, once per function.
#include "platform/backend_template.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/media/audio_frame.h"
#include "engine/media/render_list.h"
#include "support/test_world.h"

namespace {

// Calls eight functions of the template platform twice over and reads the log back. It must hold
// one line per function, so the second round has to add nothing.
class BackendTemplate : public scoop_test::WorldTest {};

TEST_F(BackendTemplate, EveryUnfilledFunctionIsLoudOnce) {
  auto p = platform::MakeTemplatePlatform();
  eng::InputFrame in;
  for (int i = 0; i < 2; ++i) {
    p->PollInput(in);
    p->Present(eng::RenderList{});
    p->UpdateAudio(eng::AudioFrame{});
    p->ReadPrefs();
    p->WritePrefs("{}");
    p->SetAsidePrefs();
    p->OpenLink("https://example.com");
    p->Quit();
  }
  std::vector<std::string> lines = LogLines();
  // Without the once-only rule the two rounds would leave 16 lines. The count is exact, so an
  // unrelated log line fails it too.
  ASSERT_EQ(lines.size(), 8u);
  for (const char* f :
       {"PollInput", "Present", "UpdateAudio", "ReadPrefs", "WritePrefs", "SetAsidePrefs", "OpenLink", "Quit"})
    EXPECT_TRUE(LogHas(std::string(f) + " is not available")) << f;
}

}  // namespace
