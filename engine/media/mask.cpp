#include "engine/media/mask.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/object.h"

namespace eng {

SCOOP_REGISTER(SpriteMask);

namespace {
constexpr int kPointsPerTooth = 6;
constexpr float kToothDepth = 0.12f;  // how far the notches between teeth reach in, of the radius
constexpr int kMaxTeeth = 64;
}  // namespace

const std::vector<Vec2>& BiteOutline(int teeth) {
  static std::map<int, std::vector<Vec2>> cache;
  teeth = std::clamp(teeth, 0, kMaxTeeth);
  auto it = cache.find(teeth);
  if (it != cache.end()) return it->second;
  std::vector<Vec2> pts;
  int n = std::max(24, teeth * kPointsPerTooth);
  for (int i = 0; i < n; ++i) {
    float t = 6.28318530718f * float(i) / float(n);
    // Each tooth leaves a round bulge; between two of them a notch.
    float r = 0.5f;
    if (teeth > 0) r *= 1 - kToothDepth + kToothDepth * std::fabs(std::sin(float(teeth) * t * 0.5f));
    pts.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return cache.emplace(teeth, std::move(pts)).first->second;
}

void SpriteMask::AppendOutline(std::vector<Vec2>& out) const {
  const Affine& m = GetObject().WorldMatrix();
  for (Vec2 p : BiteOutline(teeth)) {
    Vec3 w = m.Point({p.x * size.x, p.y * size.y, 0});
    out.push_back({w.x, w.y});
  }
}

}  // namespace eng
