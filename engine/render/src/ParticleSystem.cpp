#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Long advances are split so emission and drag stay smooth.
constexpr float kMaxStep = 1.0f / 30.0f;
constexpr int kMaxSteps = 300;

// A colour as the 8-bit tint a draw gets, rounded as RenderContext rounds it.
SDL_Color ToSdl(Color c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
constexpr int kSparkSize = 128;

float Pick(const ParticleSystem::Range& range) { return Random::Range(range.min, range.max); }

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Does nothing while playing_ is set, and that lasts past the end of emission until the last
// particle dies. After Stop it starts a new cycle at once, even with old particles still out.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::ReserveStorage() { particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0))); }

void ParticleSystem::Emit(int count) {
  // Grown once, to the most the system may hold: the storage then serves every later burst.
  const size_t wanted = static_cast<size_t>(std::clamp(particleCount() + count, 0, std::max(maxParticles, 0)));
  if (wanted > particles_.capacity()) ReserveStorage();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Particle p;
  // The floor keeps Draw's age / lifetime from dividing by zero.
  p.lifetime = std::max(Pick(startLifetime), 1e-3f);
  float speed = Pick(startSpeed);
  p.size = std::max(Pick(startSize), 0.0f);
  p.rotation = Pick(startRotation);
  p.rotationSpeed = Pick(rotationSpeed);
  // Half the cone to each side: a coneAngle of 60 spreads from -30 to 30 degrees around the
  // direction.
  float spread = std::clamp(coneAngle, 0.0f, 360.0f) / 2;
  float angle = (direction + transform().rotation() + Random::Range(-spread, spread)) * kPi / 180;
  p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
  p.position = transform().position();
  if (shape == Shape::Circle && shapeRadius > 0) {
    // Uniform over the disc: the square root keeps the centre from crowding.
    float r = shapeRadius * std::sqrt(Random::Value());
    float a = Random::Range(0.0f, 2 * kPi);
    p.position += Vec3{std::cos(a) * r, std::sin(a) * r, 0};
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
  if (!withChildren) {
    Advance(seconds);
    return;
  }
  for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    // This system advances even when its own object is inactive; the others must be active.
    if (system == this || system->gameObject().activeInHierarchy()) system->Advance(seconds);
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (system != this && (system->playing_ || !system->particles_.empty())) return true;
  }
  return false;
}

void ParticleSystem::Advance(float seconds) {
  if (!(seconds > 0)) return;
  int steps = 0;
  while (seconds > 0) {
    // 0.05 s runs as one step of 1/30 s and one of 1/60 s.
    float step = ++steps < kMaxSteps ? std::min(seconds, kMaxStep) : seconds;
    Step(step);
    seconds -= step;
  }
}

void ParticleSystem::Step(float dt) {
  // Exponential damping multiplies up to the same speed however the time is split into steps.
  float damping = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity *= damping;
    p.position += Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
    p.rotation += p.rotationSpeed * dt;
  }
  // Removed before emission, so the places freed under maxParticles serve this step's new
  // particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float cycle = std::max(duration, 1e-3f);
    float emitTime = dt;
    cycleTime_ += dt;
    if (!looping && cycleTime_ >= cycle) {
      emitTime -= cycleTime_ - cycle;  // only the part of the step inside the cycle
      emitting_ = false;
    }
    // The fraction is carried over: a rate of 10 owes 0.33 per 1/30 s step, so a particle comes
    // out on about every third step.
    emitDebt_ += std::max(rateOverTime, 0.0f) * std::max(emitTime, 0.0f);
    int owed = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(owed);
    Emit(owed);
    // One burst for each cycle completed, even when a single step spans several. The floor on
    // cycle keeps this loop finite when duration is zero.
    while (looping && cycleTime_ >= cycle) {
      cycleTime_ -= cycle;
      if (burstCount > 0) Emit(burstCount);
    }
  }
  // A one-shot system ends here, once emission is over and the last particle is gone; IsAlive and
  // Play depend on it.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::OnFrame() {
  if (manualUpdate) return;
  Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

const Texture* ParticleSystem::DrawTexture(RenderContext& context) const {
  if (texture) return texture;
  return TextureCache::Shared().Get(context.sdl(), "engine/particle-spark",
                                    [] { return ProceduralArt::Spark(kSparkSize); });
}

void ParticleSystem::Draw(RenderContext& context) {
  if (particles_.empty()) return;
  const Texture* tex = DrawTexture(context);
  if (!tex || !tex->sdl()) return;
  std::vector<SDL_Vertex>& vertices = context.meshScratch().vertices;
  std::vector<int>& indices = context.meshScratch().indices;
  vertices.clear();
  indices.clear();
  const float scale = context.WorldScale();
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float size = p.size * (1 + (endSizeScale - 1) * t);
    Color c = Mix(startColor, endColor, t);
    const SDL_Color tint = ToSdl(c);
    if (size <= 0 || tint.a == 0) continue;
    // Long along the flight when stretched by speed, else turned by its own spin.
    float speed = p.velocity.Magnitude();
    float length = size, degrees = -p.rotation;
    if (velocityStretch > 0 && speed > 1e-4f) {
      length = size + speed * velocityStretch;
      degrees = -std::atan2(p.velocity.y, p.velocity.x) * 180 / kPi;
    }
    // Screen degrees turn clockwise (y down), as a turned copy would.
    const float radians = degrees * kPi / 180;
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    const Vec2 centre = context.WorldToPixels(p.position);
    const float halfW = length * scale / 2, halfH = size * scale / 2;
    const int first = static_cast<int>(vertices.size());
    const float corners[4][4] = {{-halfW, -halfH, 0, 0}, {halfW, -halfH, 1, 0}, {halfW, halfH, 1, 1}, {-halfW, halfH, 0, 1}};
    for (const auto& k : corners) {
      vertices.push_back({{centre.x + k[0] * cosA - k[1] * sinA, centre.y + k[0] * sinA + k[1] * cosA}, tint, {k[2], k[3]}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
  }
  if (indices.empty()) return;
  SDL_Texture* texture = tex->sdl();
  SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &previous);
  SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(context.sdl(), texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  SDL_SetTextureBlendMode(texture, previous);
  context.NoteDraw(DrawCall::Kind::Mesh);
}

}  // namespace engine
