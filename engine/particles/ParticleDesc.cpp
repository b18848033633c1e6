/*
 * Reads a JSON particle description into a ParticleDesc, field by field. parseParticleDesc()
 * starts from the struct's defaults and lets Reader overwrite them, so one bad field does not cost
 * the rest. Complaints pass through the callback that Reader gives its base, to the log and to the
 * caller's list if there is one. reportUnused() has to come last, after the known keys have been
 * asked for.
 */
#include "engine/particles/ParticleDesc.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/FieldReader.h"
#include "engine/json/JsonUtil.h"

namespace engine {

namespace {

using json::Json;

// Adds pairs and colours to the base reader. The callback uses source_ and problems_, which are
// set only after the base constructor has run, so it must not be called during construction. Both
// refer to the caller's objects, which must outlive the reader.
class Reader final : public json::FieldReader {
 public:
  Reader(const Json& object, const std::string& source, std::vector<std::string>* problems)
      : FieldReader(object,
                    [this](const std::string& line) {
                      std::string full = "particles " + source_ + ": " + line;
                      ENGINE_LOG_W("%s", full.c_str());
                      if (problems_) problems_->push_back(std::move(full));
                    }),
        source_(source),
        problems_(problems) {}

  void vec2(const char* key, Vec2& out, double limit) {
    if (const Json* v = take(key)) {
      // The limit is tested on the doubles, before they are narrowed to float, and `out` is
      // written only when both numbers pass.
      if (v->is_array() && v->size() == 2 && json::isFinite((*v)[0]) && json::isFinite((*v)[1]) &&
          std::abs((*v)[0].get<double>()) <= limit && std::abs((*v)[1].get<double>()) <= limit)
        out = {static_cast<float>((*v)[0].get<double>()),
               static_cast<float>((*v)[1].get<double>())};
      else
        bad(key, "a pair of numbers [x, y]");
    }
  }
  void colour(const char* key, ParticleDesc::Colour& out) {
    if (const Json* v = take(key)) {
      if (!v->is_array() || v->size() != 4) return bad(key, "a colour [r, g, b, a] of 0..255");
      // Gathered here first, so that [255, 0, 0, 300] is refused without having changed `out`.
      float c[4];
      for (size_t i = 0; i < 4; ++i) {
        const Json& x = (*v)[i];
        if (!json::isFinite(x) || x.get<double>() < 0 || x.get<double>() > 255)
          return bad(key, "a colour [r, g, b, a] of 0..255");
        c[i] = static_cast<float>(x.get<double>());
      }
      out = {c[0], c[1], c[2], c[3]};
    }
  }

 private:
  const std::string& source_;
  std::vector<std::string>* problems_;
};

}  // namespace

float ParticleDesc::effectiveEmissionRate() const {
  // A given rate of 0 counts and emits nothing; a negative one means not given. Then 50 particles
  // living 2 seconds give 25 a second, about enough to keep the system full. A life of 0 cannot be
  // divided by, so the count itself is the rate.
  if (emissionRate >= 0) return emissionRate;
  return life > 0 ? static_cast<float>(maxParticles) / life : static_cast<float>(maxParticles);
}

std::optional<ParticleDesc> parseParticleDesc(std::string_view text, const std::string& source,
                                              std::vector<std::string>* problems) {
  std::optional<Json> parsed = json::parse(text, "particles " + source);
  if (!parsed || !parsed->is_object()) {
    std::string line = "particles " + source + ": not a particle description";
    // Logged here only when the text parsed to something other than an object; the list gets the
    // line either way.
    if (parsed) ENGINE_LOG_W("%s", line.c_str());
    if (problems) problems->push_back(std::move(line));
    return std::nullopt;
  }
  ParticleDesc d;
  Reader r(*parsed, source, problems);
  constexpr double kBig = 1e6;
  r.take("particles");  // format version
  r.text("texture", d.texture);
  r.integer("maxParticles", d.maxParticles, 0, kMaxParticlesLimit);
  r.number("duration", d.duration, -1, kBig);
  // The range lets through values between -1 and 0; -0.5 becomes -1, so that endless has a single
  // value.
  if (d.duration < 0) d.duration = -1;
  r.number("emissionRate", d.emissionRate, -1, kBig);
  r.number("life", d.life, 0, 3600);
  r.number("lifeVariance", d.lifeVariance, 0, 3600);
  r.number("angle", d.angle, -kBig, kBig);
  r.number("angleVariance", d.angleVariance, 0, kBig);
  r.number("speed", d.speed, -kBig, kBig);
  r.number("speedVariance", d.speedVariance, 0, kBig);
  r.vec2("gravity", d.gravity, kBig);
  r.number("radialAccel", d.radialAccel, -kBig, kBig);
  r.number("radialAccelVariance", d.radialAccelVariance, 0, kBig);
  r.number("tangentialAccel", d.tangentialAccel, -kBig, kBig);
  r.number("tangentialAccelVariance", d.tangentialAccelVariance, 0, kBig);
  r.number("startSize", d.startSize, 0, 4096);
  r.number("startSizeVariance", d.startSizeVariance, 0, 4096);
  // Reaches down to -1, unlike the other sizes, to let the mark for keeping the start size
  // through.
  r.number("endSize", d.endSize, -1, 4096);
  r.number("endSizeVariance", d.endSizeVariance, 0, 4096);
  r.colour("startColor", d.startColor);
  r.colour("startColorVariance", d.startColorVariance);
  r.colour("endColor", d.endColor);
  r.colour("endColorVariance", d.endColorVariance);
  r.number("startSpin", d.startSpin, -kBig, kBig);
  r.number("startSpinVariance", d.startSpinVariance, 0, kBig);
  r.number("endSpin", d.endSpin, -kBig, kBig);
  r.number("endSpinVariance", d.endSpinVariance, 0, kBig);
  r.vec2("positionVariance", d.positionVariance, kBig);
  r.flag("additive", d.additive);
  r.reportUnused();
  return d;
}

}  // namespace engine
