// Pieces of the level's dialogs and the shop: win stars and their sockets, the hard-level
// mark, the offer and purchase pictures, trays, shop cards and rows, badges, the turning
// light, the spinner and the tutorial's speech bubble. Panels, ribbons and buttons are the
// kit's (KitArt.cpp); these sit on them.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The sunken cream of a socket or a well in a panel sheet.
const Tone kSocket{"#FFF4DC", "#E9CF9E", "#CDAE76", "#9A7440"};

// The star and its socket have the same picture size and nearly the same centre, so the star can
// be laid over the socket without an offset.
void winStars(ArtWriter& w) {
  {
    SvgDoc d(132, 132);
    // A third value in a stop is its opacity. The halo fades to 0 at the edge of its circle, so no
    // rim shows.
    const std::string halo = d.radial(0.5, 0.5, 0.5, {{0, "#FFF3B0", 0.85}, {1, "#FFF3B0", 0}});
    d.add(fmt("<circle cx=\"66\" cy=\"68\" r=\"64\" fill=\"%s\"/>", halo.c_str()));
    roundStar(d, 66, 72, 58, tone::gold, 5);
    // A second, smaller star of light inside gives the big star its depth.
    d.add(
        fmt("<polygon points=\"%s\" fill=\"#FFFFFF\" fill-opacity=\"0.28\" "
            "stroke-linejoin=\"round\"/>",
            starPoints(66, 74, 30, 14, 5).c_str()));
    d.add(
        "<path d=\"M44 52 Q52 36 64 30\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"7\" "
        "stroke-linecap=\"round\" stroke-opacity=\"0.85\"/>");
    sparkle(d, 108, 26, 10, "#FFFFFF");
    sparkle(d, 22, 104, 6, "#FFFFFF", 0.9);
    w.frame(kGameAtlas, "win_star.png", d);
  }
  {  // The empty place of a star: pressed into the sheet.
    SvgDoc d(132, 132);
    // The same star is stroked twice, 14 wide and then 9 wide. Half of a stroke lies outside the
    // shape, so 7 - 4.5 = 2.5 of the darker line remains visible as the outline. The round joins
    // soften the points.
    d.add(
        fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"14\" "
            "stroke-linejoin=\"round\"/>",
            starPoints(66, 74, 54, 25, 5).c_str(), kSocket.dark.c_str(), kSocket.line.c_str()));
    d.add(
        fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"9\" "
            "stroke-linejoin=\"round\"/>",
            starPoints(66, 74, 54, 25, 5).c_str(), kSocket.base.c_str(), kSocket.dark.c_str()));
    // Light falls on the lower edge of a hollow.
    d.add(
        fmt("<polygon points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"3\" "
            "stroke-linejoin=\"round\" stroke-opacity=\"0.9\" transform=\"translate(0 3)\"/>",
            starPoints(66, 74, 46, 21, 5).c_str(), kSocket.light.c_str()));
    w.frame(kGameAtlas, "win_star_bg.png", d);
  }
}

// Painted from back to front. The glow's radius is 42 against the ball's 32, so a 10 unit ring of
// it stays visible around the ball.
void hardMark(ArtWriter& w) {
  SvgDoc d(88, 88);
  softShadow(d, 44, 80, 30, 5, 0.3);
  const std::string glow = d.radial(0.5, 0.5, 0.5, {{0, "#FF8A3D", 0.8}, {1, "#FF8A3D", 0}});
  d.add(fmt("<circle cx=\"44\" cy=\"42\" r=\"42\" fill=\"%s\"/>", glow.c_str()));
  glossyBall(d, 44, 42, 32, tone::night, 3.5);
  d.add(
      fmt("<circle cx=\"44\" cy=\"42\" r=\"26\" fill=\"none\" stroke=\"%s\" "
          "stroke-width=\"3\"/>",
          tone::gold.base.c_str()));
  colourMark(d, 1, 44, 43, 36, "#FF7A2E", "#5A1200", 2.5);
  // Takes the ball's own centre and radius and comes last, so that the shine also lies over the
  // gold ring and the mark.
  gloss(d, 44, 42, 32, 0.5);
  w.frame(kGameAtlas, "mark_hard.png", d);
}

// Ten more shots: a heap of bubbles in the four colours with a green plus.
void offerPicture(ArtWriter& w) {
  SvgDoc d(220, 160);
  softShadow(d, 110, 148, 90, 9, 0.3);
  // The list goes from the bottom row up, and later bubbles are painted over earlier ones.
  // Neighbours in a row are 54 apart, twice the size 27, and the upper rows sit half a step to the
  // side. The colours are arranged so that no two touching bubbles match; keep that when changing
  // one.
  const struct {
    int colour;
    double x, y;
  } heap[] = {{1, 56, 116}, {3, 110, 118}, {4, 164, 116}, {2, 83, 72}, {1, 137, 72}, {3, 110, 30}};
  for (const auto& b : heap) colourBubble(d, b.colour, b.x, b.y, 27);
  glossyBall(d, 184, 40, 26, tone::leaf, 3.5);
  // The plus is stroked twice, dark at 11 and white at 6, which leaves a 2.5 border. The strike,
  // tick and cross pictures in this file get their outlines in the same way.
  d.add(
      "<path d=\"M184 26 L184 54 M170 40 L198 40\" stroke=\"#145214\" stroke-width=\"11\" "
      "stroke-linecap=\"round\"/><path d=\"M184 26 L184 54 M170 40 L198 40\" "
      "stroke=\"#FFFFFF\" stroke-width=\"6\" stroke-linecap=\"round\"/>");
  sparkle(d, 30, 40, 9, "#FFFFFF");
  w.frame(kGameAtlas, "offer_bubbles.png", d);
}

void trays(ArtWriter& w) {
  SvgDoc d(150, 150);
  softShadow(d, 75, 142, 60, 6, 0.25);
  const std::string rim = d.linear(0, 0, 0, 1, {{0, "#FFFFFF"}, {1, kSocket.base}});
  // The rim ends at y 140, leaving the last 10 units of the picture for the shadow.
  d.add(roundRect(
      4, 4, 142, 136, 30,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", rim.c_str(), kSocket.line.c_str())));
  const std::string well = d.radial(0.5, 0.42, 0.6, {{0, "#FFFDF6"}, {1, kSocket.base}});
  // The well is inset 12 at the sides, 10 at the top and 14 at the bottom, so the lower rim looks
  // thicker. Its corner radius is smaller than the rim's to keep the border even around the
  // corners.
  d.add(roundRect(
      16, 14, 118, 112, 22,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"2.5\"", well.c_str(), kSocket.dark.c_str())));
  w.frame(kGameAtlas, "tray_bg.png", d);
}

void brokenHeart(ArtWriter& w) {
  SvgDoc d(150, 140);
  softShadow(d, 75, 132, 52, 6, 0.25);
  // Two halves of one heart, split by a zigzag and tipped apart.
  const std::string crack = "L50 21 L42 40 L56 54 L44 70 L50 90";
  // Starts at the lower tip, goes round the left lobe to the dip at (50, 21) and returns down the
  // crack. The path is left open here; the closing Z is added where it is drawn.
  const std::string left = "M50 90 C20 68 5 52 5 32 C5 17 17 7 30 7 C39 7 46 12 50 21 " + crack;
  // Goes round the right lobe from the dip to the tip and climbs back through the crack's points
  // in reverse order. These are written out by hand, so a change to crack must be repeated here or
  // the halves no longer match.
  const std::string right =
      "M50 21 C54 12 61 7 70 7 C83 7 95 17 95 32 C95 52 80 68 50 90 "
      "L44 70 L56 54 L42 40 Z";
  const std::string body = d.radial(
      0.38, 0.3, 0.8, {{0, tone::pink.light}, {0.45, tone::pink.base}, {1, tone::pink.dark}});
  const std::string attrs =
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"5\" "
          "stroke-linejoin=\"round\"",
          body.c_str(), tone::pink.line.c_str());
  // SVG applies the transforms from right to left: the half is tipped about (50, 60), then
  // enlarged, then moved. The other half tips the opposite way and is moved 12 further right,
  // which opens the gap.
  d.add(
      fmt("<g transform=\"translate(10 8) scale(1.22) rotate(-8 50 60)\"><path d=\"%s Z\" %s/>"
          "<ellipse cx=\"27\" cy=\"27\" rx=\"11\" ry=\"7\" fill=\"#FFFFFF\" "
          "fill-opacity=\"0.8\" transform=\"rotate(-35 27 27)\"/></g>",
          left.c_str(), attrs.c_str()));
  d.add(fmt("<g transform=\"translate(22 8) scale(1.22) rotate(8 50 60)\"><path d=\"%s\" %s/></g>",
            right.c_str(), attrs.c_str()));
  w.frame(kGameAtlas, "heart_broken.png", d);
}

// Rays of gold light behind a new booster; the dialog turns it.
void unlockLight(ArtWriter& w) {
  SvgDoc d(320, 320);
  // The light runs out to opacity 0 at the rim, so the straight outer ends of the rays do not
  // show.
  const std::string fade =
      d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.95}, {0.25, "#FFE680", 0.8}, {1, "#FFC83A", 0}});
  std::string rays;
  for (int i = 0; i < 12; ++i) {
    // Twelve rays stand 30 degrees apart, each 0.22 radians or about 12.6 degrees wide. For i = 0
    // the outer corners are about (319, 142) and (319, 178). Both corners lie 160 from the centre,
    // half the picture, so the figure stays centred when it is turned.
    const double a0 = i * kPi / 6 - 0.11, a1 = i * kPi / 6 + 0.11;
    rays += fmt("M160 160 L%.2f %.2f L%.2f %.2f Z ", 160 + 160 * std::cos(a0),
                160 + 160 * std::sin(a0), 160 + 160 * std::cos(a1), 160 + 160 * std::sin(a1));
  }
  // The rays form one path so that they share a single gradient centred on the picture. As
  // separate paths, each would be shaded from the middle of its own box.
  d.add(fmt("<path d=\"%s\" fill=\"%s\"/>", rays.c_str(), fade.c_str()));
  const std::string core = d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.9}, {1, "#FFF3B0", 0}});
  d.add(fmt("<circle cx=\"160\" cy=\"160\" r=\"90\" fill=\"%s\"/>", core.c_str()));
  w.frame(kGameAtlas, "unlock_light.png", d);
}

void priceStrike(ArtWriter& w) {
  SvgDoc d(150, 48);
  d.add(
      "<path d=\"M10 38 L140 10\" stroke=\"#6E0A1E\" stroke-width=\"13\" "
      "stroke-linecap=\"round\"/><path d=\"M10 38 L140 10\" stroke=\"#F0433F\" "
      "stroke-width=\"7\" stroke-linecap=\"round\"/>");
  w.frame(kGameAtlas, "price_strike.png", d);
}

// A raised cream card: the rows of the pack shop and the cards of the diamond shop.
void raisedCard(SvgDoc& d, double w, double h, double r, const std::string& glowColour) {
  // Sizes are derived from w and h so that rows and cards share one look. The rim ends at h - 7
  // and leaves a strip for this shadow, which has to be painted first.
  softShadow(d, w / 2, h - 8, w * 0.46, 8, 0.25);
  const std::string edge = d.linear(0, 0, 0, 1, {{0, "#FFFFFF"}, {1, "#F2D9A8"}});
  d.add(roundRect(
      3, 3, w - 6, h - 10, r,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", edge.c_str(), kSocket.line.c_str())));
  const std::string sheet = d.linear(0, 0, 0, 1, {{0, "#FFFEF8"}, {1, "#FFF1D6"}});
  // The sheet is inset 8 at the sides and its corner radius is 6 smaller than the rim's, so r has
  // to be larger than 6.
  d.add(roundRect(11, 10, w - 22, h - 26, r - 6, fmt("fill=\"%s\"", sheet.c_str())));
  // An empty colour means no glow. The test keeps an empty string from being used as a gradient
  // colour.
  if (!glowColour.empty()) {
    const std::string glow = d.radial(0.5, 0.5, 0.5, {{0, glowColour, 0.55}, {1, glowColour, 0}});
    d.add(fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"%s\"/>", w / 2,
              h * 0.4, w * 0.4, h * 0.3, glow.c_str()));
  }
  // The highlight comes after the sheet and the glow, either of which would otherwise dim it.
  d.add(roundRect(20, 14, w - 40, 8, 4, "fill=\"#FFFFFF\" fill-opacity=\"0.9\""));
}

void shopPieces(ArtWriter& w) {
  {
    SvgDoc d(580, 140);
    // The card goes first, as its opaque sheet would cover the well.
    raisedCard(d, 580, 140, 30, "");
    // The icon's well on the left.
    const std::string well = d.radial(0.5, 0.45, 0.55, {{0, "#FFFFFF"}, {1, kSocket.base}});
    d.add(
        fmt("<circle cx=\"82\" cy=\"66\" r=\"50\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"3\"/>",
            well.c_str(), kSocket.dark.c_str()));
    w.frame(kGameAtlas, "shop_row.png", d);
  }
  {
    SvgDoc d(280, 250);
    raisedCard(d, 280, 250, 34, "#8FD3FF");
    w.frame(kGameAtlas, "shop_card.png", d);
  }
  {  // A sale tag: pointed left end with a hole, for "Save 20%".
    SvgDoc d(140, 56);
    const std::string fill =
        d.linear(0, 0, 0, 1, {{0, "#FF8FB0"}, {0.5, "#F0435F"}, {1, "#B8183F"}});
    // The left end runs to a point at y 28, half the height, and the two right corners are rounded
    // with quadratic curves. The text is not part of the picture.
    d.add(
        fmt("<path d=\"M4 28 L26 4 L128 4 Q136 4 136 12 L136 44 Q136 52 128 52 L26 52 Z\" "
            "fill=\"%s\" stroke=\"#6E0A2E\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>",
            fill.c_str()));
    // The hole is a cream disc, not an opening, so it looks like a hole on a sheet of a similar
    // cream.
    d.add(
        "<circle cx=\"24\" cy=\"28\" r=\"5\" fill=\"#FFF1CF\" stroke=\"#6E0A2E\" "
        "stroke-width=\"2.5\"/>");
    d.add(roundRect(34, 9, 94, 7, 3.5, "fill=\"#FFFFFF\" fill-opacity=\"0.5\""));
    w.frame(kGameAtlas, "save_badge.png", d);
  }
  {  // Counter well for numbers on a panel sheet (diamonds owned, prices).
    SvgDoc d(200, 60);
    // Dark at the top and light at the bottom makes the pill look sunken, the reverse of the
    // raised cards. Its radius 28 is half of the height 56, which gives fully round ends.
    const std::string fill =
        d.linear(0, 0, 0, 1, {{0, kSocket.dark}, {0.25, kSocket.base}, {1, "#F6E4C0"}});
    d.add(roundRect(
        2, 2, 196, 56, 28,
        fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", fill.c_str(), kSocket.line.c_str())));
    w.frame(kGameAtlas, "label_pill.png", d);
  }
}

void spinner(ArtWriter& w) {
  SvgDoc d(112, 112);
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and goes clockwise, because y grows downwards, in steps of 36 degrees.
    const double a = -kPi / 2 + i * kPi / 5;
    // The balls grow from 7 to 15.1 along the ring. Their centres are about 26 apart, so the last
    // ones overlap, while a gap remains between the largest and the smallest, where the trail
    // begins.
    const double r = 7 + i * 0.9;
    const double op = 0.25 + i * 0.075;
    glossyBall(d, 56 + 42 * std::cos(a), 56 + 42 * std::sin(a), r,
               i % 2 ? tone::violet : tone::pink, 2);
    // A ball is faded by a cream disc on top instead of being made transparent. The disc's opacity
    // falls from 0.75 on the first ball to about 0.08 on the last, so the trail grows stronger
    // with its size. The disc is half a unit larger to reach over the ball's edge.
    d.add(
        fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"#FFFDF6\" "
            "fill-opacity=\"%.2f\"/>",
            56 + 42 * std::cos(a), 56 + 42 * std::sin(a), r + 0.5, 1 - op));
  }
  w.frame(kGameAtlas, "spinner.png", d);
}

// The larger middle gem is added last so that it stands in front of the other two.
void gemPile(SvgDoc& d, const Tone& t) {
  gem(d, 20, 64, 76, t);
  gem(d, 120, 64, 76, t);
  gem(d, 62, 34, 96, t);
}

// Both results use the same picture size, shadow and badge position, so a dialog can swap one for
// the other without anything jumping.
void purchaseResults(ArtWriter& w) {
  {
    SvgDoc d(220, 180);
    softShadow(d, 110, 166, 86, 9, 0.3);
    gemPile(d, tone::ocean);
    glossyBall(d, 180, 46, 32, tone::leaf, 3.5);
    d.add(
        "<path d=\"M164 46 L176 58 L197 34\" fill=\"none\" stroke=\"#145214\" "
        "stroke-width=\"13\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
        "<path d=\"M164 46 L176 58 L197 34\" fill=\"none\" stroke=\"#FFFFFF\" "
        "stroke-width=\"7\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    sparkle(d, 30, 36, 11, "#FFFFFF");
    sparkle(d, 120, 18, 8, "#FFFFFF");
    w.frame(kGameAtlas, "purchase_success.png", d);
  }
  {
    SvgDoc d(220, 180);
    softShadow(d, 110, 166, 86, 9, 0.3);
    gem(d, 52, 40, 112, tone::grey);
    // The crack is a zigzag stroked over the finished gem; the gem itself stays in one piece.
    d.add(
        "<path d=\"M104 52 L96 78 L112 96 L100 124 L108 150\" fill=\"none\" stroke=\"#4A4E55\" "
        "stroke-width=\"5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>");
    // The last colour is used again for the outline of the cross below; change the two together.
    const Tone red{"#FF9A8A", "#F0433F", "#B8182F", "#6E0A1E"};
    glossyBall(d, 180, 46, 32, red, 3.5);
    d.add(
        "<path d=\"M168 34 L192 58 M192 34 L168 58\" stroke=\"#6E0A1E\" stroke-width=\"13\" "
        "stroke-linecap=\"round\"/><path d=\"M168 34 L192 58 M192 34 L168 58\" "
        "stroke=\"#FFFFFF\" stroke-width=\"7\" stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "purchase_fail.png", d);
  }
}

// A little screen playing a film, with shots bubbling out of it.
void videoOffer(ArtWriter& w) {
  SvgDoc d(180, 150);
  softShadow(d, 90, 140, 70, 7, 0.3);
  const std::string frame = d.linear(
      0, 0, 0, 1, {{0, tone::ocean.light}, {0.4, tone::ocean.base}, {1, tone::ocean.dark}});
  d.add(roundRect(10, 34, 150, 100, 22,
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", frame.c_str(),
                      tone::ocean.line.c_str())));
  const std::string screen = d.linear(0, 0, 0, 1, {{0, "#FFFFFF"}, {1, "#DDEBFF"}});
  // The screen is inset 14 at the sides and 12 at the top and bottom, which leaves the blue frame
  // even all round.
  d.add(roundRect(24, 46, 122, 76, 14,
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"2.5\"", screen.c_str(),
                      tone::ocean.line.c_str())));
  // The triangle's centre of mass, (74 + 104 + 74) / 3 = 84, is put near the screen's middle at x
  // 85. Centring its box instead would make it look shifted to the left.
  d.add(
      fmt("<path d=\"M74 62 L104 84 L74 106 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"4\" "
          "stroke-linejoin=\"round\"/>",
          tone::orange.base.c_str(), tone::orange.line.c_str()));
  // Added after the frame so that the bubbles pass in front of its upper right corner.
  colourBubble(d, 4, 150, 30, 20, false);
  colourBubble(d, 2, 124, 14, 12, false);
  colourBubble(d, 1, 166, 66, 11, false);
  w.frame(kGameAtlas, "video_offer.png", d);
}

// The text tutorial's bubble: a cream sheet in the frame colour with a tail at the lower left.
void teachBubble(ArtWriter& w) {
  SvgDoc d(640, 220);
  softShadow(d, 320, 196, 280, 10, 0.25);
  const std::string rim = d.linear(
      0, 0, 0, 1, {{0, tone::violet.light}, {0.3, tone::violet.base}, {1, tone::violet.dark}});
  // The tail is part of the outline, from (176, 184) to its tip at (120, 214) and back to (128,
  // 184), so no line separates it from the body. The cream sheet ends at y 170, which leaves the
  // tail in the frame colour.
  const std::string shape =
      "M40 6 L600 6 Q634 6 634 40 L634 150 Q634 184 600 184 L176 184 L120 214 L128 184 "
      "L40 184 Q6 184 6 150 L6 40 Q6 6 40 6 Z";
  d.add(
      fmt("<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"4\" "
          "stroke-linejoin=\"round\"/>",
          shape.c_str(), rim.c_str(), tone::violet.line.c_str()));
  const std::string sheet = d.linear(0, 0, 0, 1, {{0, "#FFFDF6"}, {1, "#FFEFD2"}});
  d.add(roundRect(20, 18, 600, 152, 26,
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", sheet.c_str(),
                      tone::violet.line.c_str())));
  d.add(roundRect(30, 10, 580, 6, 3, "fill=\"#FFFFFF\" fill-opacity=\"0.4\""));
  w.frame(kGameAtlas, "teach_bubble.png", d);

  // A second, separate picture: a ring of light with an empty middle. The area inside the first
  // stop takes that stop's opacity 0, the light peaks at 0.8 of the radius, about 37.6, close to
  // the solid ring at 36, and it is gone again at the edge.
  SvgDoc r(96, 96);
  const std::string glow =
      r.radial(0.5, 0.5, 0.5, {{0.6, "#FFFFFF", 0}, {0.8, "#FFFFFF", 0.9}, {1, "#FFFFFF", 0}});
  r.add(fmt("<circle cx=\"48\" cy=\"48\" r=\"47\" fill=\"%s\"/>", glow.c_str()));
  r.add(
      "<circle cx=\"48\" cy=\"48\" r=\"36\" fill=\"none\" stroke=\"#FFFFFF\" "
      "stroke-width=\"4\"/>");
  w.frame(kGameAtlas, "teach_ring.png", r);
}

// The friends' ranking strip that drops out under the win, retry and level entry dialogs:
// a tab for its caption, a window of empty places for the cards, room for the button.
void rankingStrip(ArtWriter& w) {
  {
    SvgDoc d(640, 176);
    softShadow(d, 320, 166, 290, 8, 0.3);
    const std::string rim = d.linear(
        0, 0, 0, 1, {{0, tone::violet.light}, {0.3, tone::violet.base}, {1, tone::violet.dark}});
    d.add(roundRect(4, 22, 632, 146, 34,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", rim.c_str(),
                        tone::violet.line.c_str())));
    // The caption tab is added after the strip because it overlaps the strip's upper edge: it
    // covers y 4 to 48 and the strip starts at 22.
    d.add(roundRect(30, 4, 220, 44, 22,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", tone::pink.base.c_str(),
                        tone::pink.line.c_str())));
    d.add(roundRect(42, 9, 196, 10, 5, "fill=\"#FFFFFF\" fill-opacity=\"0.45\""));
    // The well is partly transparent, so the violet of the strip tints it. It ends at x 474, and
    // the space to its right is the room for the button.
    const std::string well = d.linear(0, 0, 0, 1, {{0, "#2C1F80", 0.55}, {1, "#2C1F80", 0.3}});
    d.add(roundRect(18, 52, 456, 104, 22, fmt("fill=\"%s\"", well.c_str())));
    for (int i = 0; i < 2; ++i) {
      // The step 222 is the place's width 208 plus a gap of 14. The places start at x 30 and 252,
      // and the second ends at 460, inside the well. A third would not fit.
      const double x = 30 + i * 222;
      d.add(roundRect(x, 60, 208, 88, 18,
                      "fill=\"#FFFFFF\" fill-opacity=\"0.12\" stroke=\"#FFFFFF\" "
                      "stroke-opacity=\"0.35\" stroke-width=\"2\" stroke-dasharray=\"6 6\""));
      // Marks where the picture goes: 44 is half of the place's height 88, so the circle is
      // equally far from the left, top and bottom edges.
      d.add(
          fmt("<circle cx=\"%.1f\" cy=\"104\" r=\"28\" fill=\"#FFFFFF\" "
              "fill-opacity=\"0.18\"/>",
              x + 44));
    }
    d.add(roundRect(14, 28, 612, 8, 4, "fill=\"#FFFFFF\" fill-opacity=\"0.3\""));
    w.frame(kGameAtlas, "rank_strip.png", d);
  }
  {
    // Sized to lie over one of the strip's places of 208 by 88, so the two have to be resized
    // together.
    SvgDoc d(210, 96);
    const std::string fill = d.linear(0, 0, 0, 1, {{0, "#FFFFFF"}, {1, "#FFEFD2"}});
    d.add(roundRect(
        2, 2, 206, 90, 18,
        fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", fill.c_str(), kSocket.line.c_str())));
    w.frame(kGameAtlas, "rank_card.png", d);
  }
  {  // The picture's frame, with a plain head and shoulders until a picture arrives.
    SvgDoc d(84, 84);
    d.add(
        fmt("<circle cx=\"42\" cy=\"42\" r=\"38\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"4\"/>",
            tone::sky.light.c_str(), tone::ocean.line.c_str()));
    // The shoulders rise to y 55 and the head ends at 47, which leaves a small gap. Their corners
    // are about 37 from the centre, inside the ring's radius of 38, so no clipping is needed.
    d.add(
        fmt("<circle cx=\"42\" cy=\"34\" r=\"13\" fill=\"%s\"/><path d=\"M18 70 Q42 40 66 "
            "70 Q42 82 18 70 Z\" fill=\"%s\"/>",
            tone::ocean.base.c_str(), tone::ocean.base.c_str()));
    w.frame(kGameAtlas, "rank_avatar.png", d);
  }
}

}  // namespace

// The pieces do not depend on one another: each function builds its own documents and hands them
// to the writer under kGameAtlas. They need no id prefix like the character parts, since none is
// nested in another picture here.
void drawDialogPieces(ArtWriter& w) {
  winStars(w);
  hardMark(w);
  offerPicture(w);
  trays(w);
  brokenHeart(w);
  unlockLight(w);
  priceStrike(w);
  shopPieces(w);
  spinner(w);
  purchaseResults(w);
  videoOffer(w);
  teachBubble(w);
  rankingStrip(w);
}

}  // namespace artgen
