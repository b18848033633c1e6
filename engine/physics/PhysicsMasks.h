#pragma once

#include <cstdint>

namespace engine {

// The three 32-bit masks of a body. Two rules read them, both symmetric:
//
// - Collision: two bodies collide when the category of each shares a bit with the
//   collision mask of the other.
// - Contact report: the world's contact-begin handler hears of two touching bodies when
//   the category of each shares a bit with the contact-test mask of the other. A pair
//   that is reported but does not collide passes through after the report (a sensor);
//   a pair that collides but is not reported just bounces.
//
// Two static bodies never touch at all.
struct PhysicsMasks {
  uint32_t category = 0xFFFFFFFFu;
  uint32_t collision = 0xFFFFFFFFu;
  uint32_t contactTest = 0;
  constexpr bool operator==(const PhysicsMasks&) const = default;
};

constexpr bool masksCollide(const PhysicsMasks& a, const PhysicsMasks& b) {
  return (a.category & b.collision) != 0 && (b.category & a.collision) != 0;
}

constexpr bool masksReportContact(const PhysicsMasks& a, const PhysicsMasks& b) {
  return (a.category & b.contactTest) != 0 && (b.category & a.contactTest) != 0;
}

}  // namespace engine
