/*
 * Emits, moves and draws the particles of a ParticleDesc. onEnter() schedules update(), which
 * emits, counts the emission time, moves the particles and may then remove the node; draw() only
 * reads what update() left. particles_ is in no fixed order and stays within desc_.maxParticles,
 * because update() checks for room before each emit(). The emission rate is worked out in the
 * constructor, so a later change of life or total leaves it as it was.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Each call advances the director's generator, so adding, dropping or reordering calls changes the
// values that follow in a repeated run.
float chance() {  // -1 .. 1
  return static_cast<float>(director().effectsRandom().real(-1.0, 1.0));
}

float clamp255(float v) {
  return std::clamp(v, 0.0f, 255.0f);
}

// The braces make the four draws happen in the order r, g, b, a; function arguments would not
// promise an order.
ParticleDesc::Colour spread(const ParticleDesc::Colour& c, const ParticleDesc::Colour& v) {
  return {clamp255(c.r + v.r * chance()), clamp255(c.g + v.g * chance()),
          clamp255(c.b + v.b * chance()), clamp255(c.a + v.a * chance())};
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// With no room and no duration, the first update() emits nothing and ends emission, so the system
// is finished at once.
ParticleDesc emptyDesc() {
  ParticleDesc d;
  d.maxParticles = 0;
  d.duration = 0;
  return d;
}

}  // namespace

std::string ParticleSystem::descriptionFile(const std::string& file) {
  // The 6 is the length of ".plist".
  if (endsWith(file, ".plist")) return file.substr(0, file.size() - 6) + ".json";
  return file;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleDesc& desc) {
  auto system = std::make_shared<ParticleSystem>(desc);
  if (!desc.texture.empty()) system->setTexture(desc.texture);
  return system;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithFile(const std::string& name) {
  const std::string file = descriptionFile(name);
  std::string path = file;
  if (TextureCache* cache = director().textureCache()) path = cache->searchPaths().fullPath(file);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    ENGINE_LOG_W("particles %s: file not found; nothing emitted", file.c_str());
    return create(emptyDesc());
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<ParticleDesc> desc = parseParticleDesc(text.str(), file);
  return create(desc ? *desc : emptyDesc());
}

ParticleSystem::ParticleSystem(const ParticleDesc& desc) : desc_(desc) {
  // A description built in code has not been through the parser's limits. The clamp comes before
  // the rate, which may be derived from this count.
  desc_.maxParticles = std::clamp(desc_.maxParticles, 0, kMaxParticlesLimit);
  emissionRate_ = desc_.effectiveEmissionRate();
  particles_.reserve(static_cast<size_t>(desc_.maxParticles));
}

void ParticleSystem::setTexture(const std::string& file) {
  if (TextureCache* cache = director().textureCache()) texture_ = cache->addImage(file);
}

void ParticleSystem::setTotalParticles(int count) {
  desc_.maxParticles = std::clamp(count, 0, kMaxParticlesLimit);
  // Drops particles from the back of the list, which are not necessarily the oldest.
  if (particles_.size() > static_cast<size_t>(desc_.maxParticles))
    particles_.resize(static_cast<size_t>(desc_.maxParticles));
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::emit() {
  const ParticleDesc& d = desc_;
  Particle p;
  p.timeToLive = std::max(0.0f, d.life + d.lifeVariance * chance());
  p.pos = {d.positionVariance.x * chance(), d.positionVariance.y * chance()};
  const float angle = (d.angle + d.angleVariance * chance()) * std::numbers::pi_v<float> / 180;
  const float speed = d.speed + d.speedVariance * chance();
  p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.radialAccel = d.radialAccel + d.radialAccelVariance * chance();
  p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVariance * chance();
  p.color = spread(d.startColor, d.startColorVariance);
  const ParticleDesc::Colour end = spread(d.endColor, d.endColorVariance);
  // A particle with no time to live is removed by the same update() that emits it; the 1 only
  // avoids a division by zero.
  const float life = p.timeToLive > 0 ? p.timeToLive : 1;
  // Changes are stored per second: alpha going from 255 to 0 over 2 seconds is -127.5.
  p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                  (end.b - p.color.b) / life, (end.a - p.color.a) / life};
  p.size = std::max(0.0f, d.startSize + d.startSizeVariance * chance());
  const float endSize =
      d.endSize < 0 ? p.size : std::max(0.0f, d.endSize + d.endSizeVariance * chance());
  p.deltaSize = (endSize - p.size) / life;
  p.rotation = d.startSpin + d.startSpinVariance * chance();
  const float endSpin = d.endSpin + d.endSpinVariance * chance();
  p.deltaRotation = (endSpin - p.rotation) / life;
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (dt < 0) dt = 0;
  if (active_ && emissionRate_ > 0) {
    // Time is saved up until it pays for a particle: at 50 a second the interval is 0.02, so a
    // step of 0.05 emits two and carries 0.01 over.
    const double interval = 1.0 / emissionRate_;
    emitCounter_ += dt;
    while (particles_.size() < static_cast<size_t>(desc_.maxParticles) &&
           emitCounter_ >= interval) {
      emit();
      emitCounter_ -= interval;
    }
    // A full system does not save up emissions for later.
    if (emitCounter_ > interval) emitCounter_ = std::fmod(emitCounter_, interval);
  }
  if (active_) {
    // Counted after emission, so the step that reaches the duration still emits for its whole
    // length. A burst of 0.1 seconds therefore gets its particles out even in a single longer
    // frame.
    elapsed_ += dt;
    // The small margin absorbs rounding in the summed steps. A negative duration never ends by
    // time.
    if (desc_.duration >= 0 && elapsed_ >= desc_.duration - 1e-6) active_ = false;
  }

  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // The last particle fills the gap, and `i` stays where it is so that this one is aged next.
      // This avoids shifting the rest but changes their order.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    Vec2 radial;
    // A particle exactly on the origin has no outward direction, and dividing by its zero length
    // would spoil its position for good.
    if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
    // The outward direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
    const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
    const Vec2 accel = radial * p.radialAccel + tangential + desc_.gravity;
    // Velocity changes before position, so the new speed already counts in this step; swapping the
    // two would alter the paths.
    p.dir += accel * dt;
    p.pos += p.dir * dt;
    p.color = {clamp255(p.color.r + p.deltaColor.r * dt), clamp255(p.color.g + p.deltaColor.g * dt),
               clamp255(p.color.b + p.deltaColor.b * dt),
               clamp255(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }

  // Tested after the loop, so the step in which the last particle dies also removes the node.
  if (autoRemove_ && isFinished() && getParent()) {
    auto self = shared_from_this();  // alive until this call returns
    removeFromParent();
  }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) {
  if (!texture_ || opacity <= 0 || particles_.empty()) return;
  const Rect src{{0, 0},
                 {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}};
  const BlendMode blend = desc_.additive ? BlendMode::Additive : BlendMode::Normal;
  // The size is the quad's width; a picture that is not square keeps its shape.
  const float aspect = src.size.width > 0 ? src.size.height / src.size.width : 1;
  for (const Particle& p : particles_) {
    if (p.size <= 0 || p.color.a <= 0) continue;
    const float rad = p.rotation * std::numbers::pi_v<float> / 180;
    const float c = std::cos(rad), s = std::sin(rad);
    // A 64 by 32 picture at size 20 is drawn 20 by 10.
    const float hw = p.size / 2, hh = p.size * aspect / 2;
    // translate(pos) * rotate(clockwise) * translate(-half size)
    Affine m{c, -s, s, c, 0, 0};
    // Takes the rotated half size off the position, so that the quad turns about its centre.
    // Unrotated, a 20 by 10 quad at (50, 50) gets its corner at (40, 45).
    m.tx = p.pos.x - (m.a * hw + m.c * hh);
    m.ty = p.pos.y - (m.b * hw + m.d * hh);
    // Colour and tint both run 0..255, so their product is divided by 255: 200 with tint 128 gives
    // 100. Opacity runs 0..1 and needs no division.
    const Color4B modulate{static_cast<uint8_t>(p.color.r * tint.r / 255),
                           static_cast<uint8_t>(p.color.g * tint.g / 255),
                           static_cast<uint8_t>(p.color.b * tint.b / 255),
                           static_cast<uint8_t>(p.color.a * opacity + 0.5f)};
    renderer.drawTexture(*texture_, src, {p.size, p.size * aspect}, toWorld * m, modulate, blend);
  }
}

}  // namespace engine
