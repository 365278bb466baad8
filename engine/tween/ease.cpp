// The names of the eases and loop types (the equations are in ease.h).
#include "engine/tween/ease.h"

namespace eng {

namespace {

// One row per ease, searched in both directions. An ease without a row cannot be read from a
// scene, and EaseName would write it as "linear".
struct EaseNameRow {
  Ease ease;
  const char* name;
};
// clang-format off
constexpr EaseNameRow kEaseNames[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},       {Ease::OutQuad, "easeOutQuad"},       {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},     {Ease::OutCubic, "easeOutCubic"},     {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},     {Ease::OutQuart, "easeOutQuart"},     {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},     {Ease::OutQuint, "easeOutQuint"},     {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},       {Ease::OutSine, "easeOutSine"},       {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},       {Ease::OutExpo, "easeOutExpo"},       {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},       {Ease::OutCirc, "easeOutCirc"},       {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},       {Ease::OutBack, "easeOutBack"},       {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"}, {Ease::OutElastic, "easeOutElastic"}, {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::InBounce, "easeInBounce"},   {Ease::OutBounce, "easeOutBounce"},   {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::Spring, "spring"},
    {Ease::Punch, "punch"},
    {Ease::InFlash, "easeInFlash"},     {Ease::OutFlash, "easeOutFlash"},     {Ease::InOutFlash, "easeInOutFlash"},
};
// clang-format on

struct LoopNameRow {
  LoopType loop;
  const char* name;
};
// Each loop type needs its row here for the same reason; one without it would be written as
// "none".
constexpr LoopNameRow kLoopNames[] = {
    {LoopType::None, "none"}, {LoopType::Loop, "loop"}, {LoopType::PingPong, "pingPong"}};

}  // namespace

// Compares the name with each row in turn. `out` is assigned only on a match, so a caller can pass
// a variable that already holds its default, as the named-argument requests do.
bool EaseFromName(std::string_view name, Ease& out) {
  for (auto& row : kEaseNames)
    if (name == row.name) return out = row.ease, true;
  return false;
}

// The reverse search; the result points to a string literal, so it stays valid for the whole run.
const char* EaseName(Ease e) {
  for (auto& row : kEaseNames)
    if (row.ease == e) return row.name;
  return "linear";
}

// Leaves `out` as it was when the name is unknown, as EaseFromName does.
bool LoopFromName(std::string_view name, LoopType& out) {
  for (auto& row : kLoopNames)
    if (name == row.name) return out = row.loop, true;
  return false;
}

const char* LoopName(LoopType l) {
  for (auto& row : kLoopNames)
    if (row.loop == l) return row.name;
  return "none";
}

// The type test comes first because get<std::string>() throws on a value that is not a string. The
// temporary string outlives the call that views it, and on failure `v` keeps the value it had.
void FieldCodec<Ease>::Read(const json& j, Ease& v, ReadContext& c) {
  if (!j.is_string() || !EaseFromName(j.get<std::string>(), v))
    c.Fail("expected an ease name such as \"linear\", \"easeOutQuad\", \"easeInOutBack\", \"spring\" or \"punch\"");
}

// Works as the ease codec does: a wrong type and an unknown name end in the same message.
void FieldCodec<LoopType>::Read(const json& j, LoopType& v, ReadContext& c) {
  if (!j.is_string() || !LoopFromName(j.get<std::string>(), v))
    c.Fail("expected a loop type: \"none\", \"loop\" or \"pingPong\"");
}

}  // namespace eng
