// The shared kit: buttons, panels, ribbons, toggles, bars and every icon.
#include <cmath>
#include <functional>

#include "tools/artgen/Art.h"
#include "tools/artgen/Kitten.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

// Paints the pictures shared by the game's screens, from buttons, panels and bars to icons, shop
// packs, badges and medals, and gives them to the ArtWriter as frames of kGameAtlas. Most groups
// loop over a small table or an on/off flag, so the variants of a picture share their geometry and
// differ in colour, size or one extra stroke. Frame names are either literals or put together from
// the table's parts, which makes those parts lookup keys as well as labels. Booster icons, badges
// and claim buttons take a drawing callback and add the common surroundings themselves. drawKit
// runs the groups in turn, and none of them reads what another has drawn.
constexpr double kPi = 3.14159265358979323846;

void buttons(ArtWriter& w) {
  struct Size {
    const char* name;
    int w, h;
  };
  // Holds a pointer to one of the shared tones, so the table copies no colours. The tone must
  // outlive the loop, which the ones in the tone namespace do.
  struct Colour {
    const char* name;
    const Tone* tone;
  };
  // Three colours, three sizes and three states give 27 frames, named like btn_green_l.png and
  // btn_green_l_pressed.png. A new row in any of the lists multiplies through the other two.
  for (const Colour& c : {Colour{"green", &tone::leaf}, Colour{"blue", &tone::ocean},
                          Colour{"orange", &tone::orange}})
    for (const Size& s : {Size{"l", 320, 112}, Size{"m", 240, 92}, Size{"s", 160, 76}})
      for (const auto& [state, suffix] :
           {std::pair{ButtonState::Normal, ""}, std::pair{ButtonState::Pressed, "_pressed"},
            std::pair{ButtonState::Disabled, "_disabled"}}) {
        SvgDoc d(s.w, s.h);
        candyButton(d, 0, 0, s.w, s.h, *c.tone, state);
        // The suffix can go straight to %s because std::pair deduces const char* from a string
        // literal. That also gives the three pairs one common type, although the literals differ
        // in length, and the braced list needs that.
        w.frame(kGameAtlas, fmt("btn_%s_%s%s.png", c.name, s.name, suffix), d);
      }
  for (int pressed = 0; pressed <= 1; ++pressed) {
    SvgDoc d(84, 84);
    const Tone red{"#FF9A8A", "#F0433F", "#B8182F", "#6E0A1E"};
    // When pressed, the radius shrinks by 2 and the centre drops by 2. The lower edge stays at y
    // 80, 42 + 38 or 44 + 36, while the top moves from 4 to 8, so the button seems to be pushed
    // down in place.
    const double r = pressed ? 36 : 38;
    glossyBall(d, 42, 42 + pressed * 2, r, red, 4);
    // The cross is painted twice, 12 px dark and then 7 px white, which leaves a 2.5 px rim. The
    // 30.0 and 54.0 keep the arguments double, as %.1f requires; plain integers there would be
    // undefined behaviour.
    d.add(
        fmt("<path d=\"M30 %.1f L54 %.1f M54 %.1f L30 %.1f\" stroke=\"#6E0A1E\" "
            "stroke-width=\"12\" stroke-linecap=\"round\"/><path d=\"M30 %.1f L54 %.1f M54 %.1f "
            "L30 %.1f\" stroke=\"#FFFFFF\" stroke-width=\"7\" stroke-linecap=\"round\"/>",
            30.0 + pressed * 2, 54.0 + pressed * 2, 30.0 + pressed * 2, 54.0 + pressed * 2,
            30.0 + pressed * 2, 54.0 + pressed * 2, 30.0 + pressed * 2, 54.0 + pressed * 2));
    w.frame(kGameAtlas, pressed ? "btn_close_pressed.png" : "btn_close.png", d);
  }
}

// Draws a ribbon from proportions of its height, tails first and the body over them. It lays
// itself out from wd and h and not from the document, so callers pass the same size they gave the
// SvgDoc; larger values would be cut off at the picture's edge.
void ribbon(SvgDoc& d, double wd, double h, const Tone& t) {
  const double tail = h * 0.5;
  // The side value mirrors one tail into the other. For wd 580 and h 130, tail is 65. The left
  // tail runs from x 2 to 58.5 and its notch is cut in to 34.5; on the right the notch is at
  // 545.5. The body starts at x 39, so it covers the inner 19.5 px of the tail and no join shows.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = side < 0 ? tail * 0.9 : wd - tail * 0.9;
    const double ox = side < 0 ? 2 : wd - 2;
    d.add(polygon({{ex, h * 0.3},
                   {ox, h * 0.3},
                   {ox + side * -tail * 0.5, h * 0.62},
                   {ox, h * 0.94},
                   {ex, h * 0.94}},
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\" stroke-linejoin=\"round\"",
                      t.dark.c_str(), t.line.c_str())));
  }
  const std::string body = d.linear(0, 0, 0, 1, {{0, t.light}, {0.45, t.base}, {1, t.dark}});
  const double x0 = tail * 0.6, x1 = wd - tail * 0.6;
  // Both long edges bend upwards, because their control points lie higher than their ends. For h
  // 130 the top rises from 18.2 at the ends to about 10 in the middle, and the bottom from 104 to
  // about 95. The tails reach down to 122, so they hang out below the body.
  d.add(
      fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z\" "
          "fill=\"%s\" stroke=\"%s\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>",
          x0, h * 0.14, wd / 2, 2.0, x1, h * 0.14, x1, h * 0.8, wd / 2, h * 0.66, x0, h * 0.8,
          body.c_str(), t.line.c_str()));
  // The shine follows the same upward bend and starts 16 px in from the body's ends. Its thickness
  // is a share of the height, 10.4 px for h 130, so it suits both ribbon sizes.
  d.add(
      fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f\" fill=\"none\" stroke=\"#FFFFFF\" "
          "stroke-opacity=\"0.5\" stroke-width=\"%.1f\" stroke-linecap=\"round\"/>",
          x0 + 16, h * 0.26, wd / 2, h * 0.13, x1 - 16, h * 0.26, h * 0.08));
}

void panels(ArtWriter& w) {
  struct Panel {
    const char* name;
    int w, h;
  };
  for (const Panel& p : {Panel{"panel_l.png", 660, 900}, Panel{"panel_m.png", 620, 640},
                         Panel{"panel_s.png", 560, 420}}) {
    // The corner value stays at 48 for all three sizes, so the corners do not grow or shrink with
    // the panel.
    SvgDoc d(p.w, p.h);
    candyPanel(d, 0, 0, p.w, p.h, 48, tone::violet);
    w.frame(kGameAtlas, p.name, d);
  }
  {
    SvgDoc d(520, 200);
    insetBox(d, 0, 0, 520, 200, 26);
    w.frame(kGameAtlas, "panel_inner.png", d);
    SvgDoc s(260, 120);
    insetBox(s, 0, 0, 260, 120, 20);
    w.frame(kGameAtlas, "panel_inner_s.png", s);
  }
  {
    SvgDoc d(580, 130);
    ribbon(d, 580, 130, tone::pink);
    w.frame(kGameAtlas, "title_ribbon.png", d);
    SvgDoc s(420, 104);
    ribbon(s, 420, 104, tone::ocean);
    w.frame(kGameAtlas, "title_ribbon_s.png", s);
  }
}

void toggles(ArtWriter& w) {
  for (int on = 0; on <= 1; ++on) {
    SvgDoc d(128, 64);
    const Tone& t = on ? tone::leaf : tone::grey;
    // The gradient goes from dark at the top to lighter below, the reverse of the kit's raised
    // pieces, and that makes the track look sunken.
    const std::string track = d.linear(0, 0, 0, 1, {{0, t.dark}, {1, t.base}});
    d.add(roundRect(
        2, 6, 124, 52, 26,
        fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", track.c_str(), t.line.c_str())));
    // The knob's two centres, 32 and 96, are equally far from the middle at 64. With radius 28 it
    // stands 2 px above and below the 52 px track, so it is added after the track to cover it.
    glossyBall(d, on ? 96 : 32, 32, 28, tone::silver, 3);
    w.frame(kGameAtlas, on ? "toggle_on.png" : "toggle_off.png", d);
  }
  for (int on = 0; on <= 1; ++on) {
    SvgDoc d(60, 60);
    d.add(roundRect(4, 6, 52, 50, 14, "fill=\"#FFFDF6\" stroke=\"#5A49D6\" stroke-width=\"4\""));
    // The box is identical in both states and the tick is simply added on top, so switching
    // between the pictures moves nothing. The dark stroke has to come before the green one, as it
    // forms the green tick's 2.5 px rim.
    if (on)
      d.add(
          "<path d=\"M14 30 L26 42 L50 12\" fill=\"none\" stroke=\"#145214\" "
          "stroke-width=\"11\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
          "<path d=\"M14 30 L26 42 L50 12\" fill=\"none\" stroke=\"#6ED64A\" "
          "stroke-width=\"6\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    w.frame(kGameAtlas, on ? "checkbox_on.png" : "checkbox_off.png", d);
  }
  SvgDoc c(56, 56);
  c.add(
      "<path d=\"M8 28 L22 44 L48 10\" fill=\"none\" stroke=\"#145214\" stroke-width=\"13\" "
      "stroke-linecap=\"round\" stroke-linejoin=\"round\"/><path d=\"M8 28 L22 44 L48 10\" "
      "fill=\"none\" stroke=\"#6ED64A\" stroke-width=\"7\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\"/>");
  w.frame(kGameAtlas, "check_mark.png", c);
}

void progressBars(ArtWriter& w) {
  struct Bar {
    const char* bg;
    const char* fill;
    int w, h;
  };
  for (const Bar& b : {Bar{"progress_bg.png", "progress_fill.png", 420, 40},
                       Bar{"progress_bg_s.png", "progress_fill_s.png", 240, 28}}) {
    SvgDoc d(b.w, b.h);
    // The rectangle is inset by half its 3 px stroke so that the stroke ends exactly at the
    // picture's edge. Dividing by 2.0 matters: for a height of 40 the radius is 37 / 2.0 = 18.5, a
    // true half circle, where integer division would give 18.
    d.add(roundRect(1.5, 1.5, b.w - 3, b.h - 3, (b.h - 3) / 2.0,
                    "fill=\"#E3D9C6\" stroke=\"#9A7440\" stroke-width=\"3\""));
    d.add(roundRect(6, 5, b.w - 12, b.h * 0.25, b.h * 0.12,
                    "fill=\"#000000\" fill-opacity=\"0.12\""));
    w.frame(kGameAtlas, b.bg, d);
    // The fill is 8 px smaller both ways, which leaves a 4 px margin in the groove when centred:
    // 412 x 32 for the large bar and 232 x 20 for the small one.
    const int fw = b.w - 8, fh = b.h - 8;
    SvgDoc f(fw, fh);
    const std::string g =
        f.linear(0, 0, 0, 1, {{0, tone::leaf.light}, {0.5, tone::leaf.base}, {1, tone::leaf.dark}});
    f.add(roundRect(0.5, 0.5, fw - 1, fh - 1, (fh - 1) / 2.0, fmt("fill=\"%s\"", g.c_str())));
    // The shine is measured from the fill's height so that it keeps clear of the round ends. With
    // fh 32 it starts at x 12.8 and loses 25.6 px of width in all, the same amount at both ends.
    f.add(roundRect(fh * 0.4, fh * 0.15, fw - fh * 0.8, fh * 0.28, fh * 0.14,
                    "fill=\"#FFFFFF\" fill-opacity=\"0.5\""));
    w.frame(kGameAtlas, b.fill, f);
  }
}

// Booster and skill icons; each has a grey twin for the locked look.
void boosterIcon(ArtWriter& w, const char* name, const std::function<void(SvgDoc&)>& draw) {
  // The callback runs twice, once for each look, and always on a fresh inner document. It should
  // therefore draw the same thing whenever it is called and leave the frame to this function. The
  // names become booster_fire.png and booster_fire_gray.png, for example.
  for (int grey = 0; grey <= 1; ++grey) {
    SvgDoc d(110, 110);
    SvgDoc inner(110, 110, grey ? "g_" : "n_");
    draw(inner);
    // The finished drawing is nested as one piece, so a single filter group turns all of it grey,
    // whatever colours the callback used. The filter is requested from d because the group that
    // refers to it is placed in d.
    if (grey)
      d.add(fmt("<g filter=\"%s\">%s</g>", d.greyscale().c_str(), inner.nested(0, 0).c_str()));
    else
      d.add(inner.nested(0, 0));
    w.frame(kGameAtlas, fmt("booster_%s%s.png", name, grey ? "_gray" : ""), d);
  }
}

void boosterIcons(ArtWriter& w) {
  boosterIcon(w, "add5ball", [](SvgDoc& d) {
    colourBubble(d, 3, 48, 60, 40, false);
    for (int i = 0; i < 5; ++i) {
      // The angles run from kPi to 2 * kPi, which is the upper half of the circle because y points
      // down. The dots land at about (24, 64), (31, 47), (48, 40), (65, 47) and (72, 64), an arch
      // over the middle of the bubble.
      const double a = kPi + i * kPi / 4;
      d.add(
          fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"5.5\" fill=\"#FFFFFF\" stroke=\"#0C2A6E\" "
              "stroke-width=\"2\"/>",
              48 + 24 * std::cos(a), 64 + 24 * std::sin(a)));
    }
    glossyBall(d, 84, 26, 20, tone::leaf, 3);
    d.add(
        "<path d=\"M84 15 L84 37 M73 26 L95 26\" stroke=\"#FFFFFF\" stroke-width=\"6\" "
        "stroke-linecap=\"round\"/>");
  });
  boosterIcon(w, "goldball", [](SvgDoc& d) {
    const std::string halo = d.radial(0.5, 0.5, 0.5, {{0, "#FFF3B0", 0.9}, {1, "#FFF3B0", 0}});
    d.add(fmt("<circle cx=\"55\" cy=\"55\" r=\"54\" fill=\"%s\"/>", halo.c_str()));
    // This opens a group that the later add closes, so what is drawn in between uses the group's
    // coordinates. The ball's centre (24, 27) ends up at 13 + 24 * 1.75 = 55 across and 60.25
    // down. An unmatched tag would spoil the document, and the sparkles after the group are in
    // picture pixels again.
    d.add("<g transform=\"translate(13 13) scale(1.75)\">");
    glossyBall(d, 24, 27, 19, tone::gold, 2.4);
    d.add(
        "<path d=\"M12 15 Q24 4 36 15 Q30 19 24 19 Q18 19 12 15 Z\" fill=\"#2A1A3D\"/>"
        "<circle cx=\"19\" cy=\"13\" r=\"3\" fill=\"#FFFFFF\"/><circle cx=\"29\" cy=\"13\" "
        "r=\"3\" fill=\"#FFFFFF\"/>");
    d.add("</g>");
    sparkle(d, 92, 20, 10, "#FFFFFF");
    sparkle(d, 16, 90, 7, "#FFFFFF");
  });
  boosterIcon(w, "colorball", [](SvgDoc& d) {
    const char* bands[6] = {"#FF5A5F", "#FF9F43", "#FFE066", "#4CD97B", "#3FA7FF", "#B36CFF"};
    for (int i = 0; i < 6; ++i) {
      // Six wedges of 60 degrees, clockwise from the right. The first goes from (101, 55) to (78,
      // 94.84). A wedge is far below a half turn, so the large-arc flag stays 0. The loop count,
      // the kPi / 3 step and the length of bands have to change together.
      const double a0 = i * kPi / 3, a1 = (i + 1) * kPi / 3;
      d.add(fmt("<path d=\"M55 55 L%.2f %.2f A46 46 0 0 1 %.2f %.2f Z\" fill=\"%s\"/>",
                55 + 46 * std::cos(a0), 55 + 46 * std::sin(a0), 55 + 46 * std::cos(a1),
                55 + 46 * std::sin(a1), bands[i]));
    }
    const std::string shade = d.radial(
        0.4, 0.35, 0.75, {{0, "#FFFFFF", 0.8}, {0.45, "#FFFFFF", 0.1}, {1, "#3A1A66", 0.45}});
    // The shading disc has radius 47 against 46 for the wedges, and its stroke covers 45 to 49, so
    // it hides their outer edge. It also gives the flat wedges the look of a ball, and must follow
    // them but come before the star.
    d.add(
        fmt("<circle cx=\"55\" cy=\"55\" r=\"47\" fill=\"%s\" stroke=\"#4A2A7A\" "
            "stroke-width=\"4\"/>",
            shade.c_str()));
    roundStar(d, 55, 58, 22, tone::gold, 2);
    gloss(d, 55, 55, 47);
  });
  boosterIcon(w, "guideline", [](SvgDoc& d) {
    // The balls climb diagonally from (22, 92) to (82, 32) in steps of 15. The target is added
    // afterwards and covers the end of the row, so the aiming line seems to run right up to it.
    for (int i = 0; i < 5; ++i) glossyBall(d, 22 + i * 15, 92 - i * 15, 6, tone::ocean, 1.6);
    d.add(
        "<circle cx=\"86\" cy=\"26\" r=\"20\" fill=\"#FFFFFF\" stroke=\"#B8182F\" "
        "stroke-width=\"6\"/><circle cx=\"86\" cy=\"26\" r=\"9\" fill=\"#F0433F\"/>"
        "<path d=\"M86 0 L86 10 M86 42 L86 52 M60 26 L70 26 M102 26 L110 26\" stroke=\"#6E0A1E\" "
        "stroke-width=\"4\" stroke-linecap=\"round\"/>");
  });
  boosterIcon(w, "threeball", [](SvgDoc& d) {
    // The centres are about 42 px apart while two radii make 52, so the bubbles overlap by some 10
    // px. Painting order decides the stacking: the upper one comes last and lies in front.
    colourBubble(d, 1, 34, 72, 26);
    colourBubble(d, 3, 76, 72, 26);
    colourBubble(d, 2, 55, 36, 26);
  });
  boosterIcon(w, "dragonegg", [](SvgDoc& d) {
    const std::string halo = d.radial(0.5, 0.5, 0.5, {{0, "#FFB347", 0.7}, {1, "#FFB347", 0}});
    d.add(fmt("<circle cx=\"55\" cy=\"58\" r=\"54\" fill=\"%s\"/>", halo.c_str()));
    // The egg is drawn in its own small coordinates and enlarged: its outline from x 7 to 53
    // becomes 23.8 to 88.2. The phoenix claim button in achievements repeats the same outline at
    // another scale, so a change of shape has to be made in both places.
    d.add("<g transform=\"translate(14 8) scale(1.4)\">");
    const std::string shell =
        d.radial(0.38, 0.3, 0.8, {{0, "#FFF3C4"}, {0.45, "#FFB830"}, {1, "#E0520C"}});
    d.add(
        fmt("<path d=\"M30 2.5 C44 2.5 53 22 53 36 C53 50 43 58 30 58 C17 58 7 50 7 36 C7 22 16 "
            "2.5 30 2.5 Z\" fill=\"%s\" stroke=\"#7A2E00\" stroke-width=\"2.4\"/>"
            "<path d=\"M9 42 Q16 34 20 42 Q26 32 30 42 Q36 32 40 42 Q46 34 51 42\" fill=\"none\" "
            "stroke=\"#E8400C\" stroke-width=\"3.5\" stroke-linecap=\"round\"/>"
            "<ellipse cx=\"21\" cy=\"16\" rx=\"6\" ry=\"9\" fill=\"#FFFFFF\" fill-opacity=\"0.75\" "
            "transform=\"rotate(25 21 16)\"/>",
            shell.c_str()));
    d.add("</g>");
  });
  const char* skills[4] = {"fire", "flash", "ice", "wind"};
  // Tones and marks count from 1 and the array from 0, hence c - 1. The order of the names ties
  // "fire" to colour 1 and "wind" to colour 4, and the HUD's skill bottles use the same numbers.
  for (int c = 1; c <= 4; ++c) {
    boosterIcon(w, skills[c - 1], [c](SvgDoc& d) {
      const Tone& t = bubbleTone(c);
      const std::string halo = d.radial(0.5, 0.5, 0.5, {{0, t.light, 0.9}, {1, t.light, 0}});
      d.add(fmt("<circle cx=\"55\" cy=\"55\" r=\"54\" fill=\"%s\"/>", halo.c_str()));
      glossyBall(d, 55, 56, 42, t, 4);
      d.add(
          fmt("<circle cx=\"55\" cy=\"56\" r=\"35\" fill=\"none\" stroke=\"%s\" "
              "stroke-width=\"3.5\"/>",
              tone::gold.base.c_str()));
      colourMark(d, c, 55, 58, 50, "#FFFFFF", t.line, 3);
      gloss(d, 55, 56, 42, 0.6);
    });
  }
}

void icons(ArtWriter& w) {
  {
    SvgDoc d(64, 64);
    gem(d, 2, 4, 60, tone::ocean);
    w.frame(kGameAtlas, "icon_diamond.png", d);
  }
  {
    SvgDoc d(64, 60);
    glossyHeart(d, 2, 0, 60, tone::pink);
    w.frame(kGameAtlas, "icon_heart.png", d);
    SvgDoc b(150, 140);
    glossyHeart(b, 5, 0, 140, tone::pink);
    w.frame(kGameAtlas, "icon_heart_big.png", b);
    SvgDoc u(80, 72);
    glossyHeart(u, 4, 0, 72, tone::pink);
    // The looped line crosses itself at x 40, the middle of the heart's box, which spans 4 to 76.
    // The heart and the loop have to be moved together.
    u.add(
        "<path d=\"M26 34 C18 26 10 34 18 40 C24 44 30 38 40 32 C50 26 56 20 62 26 C70 34 "
        "62 42 54 36\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"6\" "
        "stroke-linecap=\"round\" transform=\"translate(0 -2)\"/>");
    w.frame(kGameAtlas, "icon_heart_unlimited.png", u);
    SvgDoc e(64, 60);
    // Placed with the same 2, 0, 60 as the small full heart, so the empty outline lines up with it
    // when one replaces the other.
    e.add(inBox(2, 0, 60,
                fmt("<path d=\"%s\" fill=\"#E3D9C6\" stroke=\"#9A7440\" "
                    "stroke-width=\"6\" stroke-dasharray=\"8 6\"/>",
                    heartPath().c_str())));
    w.frame(kGameAtlas, "icon_heart_empty.png", e);
  }
  {
    SvgDoc d(64, 64);
    padlock(d, 2, 0, 60, tone::gold, tone::silver);
    w.frame(kGameAtlas, "icon_lock.png", d);
  }
  {
    SvgDoc d(64, 64);
    paw(d, 2, 2, 60, "#FF8FB8", "#7A1746", 3);
    w.frame(kGameAtlas, "icon_paw.png", d);
  }
  {
    SvgDoc d(64, 64);
    roundStar(d, 32, 34, 30, tone::gold, 2);
    w.frame(kGameAtlas, "icon_star.png", d);
    // Full and empty star share centre, radius and line width, so a rating can swap them in place.
    SvgDoc e(64, 64);
    roundStar(e, 32, 34, 30, tone::grey, 2);
    w.frame(kGameAtlas, "icon_star_empty.png", e);
  }
  {
    SvgDoc d(96, 96);
    const std::string box = d.linear(0, 0, 0, 1, {{0, tone::pink.light}, {1, tone::pink.dark}});
    d.add(roundRect(
        12, 40, 72, 52, 8,
        fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", box.c_str(), tone::pink.line.c_str())));
    // The lid sits 6 px wider than the box on both sides and overlaps its top by 8 px, which hides
    // the box's upper edge. The band crosses both and the bow's loops meet at (48, 28), so the
    // order has to stay box, lid, band, bow.
    d.add(roundRect(6, 28, 84, 20, 6,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", tone::pink.base.c_str(),
                        tone::pink.line.c_str())));
    d.add(
        fmt("<rect x=\"40\" y=\"28\" width=\"16\" height=\"64\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"3\"/>",
            tone::gold.base.c_str(), tone::gold.line.c_str()));
    d.add(
        fmt("<path d=\"M48 28 C36 8 18 14 26 26 Z M48 28 C60 8 78 14 70 26 Z\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>",
            tone::gold.base.c_str(), tone::gold.line.c_str()));
    w.frame(kGameAtlas, "icon_gift.png", d);
  }
  {
    SvgDoc d(64, 64);
    glossyBall(d, 32, 34, 28, tone::sky, 3);
    d.add(
        "<circle cx=\"32\" cy=\"34\" r=\"21\" fill=\"#FFFFFF\" stroke=\"#23568C\" "
        "stroke-width=\"2\"/><path d=\"M32 34 L32 20 M32 34 L42 38\" stroke=\"#23568C\" "
        "stroke-width=\"4\" stroke-linecap=\"round\"/><circle cx=\"32\" cy=\"34\" r=\"3\" "
        "fill=\"#23568C\"/>");
    w.frame(kGameAtlas, "icon_clock.png", d);
  }
  {
    SvgDoc d(48, 48);
    glossyBall(d, 24, 24, 22, tone::leaf, 3);
    d.add(
        "<path d=\"M24 12 L24 36 M12 24 L36 24\" stroke=\"#FFFFFF\" stroke-width=\"6\" "
        "stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "icon_plus.png", d);
  }
  {
    SvgDoc d(80, 80);
    std::string teeth;
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4;
      // A tooth is the same upright bar turned about the centre (40, 40). SVG's rotate takes
      // degrees, so the angle is converted back: i = 1 gives 45.0. The bars have no colour of
      // their own and take it from the group that encloses them.
      teeth +=
          fmt("<rect x=\"34\" y=\"2\" width=\"12\" height=\"18\" rx=\"3\" "
              "transform=\"rotate(%.1f 40 40)\"/>",
              a * 180 / kPi);
    }
    d.add(fmt("<g fill=\"%s\" stroke=\"%s\" stroke-width=\"3\">%s</g>", tone::violet.base.c_str(),
              tone::violet.line.c_str(), teeth.c_str()));
    // The teeth reach from radius 38 in to 20, and this disc of radius 28 covers their inner ends,
    // so 10 px of a tooth stick out.
    glossyBall(d, 40, 40, 28, tone::violet, 3);
    d.add(
        "<circle cx=\"40\" cy=\"40\" r=\"10\" fill=\"#FFFDF6\" stroke=\"#2C1F80\" "
        "stroke-width=\"3\"/>");
    w.frame(kGameAtlas, "icon_gear.png", d);
  }
  for (int on = 0; on <= 1; ++on) {
    {
      SvgDoc d(72, 72);
      glossyBall(d, 36, 36, 33, on ? tone::violet : tone::grey, 3);
      d.add(
          "<path d=\"M30 48 L30 20 L52 16 L52 42\" fill=\"none\" stroke=\"#FFFFFF\" "
          "stroke-width=\"5\" stroke-linejoin=\"round\"/><ellipse cx=\"25\" cy=\"48\" rx=\"7\" "
          "ry=\"5.5\" fill=\"#FFFFFF\"/><ellipse cx=\"47\" cy=\"43\" rx=\"7\" ry=\"5.5\" "
          "fill=\"#FFFFFF\"/>");
      // The red slash is added last so that it crosses the note. The greyed ball marks the off
      // state as well, so the two states differ by more than the slash.
      if (!on)
        d.add(
            "<path d=\"M14 14 L58 58\" stroke=\"#B8182F\" stroke-width=\"7\" "
            "stroke-linecap=\"round\"/>");
      w.frame(kGameAtlas, on ? "icon_music_on.png" : "icon_music_off.png", d);
    }
    {
      SvgDoc d(72, 72);
      glossyBall(d, 36, 36, 33, on ? tone::violet : tone::grey, 3);
      d.add(
          "<path d=\"M16 30 L26 30 L38 20 L38 52 L26 42 L16 42 Z\" fill=\"#FFFFFF\" "
          "stroke-linejoin=\"round\"/>");
      if (on)
        d.add(
            "<path d=\"M44 28 Q50 36 44 44 M50 22 Q60 36 50 50\" fill=\"none\" "
            "stroke=\"#FFFFFF\" stroke-width=\"4\" stroke-linecap=\"round\"/>");
      else
        d.add(
            "<path d=\"M14 14 L58 58\" stroke=\"#B8182F\" stroke-width=\"7\" "
            "stroke-linecap=\"round\"/>");
      w.frame(kGameAtlas, on ? "icon_sound_on.png" : "icon_sound_off.png", d);
    }
  }
  {
    SvgDoc d(72, 72);
    glossyBall(d, 36, 36, 33, tone::ocean, 3);
    // Two figures at x 27 and 45. The heads stay 2 px apart, while the shoulders, 12 px to either
    // side, overlap from 33 to 39 and merge into one white shape.
    for (int k = 0; k < 2; ++k) {
      const double x = 27 + k * 18;
      d.add(
          fmt("<circle cx=\"%.1f\" cy=\"28\" r=\"8\" fill=\"#FFFFFF\"/><path d=\"M%.1f 52 Q%.1f "
              "36 %.1f 52 Z\" fill=\"#FFFFFF\"/>",
              x, x - 12, x, x + 12));
    }
    w.frame(kGameAtlas, "icon_friends.png", d);
  }
  {
    SvgDoc d(72, 72);
    glossyBall(d, 36, 36, 33, tone::orange, 3);
    d.add(roundRect(16, 22, 40, 28, 5, "fill=\"#FFFFFF\""));
    d.add("<path d=\"M31 29 L43 36 L31 43 Z\" fill=\"#E0620C\"/>");
    w.frame(kGameAtlas, "icon_video.png", d);
  }
  {
    SvgDoc d(72, 72);
    glossyBall(d, 36, 36, 33, tone::violet, 3);
    d.add(
        "<path d=\"M44 18 L26 36 L44 54\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"8\" "
        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    w.frame(kGameAtlas, "icon_back.png", d);
  }
  {
    SvgDoc d(72, 72);
    glossyBall(d, 36, 36, 33, tone::ocean, 3);
    d.add("<circle cx=\"36\" cy=\"20\" r=\"5\" fill=\"#FFFFFF\"/>");
    d.add(roundRect(31, 30, 10, 26, 5, "fill=\"#FFFFFF\""));
    w.frame(kGameAtlas, "icon_info.png", d);
  }
}

void diamondPacks(ArtWriter& w) {
  for (int n = 1; n <= 6; ++n) {
    SvgDoc d(160, 130);
    softShadow(d, 80, 118, 64, 10, 0.3);
    // From the fourth pack on the heap grows faster: packs 1 to 6 hold 1, 2, 3, 6, 8 and 10 gems.
    const int gems = n + (n >= 4 ? n - 2 : 0);
    // Counting down paints the upper rows first, so the gems in front at the bottom overlap those
    // behind. Within a row the left gem covers its right neighbour.
    for (int i = gems - 1; i >= 0; --i) {
      // The bottom row takes four gems, the next three, and the rest go on top. Ten gems make rows
      // of 4, 3 and 3, and eight make 4, 3 and 1. There is no fourth row, so more gems would just
      // widen the top one.
      const int row = i < 4 ? 0 : i < 7 ? 1 : 2;
      const int inRow = row == 0 ? std::min(gems, 4) : row == 1 ? std::min(gems - 4, 3) : gems - 7;
      const int k = row == 0 ? i : row == 1 ? i - 4 : i - 7;
      const double size = 54 - row * 4;
      // Centres are 30 px apart and the row is centred on x 80; dividing by 2.0 keeps the half
      // step that rows of even length need. In a row of four the first gem starts at 80 - 45 - 27
      // = 8 and the last ends at 152, inside the 160 px picture.
      const double x = 80 + (k - (inRow - 1) / 2.0) * 30 - size / 2;
      const double y = 70 - row * 26 - size / 2 + ((k % 2) ? 4 : 0);
      gem(d, x, y, size, tone::ocean);
    }
    if (n >= 5) sparkle(d, 138, 22, 10, "#FFFFFF");
    if (n == 6) {
      d.add("<g transform=\"translate(0 0)\">");
      roundStar(d, 26, 26, 18, tone::gold, 1.6);
      d.add("</g>");
    }
    w.frame(kGameAtlas, fmt("shop_diamond_%d.png", n), d);
  }
}

// Achievement badges (the goal pictures) and claim buttons (the reward pictures).
void achievements(ArtWriter& w) {
  // Supplies the ring and the pale disc, then lets the callback paint the emblem on top, around
  // the centre (50, 50). The writer is captured by reference, which holds because the lambda is
  // used only inside this function. The given name becomes the frame name with .png added.
  const auto badge = [&w](const char* name, const Tone& ring,
                          const std::function<void(SvgDoc&)>& draw) {
    SvgDoc d(100, 100);
    const std::string r = d.linear(0, 0, 0, 1, {{0, ring.light}, {1, ring.dark}});
    // Radii 49 and 43 with 16 points give a shallow scalloped rim rather than a star. The disc of
    // radius 36 stays inside the notches, so the coloured ring is unbroken all the way round.
    d.add(
        fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\" "
            "stroke-linejoin=\"round\"/>",
            starPoints(50, 50, 49, 43, 16).c_str(), r.c_str(), ring.line.c_str()));
    const std::string in = d.radial(0.5, 0.4, 0.6, {{0, "#FFFFFF"}, {1, "#FFF1CF"}});
    d.add(fmt("<circle cx=\"50\" cy=\"50\" r=\"36\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>",
              in.c_str(), ring.line.c_str()));
    draw(d);
    w.frame(kGameAtlas, fmt("%s.png", name), d);
  };
  badge("fb1", tone::ocean, [](SvgDoc& d) {
    for (int k = 0; k < 2; ++k) {
      const double x = 40 + k * 20;
      d.add(
          fmt("<circle cx=\"%.1f\" cy=\"40\" r=\"9\" fill=\"#1F6FD0\"/><path d=\"M%.1f 68 Q%.1f "
              "46 %.1f 68 Z\" fill=\"#1F6FD0\"/>",
              x, x - 14, x, x + 14));
    }
  });
  badge("chengjiutubiao_shoujixingxing", tone::gold,
        [](SvgDoc& d) { roundStar(d, 50, 52, 28, tone::gold, 2); });
  badge("chengjiutubiao_guanqia", tone::leaf, [](SvgDoc& d) {
    d.add(
        "<path d=\"M36 72 L36 26\" stroke=\"#5A3313\" stroke-width=\"5\" "
        "stroke-linecap=\"round\"/><path d=\"M38 28 L68 36 L38 48 Z\" fill=\"#F0433F\" "
        "stroke=\"#6E0A1E\" stroke-width=\"3\" stroke-linejoin=\"round\"/>");
  });
  badge("chengjiutubiao_xiaochu", tone::ocean, [](SvgDoc& d) {
    colourBubble(d, 1, 38, 58, 14, false);
    colourBubble(d, 2, 62, 58, 14, false);
    colourBubble(d, 3, 50, 36, 14, false);
  });
  // Marks 2 and 1, used here and for the last badge, are those of the flash and fire skills, but
  // with fixed colours in place of the skill tones.
  badge("chengjiutubiao_jineng", tone::violet,
        [](SvgDoc& d) { colourMark(d, 2, 50, 50, 44, "#FFCB2E", "#7E4A00", 2.5); });
  badge("chengjiutubiao_xiaomao", tone::pink,
        [](SvgDoc& d) { kittenHead(d, 50, 54, 60, Mood::Happy); });
  badge("chengjiutubiao_denglu", tone::sky, [](SvgDoc& d) {
    d.add(roundRect(26, 30, 48, 42, 6, "fill=\"#FFFFFF\" stroke=\"#23568C\" stroke-width=\"3\""));
    // The red header has the same left edge and width as the page and lies over its top 12 px, so
    // it must be added after the page.
    d.add(roundRect(26, 30, 48, 12, 5, "fill=\"#F0433F\""));
    d.add(
        "<path d=\"M38 56 L46 64 L62 46\" fill=\"none\" stroke=\"#2F9E2A\" stroke-width=\"5\" "
        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
  });
  badge("chengjiutubiao_lianxu", tone::orange,
        [](SvgDoc& d) { colourMark(d, 1, 50, 50, 46, "#FF7A1A", "#7A2E00", 2.5); });

  // Puts a picture on a green button. The callbacks below keep to the left half, none going beyond
  // about x 67 of 150, so the rest of the button stays clear. A new picture should keep to the
  // same space.
  const auto claim = [&w](const char* name, const std::function<void(SvgDoc&)>& draw) {
    SvgDoc d(150, 84);
    candyButton(d, 0, 0, 150, 84, tone::leaf, ButtonState::Normal);
    draw(d);
    w.frame(kGameAtlas, fmt("%s.png", name), d);
  };
  claim("chengjiujiangli_tili", [](SvgDoc& d) { glossyHeart(d, 12, 14, 48, tone::pink); });
  claim("chengjiujiangli_zuanshi", [](SvgDoc& d) { gem(d, 12, 12, 50, tone::ocean); });
  claim("chengjiujiangli_3qiutihuan", [](SvgDoc& d) {
    colourBubble(d, 1, 24, 46, 11, false);
    colourBubble(d, 3, 46, 46, 11, false);
    colourBubble(d, 2, 35, 27, 11, false);
  });
  claim("chengjiujiangli_fenghuangdan", [](SvgDoc& d) {
    d.add("<g transform=\"translate(16 10) scale(0.85)\">");
    const std::string shell =
        d.radial(0.38, 0.3, 0.8, {{0, "#FFF3C4"}, {0.45, "#FFB830"}, {1, "#E0520C"}});
    d.add(
        fmt("<path d=\"M30 2.5 C44 2.5 53 22 53 36 C53 50 43 58 30 58 C17 58 7 50 7 36 C7 22 16 "
            "2.5 30 2.5 Z\" fill=\"%s\" stroke=\"#7A2E00\" stroke-width=\"2.4\"/>",
            shell.c_str()));
    d.add("</g>");
  });
  claim("chengjiujiangli_caisezhadan", [](SvgDoc& d) {
    const char* bands[6] = {"#FF5A5F", "#FF9F43", "#FFE066", "#4CD97B", "#3FA7FF", "#B36CFF"};
    for (int i = 0; i < 6; ++i) {
      // The wedges of the colour ball booster again, with the same six colours, at radius 24
      // around (38, 38). The outline added after them covers radius 22.5 to 25.5 and so hides
      // their outer edge.
      const double a0 = i * kPi / 3, a1 = (i + 1) * kPi / 3;
      d.add(fmt("<path d=\"M38 38 L%.2f %.2f A24 24 0 0 1 %.2f %.2f Z\" fill=\"%s\"/>",
                38 + 24 * std::cos(a0), 38 + 24 * std::sin(a0), 38 + 24 * std::cos(a1),
                38 + 24 * std::sin(a1), bands[i]));
    }
    d.add(
        "<circle cx=\"38\" cy=\"38\" r=\"24\" fill=\"none\" stroke=\"#4A2A7A\" "
        "stroke-width=\"3\"/>");
    gloss(d, 38, 38, 24);
  });
  claim("chengjiujiangli_chaojimiaozhun", [](SvgDoc& d) {
    for (int i = 0; i < 3; ++i) glossyBall(d, 20 + i * 10, 56 - i * 10, 4, tone::ocean, 1.2);
    d.add(
        "<circle cx=\"52\" cy=\"26\" r=\"13\" fill=\"#FFFFFF\" stroke=\"#B8182F\" "
        "stroke-width=\"4\"/><circle cx=\"52\" cy=\"26\" r=\"5\" fill=\"#F0433F\"/>");
  });
}

void medals(ArtWriter& w) {
  const std::pair<const char*, const Tone*> kinds[3] = {{"cebian_jin.png", &tone::gold},
                                                        {"cebian_yin.png", &tone::silver},
                                                        {"cebian_tong.png", &tone::orange}};
  // The second part of the pair is a pointer, so t is dereferenced when passed on. The disc and
  // its star share the tone, which means a medal's colour is set in one place.
  for (const auto& [name, t] : kinds) {
    SvgDoc d(64, 80);
    d.add(
        "<path d=\"M18 2 L30 30 L22 34 L10 6 Z M46 2 L34 30 L42 34 L54 6 Z\" fill=\"#F0433F\" "
        "stroke=\"#6E0A1E\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>");
    // The disc's top is at y 24 while the ribbon ends reach down to 34, so the disc has to come
    // after the ribbon to cover them and look hung from it.
    glossyBall(d, 32, 50, 26, *t, 3);
    roundStar(d, 32, 52, 14, *t, 1.5);
    w.frame(kGameAtlas, name, d);
  }
}

}  // namespace

// The entry point for the kit; the groups above cannot be reached from other files. A group left
// out here leaves its frames out of the atlas.
void drawKit(ArtWriter& w) {
  buttons(w);
  panels(w);
  toggles(w);
  progressBars(w);
  boosterIcons(w);
  icons(w);
  diamondPacks(w);
  achievements(w);
  medals(w);
}

}  // namespace artgen
