#pragma once

namespace engine {

// What a shape is made of. Mass comes from density times area (pixel units), so a circle
// of radius 25 and density 1 weighs about 1963.
//
// Two touching shapes combine by one rule: the contact's restitution is the product of the
// two restitutions and its friction the product of the two frictions (Chipmunk's own rule).
// A ball of restitution 0.8 on a wall of restitution 1 bounces with 0.8; on a slot of 0.9,
// with 0.72.
struct PhysicsMaterial {
  float density = 1;
  float restitution = 0.5f;
  float friction = 0.5f;
};

}  // namespace engine
