// Particle effects: burst and continuous emitters of billboards with lifetime, speed, gravity, and size
// and colour over their life. Simulated on game time, so effects behave the same with or without a window.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/render/material.hpp"

namespace rr {

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};

struct Particle {
  Vector3 position{0, 0, 0};  // world space, or the system's space when simulating locally
  Vector3 velocity{0, 0, 0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;  // degrees, about the view axis
  Color color = Color::white();
};

class ParticleSystem : public Component {
 public:
  enum class Shape { Point, Sphere, Hemisphere, Cone, Box };
  enum class Space { Local, World };

  static void describeFields(FieldList<ParticleSystem>& fields);
  static constexpr float kGravity = 9.81f;

  // Main module. Ranges are (min, max); each particle takes a random value in between.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  Vector2 startLifetime{1, 1};
  Vector2 startSpeed{5, 5};
  Vector2 startSize{1, 1};
  Vector2 startRotation{0, 0};
  Color startColor = Color::white();
  Color startColor2 = Color::white();  // the other end of the random colour range
  float gravityModifier = 0;
  float drag = 0;  // share of speed lost per second
  int maxParticles = 1000;
  Space simulationSpace = Space::World;
  std::uint32_t seed = 0;  // 0: from the object, so that runs repeat
  // Emission.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Shape: where particles start and which way they fly.
  Shape shape = Shape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;  // cone half-angle, degrees
  Vector3 shapeBox{1, 1, 1};
  // Over the lifetime: size and colour blend from the start values to these factors.
  float endSizeFactor = 1;
  Color endColorFactor = Color::white();
  std::shared_ptr<Material> material;

  void play(bool withChildren = true);
  // Stops emitting; living particles play out unless `clear`.
  void stop(bool withChildren = true, bool clear = false);
  void clear(bool withChildren = true);
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  // Playing or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  // Advances the simulation; the frame loop calls it with the game's delta time.
  void simulate(float dt);

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  template <class Fn>
  void forEachInTree(bool withChildren, Fn&& fn);
  void spawn(int count);
  float range(Vector2 r);
  Vector3 localStart(Vector3& direction);

  std::vector<Particle> particles_;
  std::minstd_rand random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;  // into the current cycle
  float delayLeft_ = 0;
  float emitCarry_ = 0;  // fractional particles owed by the continuous rate
};

}  // namespace rr
