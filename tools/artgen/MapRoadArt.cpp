// The world map's fourteen pictures as one landscape with one road through thirteen
// episodes, each with its own ground, road and scenery, and the button layout that puts the
// 195 level buttons and the ten locks on that road (both from MapRoad).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/Art.h"
#include "tools/artgen/MapRoad.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

using road::Point;

// Names what decoration() can draw. Its switch has no default branch, so a new value here draws
// nothing until it gets a case there.
enum class Deco {
  RoundTree,
  Pine,
  Flower,
  Palm,
  Lollipop,
  Bush,
  Cactus,
  Mushroom,
  Rock,
  Lily,
  Cloud,
  Star,
  SnowPine,
  LavaRock,
  Shell
};

// The look of one episode; kThemes holds one for each, and episode e is found at index e - 1. The
// colours are SVG colour strings that go straight into the drawing attributes.
struct Theme {
  const char* groundTop;
  const char* groundBottom;
  const char* road;
  const char* roadEdge;
  const char* roadMark;
  // scenery() picks one of the three slots by hash, so a kind listed twice comes up about two
  // times in three.
  Deco decos[3];
  // Colours the crown of Deco::RoundTree; the other kinds bring their own colours.
  Tone treeTone;
};

// Episode 1 at the bottom up to 13 at the top.
const Theme kThemes[13] = {
    {"#B8EB98",
     "#8FD978",
     "#F6DFAE",
     "#C99A5B",
     "#FFF7E2",
     {Deco::RoundTree, Deco::Flower, Deco::Rock},
     tone::leaf},
    {"#7CCB84",
     "#5AAE68",
     "#EBCB92",
     "#9C6B3A",
     "#FFF1D0",
     {Deco::Pine, Deco::RoundTree, Deco::Mushroom},
     tone::leaf},
    {"#FFEBB5",
     "#F9D88C",
     "#D9A066",
     "#8A5A2B",
     "#F6D4A2",
     {Deco::Palm, Deco::Shell, Deco::Rock},
     tone::leaf},
    {"#FFD0E6",
     "#FFAFD2",
     "#FFFFFF",
     "#E86FA6",
     "#FFB0D0",
     {Deco::Lollipop, Deco::Lollipop, Deco::Flower},
     tone::pink},
    {"#E4D8FF",
     "#C8B5F5",
     "#F7EFDC",
     "#9C84C9",
     "#FFFFFF",
     {Deco::Bush, Deco::Flower, Deco::RoundTree},
     tone::purple},
    {"#F8D99A",
     "#EDB873",
     "#FCEACB",
     "#B7793C",
     "#FFF8E8",
     {Deco::Cactus, Deco::Rock, Deco::Cactus},
     tone::leaf},
    {"#A6DFA6",
     "#79C794",
     "#EDD7AE",
     "#8F6A42",
     "#FFF6DE",
     {Deco::Mushroom, Deco::Mushroom, Deco::Pine},
     tone::leaf},
    {"#F8CD8A",
     "#EAA863",
     "#F8E5BB",
     "#A8652C",
     "#FFF6DC",
     {Deco::RoundTree, Deco::Rock, Deco::Flower},
     tone::orange},
    {"#9ADBF4",
     "#6EC3EA",
     "#E4B884",
     "#7A4E25",
     "#F6D9B0",
     {Deco::Lily, Deco::Lily, Deco::Rock},
     tone::leaf},
    {"#F4F9FF",
     "#DCEBF8",
     "#CFE1F1",
     "#8AA9C4",
     "#FFFFFF",
     {Deco::SnowPine, Deco::SnowPine, Deco::Rock},
     tone::leaf},
    {"#D49A86",
     "#B06E61",
     "#F3C690",
     "#6E3A2E",
     "#FFE3B8",
     {Deco::LavaRock, Deco::Rock, Deco::LavaRock},
     tone::orange},
    {"#D6ECFF",
     "#B3D8FB",
     "#FFFFFF",
     "#9CC3EA",
     "#E4F2FF",
     {Deco::Cloud, Deco::Cloud, Deco::Star},
     tone::sky},
    {"#453E86",
     "#2C275F",
     "#8D7BE0",
     "#4E3E86",
     "#D2CBFF",
     {Deco::Star, Deco::Star, Deco::Cloud},
     tone::violet},
};

// One placed piece of scenery. x and y are map coordinates of its foot, with y up, and size is the
// scale that most measures in decoration() are fractions of. The episode is kept so that drawing
// can find the theme again.
struct Item {
  double x, y, size;
  Deco kind;
  int episode;
};

// Whole-number hash for the scenery's placement: the same map every time it is drawn.
uint32_t hash(uint32_t v) {
  // Shifts with xor and multiplications by odd numbers can all be undone, so two different inputs
  // never give the same result. Unsigned overflow simply wraps. Zero stays zero.
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

// Turns a seed into a fraction from 0 up to but not including 1: the low 24 bits of the hash
// divided by 2 to the 24th. The same seed gives the same fraction, so callers use seed, seed + 1
// and so on for independent values.
double unit(uint32_t seed) {
  return (hash(seed) & 0xFFFFFF) / double(0x1000000);
}

// Distance from a map point to the nearest tested sample of the centre line. Every eighth sample
// is tested; these lie at most about 11 px apart, so at the distances scenery() asks about, the
// result is too large by well under a pixel.
double distanceToRoad(double x, double y) {
  double best = 1e9;
  const auto& line = road::centreLine();
  for (size_t i = 0; i < line.size(); i += 8) {
    // The vertical gap alone is never more than the real distance, so a sample that fails here
    // cannot improve on best and the costlier hypot is skipped.
    if (std::abs(line[i].y - y) > best) continue;
    best = std::min(best, std::hypot(line[i].x - x, line[i].y - y));
  }
  return best;
}

// Places the scenery for the whole map once, on the first call, and hands the same list to every
// picture. Placing it per picture would let an item near a seam differ between the two pictures
// that show it.
const std::vector<Item>& scenery() {
  static const std::vector<Item> items = [] {
    std::vector<Item> out;
    for (int e = 1; e <= road::kEpisodes; ++e) {
      // episodeBottom(14) lies above the map at 9980, so the last episode is cut at the map height
      // of 8800.
      const double bottom = road::episodeBottom(e),
                   top = std::min(road::episodeBottom(e + 1), 8800.0);
      // One try for every 8 px of height, so a stretch 640 px high gets 80 tries. Tries that fail
      // the tests below are dropped and not repeated, so fewer items come out.
      const int tries = static_cast<int>((top - bottom) / 8);
      for (int i = 0; i < tries; ++i) {
        // Each try uses four seeds in a row, for x, y, size and kind. Tries of one episode are
        // 7919 apart, so their seeds do not overlap. Changing either factor moves all the scenery.
        const uint32_t seed = static_cast<uint32_t>(e * 100003 + i * 7919);
        // x falls between 20 and 700, and y between 30 px above the episode's bottom and 10 px
        // below its top.
        const double x = 20 + unit(seed) * 680,
                     y = bottom + 30 + unit(seed + 1) * (top - bottom - 40);
        // Sizes run from 34 to just under 64.
        const double size = 34 + unit(seed + 2) * 30;
        // The road's edge stroke reaches 35 px from the centre line. An item of size 40 must have
        // its foot at least 72 + 20 = 92 px away, which leaves 57 px to the edge.
        if (distanceToRoad(x, y) < 72 + size * 0.5) continue;
        bool crowded = false;
        for (const Item& o : out) {
          // Two items of size 40 need (40 + 40) * 0.55 = 44 px between their feet. The list
          // already holds the episodes below, so the spacing also holds across an episode border.
          if (std::hypot(o.x - x, o.y - y) < (o.size + size) * 0.55) {
            crowded = true;
            break;
          }
        }
        if (crowded) continue;
        const Deco kind = kThemes[e - 1].decos[hash(seed + 3) % 3];
        out.push_back({x, y, size, kind, e});
      }
    }
    // Far things first: higher on the map is further back.
    std::sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.y > b.y; });
    return out;
  }();
  return items;
}

// One picture's slice of the map: map height `top` is the picture's top edge.
struct Slice {
  // A reference to the caller's document, so a Slice must not outlive it.
  SvgDoc& d;
  double top;
  // Map y grows upwards and SVG y downwards. In picture 2, whose top is 1340, map height 1300
  // becomes 1340 - 1300 = 40.
  double sy(double mapY) const { return top - mapY; }
};

// Paints the ground of the episodes that reach into this picture, from the lowest up. The order
// matters: each episode's ground runs 40 px past its top, and the next one is painted over that
// strip with its wavy lower edge.
void ground(Slice& s, double bottom, double frameTop) {
  for (int e = 1; e <= road::kEpisodes; ++e) {
    const double eb = road::episodeBottom(e), et = road::episodeBottom(e + 1);
    // The 60 px margin covers both the 40 px overrun at the top and the waves at the lower edge,
    // which dip at most 26 + 12 = 38 px below eb.
    if (et + 60 < bottom || eb - 60 > frameTop) continue;
    const Theme& t = kThemes[e - 1];
    // The gradient's ends come from the episode's own heights, not the picture's, so the shading
    // carries on when a seam cuts through an episode.
    const std::string g = s.d.linear(0, s.sy(std::min(et, 8800.0)), 0, s.sy(eb),
                                     {{0, t.groundTop}, {1, t.groundBottom}}, true);
    // The lower edge rolls like a hill line over the episode below.
    std::string path = fmt("M-10 %.1f ", s.sy(et + 40));
    // Starting at -10 and ending at 730 keeps the side edges of the shape outside the 720 px
    // picture.
    for (double x = -10; x <= 730; x += 20) {
      // The two waves add up to at most 38 px, less than the 40 px overrun of the episode below,
      // so no gap opens under a crest. Adding e shifts the waves so that the borders differ in
      // shape.
      const double y = eb + 26 * std::sin(x / 57.0 + e) + 12 * std::sin(x / 23.0 + 2 * e);
      path += fmt("L%.1f %.1f ", x, s.sy(e == 1 ? -20 : y));
    }
    path += fmt("L730 %.1f Z", s.sy(et + 40));
    s.d.add(fmt("<path d=\"%s\" fill=\"%s\"/>", path.c_str(), g.c_str()));
    if (e > 1) {  // a soft darker rim along the hill line
      std::string rim = "M-10 ";
      bool first = true;
      for (double x = -10; x <= 730; x += 20) {
        const double y = eb + 26 * std::sin(x / 57.0 + e) + 12 * std::sin(x / 23.0 + 2 * e);
        rim += fmt("%s%.1f %.1f ", first ? "" : "L", x, s.sy(y));
        first = false;
      }
      s.d.add(
          fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"6\" "
              "stroke-opacity=\"0.35\" stroke-linejoin=\"round\"/>",
              rim.c_str(), t.roadEdge));
    }
    // Soft patches of light on the ground.
    for (int i = 0; i < 10; ++i) {
      // The seed depends on the episode and the patch number but not on the picture, so a patch
      // across a seam has the same place and size in both pictures.
      const uint32_t seed = static_cast<uint32_t>(e * 7331 + i * 131);
      const double x = unit(seed) * 720, y = eb + unit(seed + 1) * (std::min(et, 8800.0) - eb);
      // A patch is at most 32 px high to either side of its centre, so the 80 px margin keeps
      // those that reach in from outside.
      if (y < bottom - 80 || y > frameTop + 80) continue;
      s.d.add(
          fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#FFFFFF\" "
              "fill-opacity=\"0.16\"/>",
              x, s.sy(y), 60 + unit(seed + 2) * 60, 18 + unit(seed + 3) * 14));
    }
  }
}

// Draws the part of the road that crosses this picture as four strokes over the same points,
// widest first, so that each narrower one leaves a border of the one beneath.
void roadPath(Slice& s, double bottom, double frameTop) {
  const auto& line = road::centreLine();
  // One stroke per episode stretch, so each has its own colours; the stretches overlap by a
  // few samples to join without a seam.
  for (int e = 1; e <= road::kEpisodes; ++e) {
    const double eb = road::episodeBottom(e), et = road::episodeBottom(e + 1);
    if (et < bottom - 100 || eb > frameTop + 100) continue;
    std::string d;
    // Every fourth sample is enough here: the points are then about 1.7 px apart in height.
    for (size_t i = 0; i < line.size(); i += 4) {
      const Point p = line[i];
      // Sample heights rise steadily along the road, so the kept points form one unbroken run and
      // a single M can start the path. The path goes on up to 100 px outside the picture, which
      // puts the round stroke ends out of sight.
      if (p.y < std::max(eb, bottom - 100) - 6 || p.y > std::min(et, frameTop + 100) + 6) continue;
      d += fmt("%s%.1f %.1f ", d.empty() ? "M" : "L", p.x, s.sy(p.y));
    }
    // An episode can reach into a picture where the road does not. Picture 14 covers 9260 to 9980,
    // while the road ends at 8610, so episode 13 has no points there.
    if (d.empty()) continue;
    const Theme& t = kThemes[e - 1];
    // The shadow goes first; it is 6 px wider than the road's edge and moved 6 px down.
    s.d.add(
        fmt("<path d=\"%s\" fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.12\" "
            "stroke-width=\"76\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
            "transform=\"translate(0 6)\"/>",
            d.c_str()));
    s.d.add(
        fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"70\" "
            "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
            d.c_str(), t.roadEdge));
    // 58 px on top of 70 leaves 6 px of edge colour showing on either side.
    s.d.add(
        fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"58\" "
            "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
            d.c_str(), t.road));
    // Dashes of 2 px with round ends on a 7 px stroke come out as short dots, one every 24 px.
    s.d.add(
        fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"7\" "
            "stroke-dasharray=\"2 22\" stroke-linecap=\"round\"/>",
            d.c_str(), t.roadMark));
  }
}

// x and y are the map position of the foot; w and h are pixels, with h measured upwards from
// there.
void trunk(Slice& s, double x, double y, double w, double h) {
  s.d.add(roundRect(x - w / 2, s.sy(y) - h, w, h, w * 0.4,
                    "fill=\"#A5652E\" stroke=\"#5A3313\" stroke-width=\"2\""));
}

// Scales with the item and sits 2 px below its foot. Call it before drawing the body, which then
// covers the shadow.
void shadow(Slice& s, const Item& it) {
  softShadow(s.d, it.x, s.sy(it.y) + 2, it.size * 0.45, it.size * 0.13, 0.22);
}

// Draws one item standing on its foot. Heights are subtracted from sy because SVG y grows
// downwards. Colour choices hash the map position, not the picture position, so an item shown in
// two pictures looks the same in both.
void decoration(Slice& s, const Item& it) {
  const double x = it.x, y = it.y, z = it.size;
  const double sy = s.sy(y);
  const Theme& t = kThemes[it.episode - 1];
  switch (it.kind) {
    case Deco::RoundTree:
      shadow(s, it);
      trunk(s, x, y, z * 0.2, z * 0.6);
      // For z = 40 the crown's centre is 34 px up with a radius of 20, so it starts 14 px above
      // the foot and hides the top of the 24 px trunk.
      glossyBall(s.d, x, sy - z * 0.85, z * 0.5, t.treeTone, 2.5);
      break;
    case Deco::Pine:
    case Deco::SnowPine: {
      shadow(s, it);
      trunk(s, x, y, z * 0.18, z * 0.35);
      const bool snow = it.kind == Deco::SnowPine;
      for (int k = 0; k < 3; ++k) {
        // The tiers start at 0.3, 0.68 and 1.06 of z and are 0.62 z high, so each covers the tip
        // of the one below by 0.24 z.
        const double by = sy - z * (0.3 + 0.38 * k), w = z * (0.62 - 0.14 * k);
        s.d.add(
            polygon({{x - w, by}, {x + w, by}, {x, by - z * 0.62}},
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"2.5\" stroke-linejoin=\"round\"",
                        snow ? "#5FA37A" : "#3E9A58", "#1E5631")));
        // At 0.34 z above its base a tier has narrowed to about 0.45 of its half width w, so the
        // snow cap fits the tier's slopes.
        if (snow)
          s.d.add(polygon(
              {{x - w * 0.45, by - z * 0.34}, {x + w * 0.45, by - z * 0.34}, {x, by - z * 0.62}},
              "fill=\"#FFFFFF\" stroke=\"#B8D4EA\" stroke-width=\"1.5\" "
              "stroke-linejoin=\"round\""));
      }
      break;
    }
    case Deco::Flower: {
      const char* petals[4] = {"#FF8FB8", "#FFE45C", "#FFFFFF", "#B28CFF"};
      for (int k = 0; k < 3; ++k) {
        // Three flowers side by side; k % 2 lifts the middle one.
        const double fx = x + (k - 1) * z * 0.35, fy = sy - (k % 2) * z * 0.2;
        s.d.add(fmt("<path d=\"M%.1f %.1f L%.1f %.1f\" stroke=\"#2F9E2A\" stroke-width=\"3\"/>", fx,
                    fy, fx, fy - z * 0.35));
        for (int p = 0; p < 5; ++p) {
          // 1.2566 is a fifth of a full turn in radians, so five petals close the ring.
          const double a = p * 1.2566;
          // The colour hash takes x and k but not p, so the five petals of a flower match while
          // its neighbours may differ.
          s.d.add(
              fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\" stroke=\"#9A4F6E\" "
                  "stroke-width=\"1\"/>",
                  fx + std::cos(a) * z * 0.1, fy - z * 0.4 + std::sin(a) * z * 0.1, z * 0.08,
                  petals[(hash(static_cast<uint32_t>(x * 13 + k)) >> 3) % 4]));
        }
        s.d.add(fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFC83A\"/>", fx,
                    fy - z * 0.4, z * 0.06));
      }
      break;
    }
    case Deco::Palm: {
      shadow(s, it);
      s.d.add(
          fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f\" fill=\"none\" stroke=\"#8A5A2B\" "
              "stroke-width=\"%.1f\" stroke-linecap=\"round\"/>",
              x, sy, x + z * 0.3, sy - z * 0.6, x + z * 0.1, sy - z * 1.1, z * 0.16));
      for (int k = 0; k < 5; ++k) {
        // The angles run from -2.6 to -0.4. Negative angles point up in SVG, so the leaves fan out
        // over the trunk's top from left to right.
        const double a = -2.6 + k * 0.55;
        const double lx = x + z * 0.1 + std::cos(a) * z * 0.6,
                     ly = sy - z * 1.1 + std::sin(a) * z * 0.4;
        // The curve's middle point is raised by 0.2 z and its end lowered by 0.15 z, which makes
        // the leaf droop.
        s.d.add(
            fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f\" fill=\"none\" stroke=\"#2F9E2A\" "
                "stroke-width=\"%.1f\" stroke-linecap=\"round\"/>",
                x + z * 0.1, sy - z * 1.1, (x + z * 0.1 + lx) / 2, ly - z * 0.2, lx, ly + z * 0.15,
                z * 0.14));
      }
      break;
    }
    case Deco::Lollipop: {
      shadow(s, it);
      s.d.add(roundRect(x - 3, sy - z, 6, z, 3,
                        "fill=\"#FFFFFF\" stroke=\"#C9A0B4\" stroke-width=\"1.5\""));
      const char* swirl[3] = {"#FF6FAE", "#48A8F5", "#FFC83A"};
      const char* c = swirl[hash(static_cast<uint32_t>(x * 7 + y)) % 3];
      s.d.add(
          fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFFFFF\" stroke=\"%s\" "
              "stroke-width=\"3\"/>",
              x, sy - z, z * 0.42, c));
      // Two half circles in relative coordinates: the first goes 0.28 z to the right, the second,
      // half as wide, 0.14 z back, so the line curls inwards.
      s.d.add(
          fmt("<path d=\"M%.1f %.1f a%.1f %.1f 0 1 1 %.1f 0 a%.1f %.1f 0 1 1 %.1f 0\" "
              "fill=\"none\" stroke=\"%s\" stroke-width=\"%.1f\"/>",
              x - z * 0.28, sy - z, z * 0.14, z * 0.14, z * 0.28, z * 0.07, z * 0.07, -z * 0.14, c,
              z * 0.08));
      gloss(s.d, x, sy - z, z * 0.42, 0.7);
      break;
    }
    case Deco::Bush:
      shadow(s, it);
      for (int k = 0; k < 3; ++k)
        s.d.add(
            fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#8E6BD8\" "
                "stroke=\"#4B2F8F\" stroke-width=\"2\"/>",
                x + (k - 1) * z * 0.3, sy - z * 0.3 - (k % 2) * z * 0.1, z * 0.26, z * 0.3));
      for (int k = 0; k < 6; ++k)
        s.d.add(fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#D8C4FF\"/>",
                    x + (k - 2.5) * z * 0.15, sy - z * (0.35 + 0.2 * (k % 3)), z * 0.05));
      break;
    case Deco::Cactus: {
      shadow(s, it);
      const char* attrs = "fill=\"#5CB85C\" stroke=\"#22602A\" stroke-width=\"2.5\"";
      s.d.add(roundRect(x - z * 0.14, sy - z, z * 0.28, z, z * 0.14, attrs));
      s.d.add(roundRect(x - z * 0.42, sy - z * 0.7, z * 0.2, z * 0.36, z * 0.1, attrs));
      s.d.add(roundRect(x + z * 0.22, sy - z * 0.85, z * 0.2, z * 0.4, z * 0.1, attrs));
      break;
    }
    case Deco::Mushroom: {
      shadow(s, it);
      s.d.add(roundRect(x - z * 0.14, sy - z * 0.5, z * 0.28, z * 0.5, z * 0.1,
                        "fill=\"#FFF1CF\" stroke=\"#9A7440\" stroke-width=\"2\""));
      // The cap starts at 0.45 z, a little below the stem's top at 0.5 z, and is drawn later, so
      // it hides the join.
      s.d.add(
          fmt("<path d=\"M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z\" fill=\"#F0433F\" "
              "stroke=\"#6E0A1E\" stroke-width=\"2.5\"/>",
              x - z * 0.45, sy - z * 0.45, z * 0.45, z * 0.4, x + z * 0.45, sy - z * 0.45));
      for (int k = 0; k < 3; ++k)
        s.d.add(fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFFFFF\"/>",
                    x + (k - 1) * z * 0.22, sy - z * (0.62 + 0.08 * (k % 2)), z * 0.07));
      break;
    }
    case Deco::Rock:
    case Deco::LavaRock: {
      const bool lava = it.kind == Deco::LavaRock;
      // The centre is 0.2 z up but the half height is 0.26 z, so the rock sinks slightly below its
      // foot line: 2.4 px for z = 40.
      s.d.add(
          fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"%s\" "
              "stroke=\"%s\" stroke-width=\"2.5\"/>",
              x, sy - z * 0.2, z * 0.4, z * 0.26, lava ? "#5E3A36" : "#B9BEC6",
              lava ? "#2A1512" : "#5C636D"));
      s.d.add(
          fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#FFFFFF\" "
              "fill-opacity=\"0.35\"/>",
              x - z * 0.12, sy - z * 0.3, z * 0.14, z * 0.07));
      if (lava)
        s.d.add(
            fmt("<path d=\"M%.1f %.1f l%.1f %.1f l%.1f %.1f\" fill=\"none\" stroke=\"#FF9A2E\" "
                "stroke-width=\"3\" stroke-linecap=\"round\"/>",
                x - z * 0.2, sy - z * 0.25, z * 0.15, -z * 0.1, z * 0.18, z * 0.08));
      break;
    }
    case Deco::Lily:
      s.d.add(
          fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#4FB0DD\" "
              "fill-opacity=\"0.6\"/>",
              x, sy - z * 0.15, z * 0.62, z * 0.24));
      // The large-arc flag keeps the bigger part of the ellipse, and the closing line cuts off the
      // rest as a straight edge.
      s.d.add(
          fmt("<path d=\"M%.1f %.1f A%.1f %.1f 0 1 1 %.1f %.1f L%.1f %.1f Z\" fill=\"#6ED64A\" "
              "stroke=\"#145214\" stroke-width=\"2\"/>",
              x, sy - z * 0.15, z * 0.34, z * 0.14, x + z * 0.2, sy - z * 0.25, x, sy - z * 0.15));
      s.d.add(
          fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FF9ECB\" stroke=\"#B8427A\" "
              "stroke-width=\"1.5\"/>",
              x - z * 0.1, sy - z * 0.22, z * 0.09));
      break;
    case Deco::Shell:
      s.d.add(
          fmt("<path d=\"M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z\" fill=\"#FFD0E6\" "
              "stroke=\"#D23C80\" stroke-width=\"2\"/>",
              x - z * 0.25, sy, z * 0.25, z * 0.25, x + z * 0.25, sy));
      break;
    case Deco::Cloud:
      // Odd puffs are higher and larger, which gives the cloud its uneven outline.
      for (int k = 0; k < 4; ++k)
        s.d.add(
            fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFFFFF\" "
                "fill-opacity=\"0.92\" stroke=\"#BFD9F2\" stroke-width=\"1.5\"/>",
                x + (k - 1.5) * z * 0.3, sy - z * 0.3 - (k % 2) * z * 0.15,
                z * (0.26 + 0.06 * (k % 2))));
      break;
    case Deco::Star:
      sparkle(s.d, x, sy - z * 0.4, z * 0.32, it.episode == 13 ? "#FFF4B8" : "#FFFFFF", 0.95);
      s.d.add(
          fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFFFFF\" fill-opacity=\"0.7\"/>",
              x + z * 0.5, sy - z * 0.9, z * 0.05));
      break;
  }
}

// A stone gate over the road where an episode lock stands.
void lockGate(Slice& s, const Point& p) {
  const double x = p.x, sy = s.sy(p.y);
  // The pillars stand 62 px left and right of the lock and are 22 px wide, so 51 px stay free on
  // either side of it; the road's half width is 35 px. The gold ball reaches 6 px down over the
  // pillar's top.
  for (int side = -1; side <= 1; side += 2) {
    s.d.add(roundRect(x + side * 62 - 11, sy - 62, 22, 78, 6,
                      "fill=\"#C4C7CC\" stroke=\"#4A4E55\" stroke-width=\"3\""));
    glossyBall(s.d, x + side * 62, sy - 70, 14, tone::gold, 2.5);
  }
}

// Draws picture n, 1 to 14, in painting order: ground, road, gates, then scenery on top.
void mapPicture(ArtWriter& w, int n) {
  // The first picture is 620 px high and the others 720. Picture 2 thus covers 620 to 1340, and
  // picture 14 ends at 9980, the height episodeBottom() gives past the last episode.
  const int h = n == 1 ? 620 : 720;
  const double bottom = n == 1 ? 0 : 620 + (n - 2) * 720.0;
  const double top = bottom + h;
  SvgDoc d(720, h);
  Slice s{d, top};
  ground(s, bottom, top);
  roadPath(s, bottom, top);
  for (size_t i = 0; i < road::lockLevels().size(); ++i) {
    const Point p = road::lockPosition(static_cast<int>(i) + 1);
    // A gate near a seam passes this test for both pictures, and each shows its own part.
    if (p.y > bottom - 120 && p.y < top + 120) lockGate(s, p);
  }
  for (const Item& it : scenery()) {
    if (it.y < bottom - 80 || it.y > top + 90) continue;
    decoration(s, it);
  }
  w.picture(fmt("Tex/map/images/map%d.png", n), d);
}

// The layout of the map's buttons, written beside the other layouts when its text changes.
void writeButtonLayout(const std::filesystem::path& artRoot) {
  std::ostringstream out;
  out << "{\n  \"layout\": 1,\n  \"_about\": \"Written by tools/artgen (MapRoadArt.cpp): the level "
         "buttons and episode locks on the map's road.\",\n"
      << "  \"root\": {\n    \"type\": \"Node\", \"name\": \"MapButtons\", \"size\": [720, 8800],\n"
      << "    \"children\": [\n";
  // Every level entry ends in a comma because the lock entries follow in the same list.
  for (int level = 1; level <= road::kLevels; ++level) {
    const Point p = road::levelPosition(level);
    out << fmt(
        "      {\"type\": \"Button\", \"name\": \"LvBtn%d\", \"frames\": true, "
        "\"normal\": \"dtgk_ludian_guoguan.png\", \"scale\": 0.8, \"position\": [%.0f, %.0f]},\n",
        level, p.x, p.y);
  }
  for (size_t i = 0; i < road::lockLevels().size(); ++i) {
    const Point p = road::lockPosition(static_cast<int>(i) + 1);
    // Locks sit 10 px above their road point. The last one leaves out the comma, which JSON does
    // not allow before the closing bracket.
    out << fmt(
        "      {\"type\": \"Button\", \"name\": \"Lock%zu\", \"frames\": true, "
        "\"normal\": \"map_lock.png\", \"scale\": 0.8, \"position\": [%.0f, %.0f]}%s\n",
        i + 1, p.x, p.y + 10, i + 1 == road::lockLevels().size() ? "" : ",");
  }
  out << "    ]\n  }\n}\n";
  // The data folder is a sibling of the art folder: with /p/art as artRoot the file is
  // /p/data/WorldScene/MapButtons.json.
  const std::filesystem::path file =
      artRoot.parent_path() / "data" / "WorldScene" / "MapButtons.json";
  std::filesystem::create_directories(file.parent_path());
  // If the file does not exist yet, old stays empty, differs from the new text, and the file gets
  // written.
  std::ifstream in(file);
  std::stringstream old;
  old << in.rdbuf();
  // Leaving an equal file alone keeps its modification time.
  if (old.str() == out.str()) return;
  std::ofstream(file) << out.str();
}

}  // namespace

// Declared outside the unnamed namespace on purpose: inside it, this would name a different
// function and the link would fail.
void drawMapHud(ArtWriter& w);  // MapHudArt.cpp

// Entry point for the map: writes the HUD frames, the fourteen pictures and the button layout,
// which shares its positions with the pictures through MapRoad.
void drawMapRoad(ArtWriter& w, const std::filesystem::path& artRoot) {
  drawMapHud(w);
  for (int n = 1; n <= 14; ++n) mapPicture(w, n);
  // writeButtonLayout() takes the parent of this path, so it must be absolute and free of dots:
  // the parent of a plain "." would be empty.
  std::filesystem::path root = std::filesystem::absolute(artRoot).lexically_normal();
  // A path such as /p/art/ has an empty last part, and its parent is /p/art itself. Without this
  // step the data folder would land inside the art folder.
  if (!root.has_filename()) root = root.parent_path();
  writeButtonLayout(root);
}

}  // namespace artgen
