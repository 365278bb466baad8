// The host contract: lifecycle order, the failure convention, sequences,
// delayed calls, messages, handles, copies and scene replacement.
#include "engine/core/world.h"

#include "support/test_world.h"

using namespace eng;
using scoop_test::WorldTest;

namespace {

// Shared by every Probe: entries read label, dot, event, in the order the calls came. It lives
// outside the world, so it would carry over between tests if the fixture did not clear it.
std::vector<std::string> journal;

// A script that writes its own calls to the journal. Update only counts in hits, so the journal's
// size does not grow with the frames and tests can compare it whole.
class Probe : public Script {
  SCOOP_TYPE(Probe)
 public:
  std::string label;
  int hits = 0;
  ObjectRef other;
  std::string lastArg;

  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override { hits++; }

  void Ping() { journal.push_back(label + ".Ping"); }
  void Take(int v) {
    lastArg = std::to_string(v);
    journal.push_back(label + ".Take");
  }
  void Named(std::string s) { lastArg = s; }
  // Two steps with a lookup between them: the first stays done when the lookup fails.
  void TwoSteps() {
    journal.push_back(label + ".first");
    Find("nowhere");
    journal.push_back(label + ".second");
  }
  // Has no end of its own: it ticks once before its first wait and then every half second until
  // something outside stops it.
  Seq Ticker() {
    for (;;) {
      journal.push_back(label + ".tick");
      co_await Wait(0.5f);
    }
  }
  // The wait comes first so that the lookup fails in a later frame, under the frame loop, and not
  // inside the StartSequence call.
  Seq FailLater() {
    co_await NextFrame();
    Find("missing-thing");
    journal.push_back(label + ".after");
  }

  // These names are what scene JSON, SendMessage, Invoke and StartSequence use; renaming one here
  // breaks the tests that spell it as text.
  static void Reflect(Reflector<Probe>& r) {
    r.Field("label", &Probe::label)
        .Field("other", &Probe::other)
        .State("hits", &Probe::hits)
        .Op("Ping", &Probe::Ping)
        .Op("Take", &Probe::Take)
        .Op("Named", &Probe::Named)
        .Op("TwoSteps", &Probe::TwoSteps)
        .Op("Ticker", &Probe::Ticker)
        .Op("FailLater", &Probe::FailLater);
  }
};
SCOOP_REGISTER(Probe);

class CoreWorld : public WorldTest {
 protected:
  CoreWorld() { journal.clear(); }
  // Add runs Awake and OnEnable before the label is set, so those two entries start with an empty
  // label; later ones carry the name.
  Probe& Make(const std::string& name, Object* parent = nullptr) {
    Object& o = world.Create(name, parent);
    Probe& p = o.Add<Probe>();
    p.label = name;
    return p;
  }
  int Count(const std::string& entry) const { return int(std::count(journal.begin(), journal.end(), entry)); }
};

TEST_F(CoreWorld, LoadedSceneGetsEveryFirstPhaseCallBeforeAnySecondPhase) {
  Build(R"({"objects": [
    {"name": "a", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "b", "components": [{"type": "Probe", "label": "b"}],
     "children": [{"name": "c", "components": [{"type": "Probe", "label": "c"}]}]}]})");
  // Each script is enabled right after it wakes, parents come before children, and no Start
  // appears until a frame runs.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
  Step();
  // Six entries from loading plus one Start for each of the three probes.
  ASSERT_EQ(journal.size(), 9u);
  EXPECT_EQ(journal[6], "a.Start");
  // Start and the first Update fall in the same frame.
  EXPECT_EQ(Find("c").Get<Probe>().hits, 1);
}

TEST_F(CoreWorld, ComponentAddedAtRunTimeStartsBeforeTheNextFramesUpdate) {
  Probe& p = Make("late");
  EXPECT_EQ(journal, (std::vector<std::string>{".Awake", ".OnEnable"}));  // label is set after Add
  EXPECT_EQ(p.hits, 0);
  Step();
  EXPECT_TRUE(p.Started());
  EXPECT_EQ(p.hits, 1);
}

TEST_F(CoreWorld, InactiveObjectIsAwokenWhenFirstShown) {
  Build(R"({"objects": [{"name": "hidden", "active": false, "components": [{"type": "Probe", "label": "h"}]}]})");
  Step(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(TryFind("hidden"), nullptr);  // lookups see active objects only
  // Find cannot reach an inactive object, so the test takes it from the roots, where it is the
  // last one.
  world.Roots().back()->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(CoreWorld, MissingObjectEndsOnlyTheHandlerAndLogsIt) {
  Probe& p = Make("p");
  p.label = "p";
  // True means that a receiver was found, not that its handler finished: the failed lookup inside
  // ends the handler and does not reach this caller.
  EXPECT_TRUE(SendMessage(p.GetObject(), "TwoSteps"));
  EXPECT_EQ(Count("p.first"), 1);
  EXPECT_EQ(Count("p.second"), 0);
  EXPECT_TRUE(LogHas("Probe.TwoSteps stopped: no active object named 'nowhere'"));
  Step();  // the frame loop goes on
  EXPECT_EQ(p.hits, 1);
}

TEST_F(CoreWorld, MessageReachesEveryScriptAndFallsBackOnArguments) {
  Object& o = world.Create("o");
  Probe& a = o.Add<Probe>();
  Probe& b = o.Add<Probe>();
  a.label = "a";
  b.label = "b";
  SendMessage(o, "Ping", 7);  // an operation without a parameter still receives it
  EXPECT_EQ(Count("a.Ping"), 1);
  EXPECT_EQ(Count("b.Ping"), 1);
  SendMessage(o, "Take");  // no argument: the parameter reads as 0
  EXPECT_EQ(a.lastArg, "0");
  SendMessage(o, "Take", 5);
  EXPECT_EQ(b.lastArg, "5");
  EXPECT_FALSE(SendMessage(o, "Nobody"));
  // The argument mismatches above log nothing; only the message without a receiver does.
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_TRUE(LogHas("message 'Nobody' has no receiver on object 'o'"));
}

TEST_F(CoreWorld, SequenceEndsWhenItsObjectIsDeactivated) {
  Probe& p = Make("s");
  p.label = "s";
  p.StartSequence("Ticker");
  EXPECT_EQ(Count("s.tick"), 1);  // runs at once until its first wait
  StepSeconds(0.5);
  EXPECT_EQ(Count("s.tick"), 2);
  p.GetObject().SetActive(false);
  p.GetObject().SetActive(true);
  // Long enough for four more ticks, so an unchanged count shows that activating the object again
  // does not revive the sequence.
  StepSeconds(2);
  EXPECT_EQ(Count("s.tick"), 2);
  EXPECT_EQ(world.RunningSequences(), 0u);
}

TEST_F(CoreWorld, SequenceStepFailingEndsTheSequenceOnly) {
  Probe& p = Make("f");
  p.label = "f";
  p.StartSequence("FailLater");
  Step(3);
  EXPECT_EQ(Count("f.after"), 0);
  EXPECT_TRUE(LogHas("Probe.FailLater stopped: no active object named 'missing-thing'"));
  EXPECT_EQ(world.RunningSequences(), 0u);
}

TEST_F(CoreWorld, WaitCountsGameTimeAndWaitRealDoesNot) {
  Probe& p = Make("t");
  int game = 0, real = 0;
  // The lambdas are named locals because a coroutine reaches its captures through the closure
  // object, which must outlive every resumption. A temporary lambda would leave them dangling.
  auto gameSeq = [&]() -> Seq {
    co_await Wait(0.5f);
    game++;
  };
  auto realSeq = [&]() -> Seq {
    co_await WaitReal(0.5f);
    real++;
  };
  SetTimeScale(0);
  p.StartSequence(gameSeq());
  p.StartSequence(realSeq());
  // At 60 frames a second this is about 0.67 s of real time, past the 0.5 s wait, while game time
  // stands still.
  Step(40);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  SetTimeScale(1);
  // The game wait gained nothing during the pause, so it needs its whole 0.5 s now: 31 frames are
  // about 0.52 s.
  Step(31);
  EXPECT_EQ(game, 1);
}

TEST_F(CoreWorld, AwaitedSequenceRunsToItsEndFirst) {
  Probe& p = Make("n");
  std::vector<int> order;
  auto inner = [&]() -> Seq {
    order.push_back(1);
    co_await NextFrame();
    order.push_back(2);
  };
  auto outer = [&]() -> Seq {
    co_await inner();
    order.push_back(3);
  };
  p.StartSequence(outer());
  EXPECT_EQ(order, std::vector<int>{1});
  Step();
  // The awaiter goes on in the same frame in which the inner sequence ends.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(CoreWorld, AwaitedSequenceThatNeverWaitsLetsItsAwaiterGoOn) {
  Probe& p = Make("q");
  std::vector<int> order;
  auto quick = [&]() -> Seq {
    order.push_back(1);
    co_return;
  };
  auto failing = [&]() -> Seq {
    co_await NextFrame();
    Find("missing-thing");
  };
  auto outer = [&]() -> Seq {
    co_await quick();
    order.push_back(2);
    co_await quick();
    order.push_back(3);
    co_await failing();
    order.push_back(4);
  };
  // The second argument is the name the log gives the sequence when it fails, since a lambda has
  // no operation name.
  p.StartSequence(outer(), "outer");
  // Both quick sequences finish inside StartSequence, before any frame; the outer one first pauses
  // in the failing one.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 3}));
  Step(2);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 3}));  // the failure ends the awaiter as well
  EXPECT_TRUE(LogHas("Probe.outer stopped: no active object named 'missing-thing'"));
  EXPECT_EQ(world.RunningSequences(), 0u);
}

TEST_F(CoreWorld, DelayedCallSurvivesDeactivationAndDiesWithDestruction) {
  Probe& kept = Make("kept");
  kept.label = "kept";
  Probe& gone = Make("gone");
  gone.label = "gone";
  kept.Invoke("Ping", 0.5f);
  gone.Invoke("Ping", 0.5f);
  kept.GetObject().SetActive(false);
  Destroy(gone.GetObject());
  StepSeconds(0.6);
  EXPECT_EQ(Count("kept.Ping"), 1);
  EXPECT_EQ(Count("gone.Ping"), 0);
}

TEST_F(CoreWorld, DelayedCallsFireAtTheirTimeInOrder) {
  Probe& p = Make("d");
  p.label = "d";
  // The later call is queued first, so the order checked below comes from the due times and not
  // from the order of the Invoke calls.
  p.Invoke("Take", 0.5f, 2);
  p.Invoke("Ping", 0.25f);
  StepSeconds(0.25);
  EXPECT_EQ(journal.back(), "d.Ping");
  EXPECT_EQ(p.lastArg, "");
  StepSeconds(0.25);
  EXPECT_EQ(p.lastArg, "2");
}

TEST_F(CoreWorld, DestructionWaitsForTheEndOfTheFrameButCallsStopAtOnce) {
  Object& parent = world.Create("parent");
  Probe& child = Make("child", &parent);
  ObjectRef ref = child.GetObject().Ref();
  Ref<Probe> handle(&child);
  Destroy(parent);
  EXPECT_EQ(Get(ref), &child.GetObject());  // whole until the frame ends
  EXPECT_EQ(child.GetObject().Parent(), &parent);
  // Destroying the parent marks the whole subtree removed at once, though the child's memory stays
  // valid until the frame ends.
  EXPECT_TRUE(child.Removed());
  Step();
  EXPECT_EQ(Get(ref), nullptr);
  EXPECT_FALSE(handle);
  EXPECT_THROW(*handle, MissingObject);
}

TEST_F(CoreWorld, RemovedScriptGetsNoFurtherCalls) {
  Probe& p = Make("r");
  Step();
  EXPECT_EQ(p.hits, 1);
  Destroy(p);
  // The lookup skips the removed script at once. After the next steps p may dangle, so the test
  // finds the object again by name.
  EXPECT_EQ(p.GetObject().TryGet<Probe>(), nullptr);
  Step(3);
  EXPECT_EQ(world.Get(ObjectRef{}), nullptr);
  EXPECT_EQ(TryFind("r")->TryGet<Probe>(), nullptr);
}

TEST_F(CoreWorld, CopyIsDeepAndPointsInsideAtTheCopies) {
  Build(R"({"objects": [
    {"name": "tmpl", "position": [1, 2, 0], "components": [{"type": "Probe", "label": "root", "other": {"object": "kid"}}],
     "children": [{"name": "kid", "position": [0, 1, 0], "components": [{"type": "Probe", "label": "kid", "other": {"object": "outside"}}]}]},
    {"name": "outside"}]})");
  Object& tmpl = Find("tmpl");
  Object& copy = Instantiate(tmpl, {5, 5, 0}, Quat{});
  EXPECT_EQ(copy.Name(), "tmpl(Clone)");
  ASSERT_EQ(copy.Children().size(), 1u);
  Object& kid = *copy.Children()[0];
  EXPECT_EQ(copy.Get<Probe>().other, kid.Ref());
  // A reference to something outside the copied tree stays as it was.
  EXPECT_EQ(kid.Get<Probe>().other, Find("outside").Ref());
  // The given position replaces the template's (1, 2, 0), and the kid keeps its local offset: (5,
  // 5, 0) + (0, 1, 0).
  EXPECT_EQ(kid.Position(), (Vec3{5, 6, 0}));
  EXPECT_EQ(tmpl.Get<Probe>().other, Find("kid").Ref());
}

TEST_F(CoreWorld, ReparentKeepsWorldPosition) {
  Object& a = world.Create("a");
  a.SetPosition({2, 0, 0});
  a.SetLocalScale({2, 2, 1});
  a.SetLocalEuler({0, 0, 90});
  Object& b = world.Create("b");
  b.SetPosition({1, 1, 0});
  b.SetParent(&a, true);
  EXPECT_NEAR(b.Position().x, 1, 1e-5);
  EXPECT_NEAR(b.Position().y, 1, 1e-5);
  // From a, b lies at (-1, 1); undoing the 90 degree turn gives (1, 1), and dividing by the scale
  // of 2 gives (0.5, 0.5).
  EXPECT_NEAR(b.LocalPosition().x, 0.5, 1e-5);
  EXPECT_NEAR(b.LocalPosition().y, 0.5, 1e-5);
}

TEST_F(CoreWorld, FindSearchesActiveObjectsInHierarchyOrder) {
  Build(R"({"objects": [
    {"name": "x", "tag": "t", "children": [{"name": "dup", "tag": "t"}]},
    {"name": "dup", "id": "second", "tag": "t"},
    {"name": "off", "tag": "t", "active": false}]})");
  // The search goes down into x's children before it reaches the next root, so the nested dup
  // wins.
  EXPECT_EQ(Find("dup").Parent(), &Find("x"));
  // Four objects carry the tag; the inactive one is left out.
  EXPECT_EQ(FindAllWithTag("t").size(), 3u);
  EXPECT_EQ(TryFind("Dup"), nullptr);  // exact and case-sensitive
  EXPECT_THROW(Find("off"), MissingObject);
}

}  // namespace
