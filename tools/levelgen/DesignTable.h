#pragma once

#include <string>
#include <vector>

namespace levelgen {

// Bubble kinds a level may mix in beside plain bubbles and kittens.
enum class Feature {
  Plus,
  Ice,
  Iron,
  Vary,
  Thorn,
  Crystal,
  Minus,
  Cloud,
  Charge,
  SkillBubble,
  Chain,
  Death,
  Group,
  Random,
};

const char* featureName(Feature f);

// Board outlines.
enum class Shape {
  Block,
  Funnel,
  Tent,
  Pillars,
  Diamonds,
  Stalactites,
  Waves,
  Cage,
  Bands,
  Hourglass,
};

const char* shapeName(Shape s);

// Everything the builder needs to make one level.
struct LevelPlan {
  int level = 0;
  int episode = 0;  // 1..13
  int place = 0;    // 1..15 inside the episode
  std::string mode = "pet";
  int colours = 4;
  int rows = 10;
  int kittens = 0;        // pet levels
  int starGoal = 0;       // star levels: stars of row 1 to collect
  double difficulty = 0;  // 0 easy .. 1 hardest
  // The share of plays the greedy bot should win once the shots are set from play.
  double targetWin = 0.9;
  bool hard = false;
  bool breather = false;
  Shape shape = Shape::Block;
  std::vector<Feature> features;  // mixed in
  bool introduces = false;        // features.front() appears here for the first time
  std::vector<int> skills;        // 401..404
  std::vector<int> charges;
  std::string sequence;  // first launcher bubbles, or empty
  std::string pictures;  // goal pictures, or empty
  // Fixed values that the builder must not compute (levels whose rows are set by hand).
  int fixedShots = 0;
  int fixedScores[3] = {0, 0, 0};
};

// The plans of all 195 levels, in order.
std::vector<LevelPlan> makeDesignTable(unsigned long long seed);

}  // namespace levelgen
