// Particle simulation.
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/json/json.hpp"
#include "engine/render/render_system.hpp"
#include "engine/time/time.hpp"

namespace rr {

namespace {
// Steps one effect's particles by the delta time given to simulate and maps the effect's settings
// to template fields. play resets the clock, the carry and the delay; simulate then moves the
// living particles first, works off the delay, and walks the rest of the step cycle by cycle,
// firing bursts and the continuous rate. New particles all come from spawn, which seeds the
// generator once, enforces maxParticles and draws the start values in a fixed order. Changing that
// order changes what a given seed produces.
struct BurstCodec {
  static void read(const Json& j, std::vector<ParticleBurst>& bursts) {
    bursts.clear();
    for (std::size_t i = 0; i < FieldReader::arraySize(j); ++i) {
      const Json& b = FieldReader::arrayAt(j, i);
      if (!b.is_object())
        throw FieldError("item " + std::to_string(i) + ": expected {\"time\": s, \"count\": n}");
      ParticleBurst burst;
      // A missing member keeps the struct's default (time 0, count 10). A negative time becomes 0,
      // which makes it a burst at the start of each cycle.
      if (b.contains("time")) burst.time = std::max(0.0f, FieldReader::readFloat(b["time"]));
      if (b.contains("count")) burst.count = std::max(0, FieldReader::readInt(b["count"]));
      bursts.push_back(burst);
    }
  }
};
}  // namespace

// The seed is read as 64 bits and then cut to 32, so -1 becomes 4294967295 and values above the
// signed int range survive.
void ParticleSystem::describeFields(FieldList<ParticleSystem>& f) {
  f.add("duration", &ParticleSystem::duration)
      .add("looping", &ParticleSystem::looping)
      .add("playOnAwake", &ParticleSystem::playOnAwake)
      .add("startDelay", &ParticleSystem::startDelay)
      .add("startLifetime", &ParticleSystem::startLifetime)
      .add("startSpeed", &ParticleSystem::startSpeed)
      .add("startSize", &ParticleSystem::startSize)
      .add("startRotation", &ParticleSystem::startRotation)
      .add("startColor", &ParticleSystem::startColor)
      .add("startColor2", &ParticleSystem::startColor2)
      .add("gravityModifier", &ParticleSystem::gravityModifier)
      .add("drag", &ParticleSystem::drag)
      .add("maxParticles", &ParticleSystem::maxParticles)
      .add("simulationSpace", &ParticleSystem::simulationSpace)
      .custom("seed", [](ParticleSystem& p, const Json& j,
                         FieldReader&) { p.seed = static_cast<std::uint32_t>(FieldReader::readInt64(j)); })
      .add("rateOverTime", &ParticleSystem::rateOverTime)
      .custom("bursts", [](ParticleSystem& p, const Json& j, FieldReader&) { BurstCodec::read(j, p.bursts); })
      .add("shape", &ParticleSystem::shape)
      .add("shapeRadius", &ParticleSystem::shapeRadius)
      .add("shapeAngle", &ParticleSystem::shapeAngle)
      .add("shapeBox", &ParticleSystem::shapeBox)
      .add("endSizeFactor", &ParticleSystem::endSizeFactor)
      .add("endColorFactor", &ParticleSystem::endColorFactor)
      .add("material", &ParticleSystem::material);
}

template <class Fn>
void ParticleSystem::forEachInTree(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->getComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::play(bool withChildren) {
  forEachInTree(withChildren, [](ParticleSystem& p) {
    if (p.playing_ && p.emitting_) return;  // already playing: carries on, as a replay needs stop first
    // Particles of an earlier run stay, and the generator is not reseeded, so a replay continues
    // the random sequence.
    p.playing_ = true;
    p.emitting_ = true;
    p.time_ = 0;
    p.emitCarry_ = 0;
    p.delayLeft_ = std::max(0.0f, p.startDelay);
    // Bursts at time 0 go out at once, so a placed-and-played effect shows this frame.
    if (p.delayLeft_ <= 0)
      for (const ParticleBurst& b : p.bursts)
        if (b.time <= 0) p.spawn(b.count);
  });
}

void ParticleSystem::stop(bool withChildren, bool clearAll) {
  forEachInTree(withChildren, [clearAll](ParticleSystem& p) {
    // Without clearAll the leftover particles keep isAlive() true, so simulate goes on ageing them
    // until they expire.
    p.emitting_ = false;
    p.playing_ = false;
    if (clearAll) p.particles_.clear();
  });
}

void ParticleSystem::clear(bool withChildren) {
  forEachInTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::emit(int count) { spawn(count); }

// The ends may come in either order. Equal ends still use up a draw, so the sequence does not
// shift with the settings.
float ParticleSystem::range(Vector2 r) {
  std::uniform_real_distribution<float> d(0, 1);
  return r.x + (r.y - r.x) * d(random_);
}

Vector3 ParticleSystem::localStart(Vector3& direction) {
  std::uniform_real_distribution<float> u(0, 1);
  std::normal_distribution<float> n(0, 1);
  // Three normal draws favour no direction, whereas uniform ones would crowd towards a cube's
  // corners. A zero vector has no direction, so up stands in.
  auto onSphere = [&] {
    Vector3 v = math::normalized(Vector3{n(random_), n(random_), n(random_)});
    return v == vec3::zero ? vec3::up : v;
  };
  switch (shape) {
    case Shape::Point:
      direction = vec3::forward;
      return vec3::zero;
    case Shape::Sphere: {
      direction = onSphere();
      // The cube root spreads starts evenly through the volume: a draw of 0.125 gives half the
      // radius, and that inner ball holds an eighth of the volume.
      return direction * (shapeRadius * std::cbrt(u(random_)));
    }
    case Shape::Hemisphere: {
      direction = onSphere();
      direction.y = std::abs(direction.y);
      return direction * (shapeRadius * std::cbrt(u(random_)));
    }
    case Shape::Box:
      direction = vec3::forward;
      return {(u(random_) - 0.5f) * shapeBox.x, (u(random_) - 0.5f) * shapeBox.y,
              (u(random_) - 0.5f) * shapeBox.z};
    case Shape::Cone:
    default: {
      float a = 2 * math::kPi * u(random_);
      // The square root does the same for a disc's area: a draw of 0.25 lands at half the radius.
      float r = shapeRadius * std::sqrt(u(random_));
      Vector3 base{r * std::cos(a), r * std::sin(a), 0};
      // Directions spread with the distance from the axis, up to the half-angle at the rim.
      float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * math::kDeg2Rad);
      // Radius 1, r 0.5 and angle 25 give a slope of 0.466 * 0.5 = 0.233, about 13 degrees off the
      // axis. With no radius, a random share replaces the division by zero.
      float rim = shapeRadius > 0 ? r / shapeRadius : u(random_);
      direction = math::normalized(Vector3{std::cos(a) * spread * rim, std::sin(a) * spread * rim, 1});
      return base;
    }
  }
}

void ParticleSystem::spawn(int count) {
  if (!seeded_) {
    // Seeding happens once, at the first spawn, so a later change of `seed` has no effect. A seed
    // of 0 uses a hash of the object's path, or 1 without an object.
    random_.seed(seed != 0 ? seed
                           : static_cast<std::uint32_t>(
                                 gameObject() ? std::hash<std::string>{}(gameObject()->path()) : 1));
    seeded_ = true;
  }
  const Transform* t = transform();
  // Particles over the limit are dropped, not postponed; a negative maxParticles counts as 0.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) {
    Vector3 dir;
    Vector3 local = localStart(dir);
    Particle p;
    p.lifetime = std::max(0.001f, range(startLifetime));
    p.size = std::max(0.0f, range(startSize));
    p.rotation = range(startRotation);
    std::uniform_real_distribution<float> d(0, 1);
    p.color = math::lerp(startColor, startColor2, d(random_));
    float speed = range(startSpeed);
    if (simulationSpace == Space::World && t) {
      p.position = t->transformPoint(local);
      p.velocity = t->transformDirection(dir) * speed;
    } else {
      p.position = local;
      p.velocity = dir * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  // A stopped system with no particles left has nothing to age or emit (most effects wait so).
  if (dt <= 0 || !isAlive()) return;
  // Particles age and move.
  Vector3 gravity{0, -kGravity * gravityModifier, 0};
  // Local particles are stored in the system's space, so world-down is turned into it; otherwise a
  // tilted object would tilt the fall.
  if (simulationSpace == Space::Local && transform())
    gravity = transform()->inverseTransformDirection(gravity);
  // The floor at 0 keeps strong drag from reversing the motion: drag 20 over 0.1 s would otherwise
  // give a factor of -1.
  float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // A finished one-shot effect counts as playing until its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  if (!playing_ || !emitting_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Only the time past the delay is emitted: 0.05 s left and a step of 0.08 s leave 0.03 s.
    dt = -delayLeft_;
    delayLeft_ = 0;
    for (const ParticleBurst& b : bursts)
      if (b.time <= 0) spawn(b.count);
  }
  // A positive cycle keeps the loop below advancing even when duration is 0 or negative.
  float cycle = std::max(0.001f, duration);
  float remaining = dt;
  while (remaining > 0 && emitting_) {
    float step = std::min(remaining, cycle - time_);
    float from = time_, to = time_ + step;
    // The interval leaves out its start and includes its end, so a burst on a step boundary fires
    // once. Time 0 is therefore handled separately at each cycle start, and bursts later than the
    // cycle do not fire.
    for (const ParticleBurst& b : bursts)
      if (b.time > from && b.time <= to) spawn(b.count);
    emitCarry_ += rateOverTime * step;
    // At 10 per second and 0.016 s steps, the carry reaches 1.12 on the seventh step: one particle
    // spawns and 0.12 stays owed.
    int whole = static_cast<int>(emitCarry_ + 1e-4f);  // sums of frame steps fall a hair short
    emitCarry_ -= static_cast<float>(whole);
    spawn(whole);
    time_ = to;
    remaining -= step;
    if (time_ >= cycle - 1e-6f) {
      if (looping) {
        time_ = 0;
        for (const ParticleBurst& b : bursts)
          if (b.time <= 0) spawn(b.count);
      } else {
        emitting_ = false;
      }
    }
  }
  // A one-shot that has just ended keeps playing while its particles live.
  if (!emitting_) playing_ = !particles_.empty();
}

void ParticleSystem::onEnable() {
  RenderSystem::current().add(this);
  if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
  RenderSystem::current().remove(this);
  // Clearing here means that enabling the object again starts without old particles.
  stop(false, true);
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

}  // namespace rr
