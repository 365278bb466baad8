// The type tables reach a class's fields whichever part declares them and wherever
// the Component base sits in the class (here behind a part with a virtual function
// of its own, which the layout puts first), and its operations, of the class or of
// its objects.
#include "engine/core/reflect.h"

#include "support/test_world.h"

using namespace eng;
using scoop_test::WorldTest;

namespace {

struct Aim {
  virtual ~Aim() = default;
  float speed = 0;
  ObjectRef target;
  template <class T>
  static void Reflect(Reflector<T>& r) {
    r.Field("speed", &Aim::speed).Field("target", &Aim::target);
  }
};

class Aimed : public Aim, public Script {
  SCOOP_TYPE(Aimed)
 public:
  std::string label;
  std::vector<int> counts;
  int taken = 0;

  static void Reflect(Reflector<Aimed>& r) {
    r.Extend<Aim>().Field("label", &Aimed::label).Field("counts", &Aimed::counts).State("taken", &Aimed::taken);
  }
};
SCOOP_REGISTER(Aimed);

class Called : public Script {
  SCOOP_TYPE(Called)
 public:
  int taken = 0;
  static inline int classCalls = 0;
  void Take(int v) { taken = v; }
  static void Count() { ++classCalls; }
  static void Reflect(Reflector<Called>& r) { r.Op("Take", &Called::Take).Op("Count", &Called::Count); }
};
SCOOP_REGISTER(Called);

class Reflection : public WorldTest {};

TEST_F(Reflection, FieldsOfAPartAndOfTheClassReadWriteAndFollowACopy) {
  Build(R"({"objects": [{"name": "a", "components": [{"type": "Aimed", "speed": 2.5, "target": {"object": "kid"},
                                                        "label": "x", "counts": [1, 2]}],
                          "children": [{"name": "kid"}]}]})");
  Object& a = Find("a");
  Aimed& h = a.Get<Aimed>();
  EXPECT_EQ(h.speed, 2.5f);
  EXPECT_EQ(h.target, Find("kid").Ref());
  EXPECT_EQ(h.label, "x");
  EXPECT_EQ(h.counts, (std::vector<int>{1, 2}));
  const TypeInfo& t = h.Type();
  EXPECT_EQ(t.FindField("speed")->Write(h).dump(), "2.5");
  EXPECT_EQ(t.FindField("target")->Write(h).dump(), R"({"object":"a/kid"})");
  EXPECT_EQ(t.FindField("counts")->Write(h).dump(), "[1,2]");
  EXPECT_EQ(t.FindField("taken")->Write(h).dump(), "0");

  Object& copy = world.Instantiate(a);
  Aimed& c = copy.Get<Aimed>();
  ASSERT_EQ(copy.Children().size(), 1u);
  EXPECT_EQ(c.target, copy.Children()[0]->Ref());
  EXPECT_EQ(c.speed, 2.5f);
  EXPECT_EQ(c.label, "x");
}

TEST_F(Reflection, MemberAndClassLevelOperationsAreCalledByName) {
  Object& o = world.Create("o");
  Called& t = o.Add<Called>();
  Called::classCalls = 0;
  SendMessage(o, "Take", 7);
  SendMessage(o, "Count");
  EXPECT_EQ(t.taken, 7);
  EXPECT_EQ(Called::classCalls, 1);
}

}  // namespace
