// Links leave the game only as plain http(s) addresses, never through a shell.
#include "engine/services/app_services.h"
#include "engine/services/parental_gate.h"
#include "platform/headless/headless.h"
#include "support/test_world.h"

using namespace eng;

namespace {

// Checks IsSafeLink against a table of addresses, then sends one good and one bad address through
// OpenLink on a headless backend. Each LinkCase pairs an address with its expected verdict and
// runs as a test of its own through LinkSafety. The OpenLinks test reads what the two requests
// left in the backend's list, the trace and the log.
struct LinkCase {
  const char* url;
  bool safe;
};

class LinkSafety : public ::testing::TestWithParam<LinkCase> {};

// The prefix is 14 characters, so this address is 2048 long and passes, while one more 'p' is
// refused. The table rows keep only c_str() pointers, so these strings must outlive them, hence
// static storage.
const std::string kLongest = "https://a.org/" + std::string(2048 - 14, 'p');
const std::string kTooLong = kLongest + "p";
const std::string kLongHost = "https://" + std::string(253, 'h') + "/x";
const std::string kTooLongHost = "https://" + std::string(254, 'h') + "/x";

TEST_P(LinkSafety, OnlyPlainHttpAndHttpsPass) {
  EXPECT_EQ(IsSafeLink(GetParam().url), GetParam().safe) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkSafety,
    ::testing::Values(LinkCase{"https://example.org/privacy", true}, LinkCase{"HTTP://example.org", true},
                      LinkCase{"https://play.example.org/store/apps/details?id=com.x", true},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"market://details?id=x", false}, LinkCase{"https://", false},
                      LinkCase{"https:///path", false}, LinkCase{"https://a.org/$(reboot)'", false},
                      LinkCase{"https://a.org/ x", false}, LinkCase{"https://a.org/\n", false}, LinkCase{"", false},
                      // What no link of ours looks like: huge, a huge host, shell-like forms.
                      LinkCase{"https://a.org/$HOME", false}, LinkCase{"https://a.org/`id`", false},
                      LinkCase{"https://a.org/?q=$(id)", false}, LinkCase{kLongest.c_str(), true},
                      LinkCase{kTooLong.c_str(), false}, LinkCase{kLongHost.c_str(), true},
                      LinkCase{kTooLongHost.c_str(), false}),
    [](const auto& info) {
      // Test names allow no punctuation from an address; the index keeps them unique, as in 0_safe
      // and 3_refused.
      std::string n = std::to_string(info.index) + "_" + (info.param.safe ? "safe" : "refused");
      return n;
    });

using OpenLinks = scoop_test::WorldTest;

TEST_F(OpenLinks, LinkRequestAndOutcomeAreTraced) {
  platform::HeadlessPlatform backend({});
  SetPlatform(&backend);
  gate::SetEnabled(false);  // straight through: the gate has its own tests
  EXPECT_TRUE(OpenLink("https://example.org/games"));
  EXPECT_FALSE(OpenLink("ftp://example.org"));
  // Detached before the first ASSERT, which can return early, so the engine never keeps a pointer
  // to the dead local backend.
  SetPlatform(nullptr);
  ASSERT_EQ(backend.OpenedLinks().size(), 1u);
  auto results = Trace::Of("link_result");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]["opened"], true);
  EXPECT_EQ(results[1]["opened"], false);
  EXPECT_EQ(Trace::Of("link").size(), 2u);
  EXPECT_TRUE(LogHas("link refused"));
}

}  // namespace
