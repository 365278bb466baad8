// Particle systems: emission, a plain ballistic step and the draw items.
//
// Design notes
// - Each system keeps its particles in a vector reserved to maxParticles when it
//   wakes; dead particles are swapped out, so a running scene allocates nothing.
// - Particles live in world space: an emitter moved to a new press bursts there
//   while the previous puff finishes where it was.
// - Only the emission angle is random, drawn from the game's one seeded source,
//   and systems step in the order they were enabled, so a seeded run repeats.
#include "engine/media/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace eng {

SCOOP_REGISTER(ParticleSystem);

namespace {

struct ParticleState : Service {
  std::vector<ParticleSystem*> systems;  // enabled ones, in the order they were enabled
};

void Leave(ParticleSystem* p) {
  World* w = World::TryCurrent();
  if (!w) return;
  auto& v = w->Get<ParticleState>().systems;
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

const SystemRegistrar reg(Phase::Animate, 20, [](World& w) {
  float dt = w.GetClock().deltaTime;
  for (ParticleSystem* p : w.Get<ParticleState>().systems) p->Simulate(dt);
});

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void PlayBelow(Object& o) {
  for (Object* k : o.Children()) {
    if (!k->ActiveInHierarchy()) continue;
    for (auto& c : k->Components())
      if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !p->Removed()) p->Play(false);
    PlayBelow(*k);
  }
}

}  // namespace

void ParticleSystem::Awake() { live_.particles.reserve(size_t(std::max(0, maxParticles))); }

void ParticleSystem::OnEnable() {
  World::Current().Get<ParticleState>().systems.push_back(this);
  if (playOnAwake) PlayThis();
}

void ParticleSystem::OnDisable() {
  Leave(this);
  live_.particles.clear();
  live_.playing = live_.emitting = false;
}

void ParticleSystem::OnRemoved() { Leave(this); }

void ParticleSystem::Play(bool withChildren) {
  if (ActiveAndEnabled())
    PlayThis();
  else
    Log("ParticleSystem on '" + GetObject().Name() + "' cannot play while it is hidden or disabled");
  if (withChildren) PlayBelow(GetObject());
}

void ParticleSystem::PlayThis() {
  Trace::Write("particles", {{"name", GetObject().Name()}});
  live_.playing = live_.emitting = true;
  live_.elapsed = 0;
  live_.toEmit = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { live_.playing = live_.emitting = false; }

void ParticleSystem::Emit(int count) {
  const Affine& m = GetObject().WorldMatrix();
  Vec3 up = Normalized(m.Vector({0, 1, 0}));
  if (Length(up) == 0) up = {0, 1, 0};
  for (int i = 0; i < count && int(live_.particles.size()) < maxParticles; ++i) {
    float a = RandomRange(-spreadAngle * 0.5f, spreadAngle * 0.5f) * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    Particle p;
    p.pos = m.t;
    p.vel = Vec3{up.x * c - up.y * s, up.x * s + up.y * c, 0} * startSpeed;
    live_.particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  auto& ps = live_.particles;
  for (size_t i = 0; i < ps.size();) {
    Particle& p = ps[i];
    p.age += dt;
    if (p.age >= lifetime) {
      p = ps.back();
      ps.pop_back();
      continue;
    }
    p.vel.y -= gravity * dt;
    p.pos += p.vel * dt;
    ++i;
  }
  if (live_.emitting) {
    live_.elapsed += dt;
    float inCycle = std::min(dt, std::max(0.0f, duration - (live_.elapsed - dt)));
    live_.toEmit += rateOverTime * inCycle;
    int owed = int(live_.toEmit);
    live_.toEmit -= float(owed);
    Emit(owed);
    if (live_.elapsed >= duration) {
      if (looping && duration > 0) {
        live_.elapsed = std::fmod(live_.elapsed, duration);
        Emit(burstCount);
      } else {
        live_.emitting = false;
      }
    }
  }
  if (!live_.emitting && ps.empty()) live_.playing = false;
}

void ParticleSystem::AppendDrawItems(std::vector<DrawItem>& out) const {
  const SpriteInfo* s = sprite.Info();
  Vec2 base = s ? s->size : Vec2{1, 1};
  float life = lifetime > 0 ? lifetime : 1;
  for (const Particle& p : live_.particles) {
    float t = std::min(1.0f, p.age / life);
    Color col = Mix(startColor, endColor, t);
    if (col.a <= 0) continue;
    float size = startSize + (endSize - startSize) * t;
    DrawItem item;
    item.sprite = sprite.index;
    item.size = base * size;
    item.color = col;
    item.transform.t = p.pos;
    out.push_back(item);
  }
}

}  // namespace eng
