/*
 * Reads layout JSON into plain descriptions and a timeline, making no nodes. parseLayout checks
 * the outer object, then one Parser walks the node tree recursively and reads the timeline, with a
 * Fields object per JSON object to check its values and report keys nobody took. Bad input costs
 * the smallest piece that holds it, a field, a key, a track or a node with its children, and
 * reading goes on. The reasons gather in the problems list of the document, which Parser and
 * parseLayout both write to.
 */
#include "engine/layout/LayoutParser.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/FieldReader.h"
#include "engine/json/JsonUtil.h"

namespace engine {

namespace {

using json::Json;
using Type = LayoutNodeDesc::Type;

// Serves both directions: the parser looks up the word, layoutTypeName the value. A new type needs
// an entry here, or files cannot name it and its name comes out as "?".
const std::pair<const char*, Type> kTypes[] = {
    {"Node", Type::Node},
    {"Sprite", Type::Sprite},
    {"Text", Type::Text},
    {"Button", Type::Button},
    {"LoadingBar", Type::LoadingBar},
    {"Panel", Type::Panel},
    {"ScrollView", Type::ScrollView},
    {"LabelAtlas", Type::LabelAtlas},
};

// Collects the problems of one file: each is logged once and kept for the caller.
class Problems {
 public:
  // Keeps references to both arguments, so the source name and the list must outlive this object.
  Problems(const std::string& source, std::vector<std::string>& out) : source_(source), out_(out) {}
  void add(const std::string& where, const std::string& what) {
    std::string line = "layout " + source_ + ": " + where + ": " + what;
    ENGINE_LOG_W("%s", line.c_str());
    out_.push_back(std::move(line));
  }

 private:
  const std::string& source_;
  std::vector<std::string>& out_;
};

// Reads the fields of one JSON object. A field of the wrong kind is reported and leaves
// the target as it was (the default); fields never read are reported at the end.
class Fields final : public json::FieldReader {
 public:
  // The callback reads where_ and problems_, which are initialised after the base class, so it
  // must not run until construction is done. It also captures `this`, so the object has to stay
  // where it was made.
  Fields(const Json& object, std::string where, Problems& problems)
      : FieldReader(object, [this](const std::string& line) { problems_.add(where_, line); }),
        where_(std::move(where)),
        problems_(problems) {}

  // [x, y]
  bool pair(const Json& v, Vec2& out, double lo, double hi) const {
    // `out` is written only after both numbers have passed the checks, which lets callers keep
    // their default on failure. The range test is made on doubles, before narrowing to float.
    if (!v.is_array() || v.size() != 2 || !json::isFinite(v[0]) || !json::isFinite(v[1]))
      return false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    if (x < lo || x > hi || y < lo || y > hi) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }
  void vec2(const char* key, Vec2& out) {
    if (const Json* v = take(key)) {
      if (!pair(*v, out, -1e7, 1e7)) bad(key, "a pair of numbers [x, y]");
    }
  }
  void vec2(const char* key, std::optional<Vec2>& out) {
    if (const Json* v = take(key)) {
      Vec2 p;
      if (pair(*v, p, -1e7, 1e7))
        out = p;
      else
        bad(key, "a pair of numbers [x, y]");
    }
  }
  void size(const char* key, std::optional<Size>& out) {
    if (const Json* v = take(key)) {
      // Read into a temporary, so the optional stays empty when the value is bad and does not turn
      // into a size of 0 by 0.
      Vec2 p;
      if (pair(*v, p, 0, 1e6))
        out = Size{p.x, p.y};
      else
        bad(key, "a size [width, height] of numbers from 0");
    }
  }
  // A number for both axes or [x, y].
  void scale(const char* key, Vec2& out) {
    // The number 2 gives {2, 2}. A single number beyond 1e4 falls through to pair, which refuses
    // it as no array, so it is reported like other bad values.
    if (const Json* v = take(key)) {
      if (json::isFinite(*v) && std::abs(v->get<double>()) <= 1e4) {
        const auto s = static_cast<float>(v->get<double>());
        out = {s, s};
      } else if (!pair(*v, out, -1e4, 1e4)) {
        bad(key, "a number or a pair of numbers");
      }
    }
  }
  static bool colour(const Json& v, Color4B& out, bool alphaAllowed) {
    if (!v.is_array() || v.size() < 3 || v.size() > (alphaAllowed ? 4u : 3u)) return false;
    // Alpha starts at 255, so [255, 0, 0] is opaque red. With alphaAllowed false a fourth
    // component makes the whole colour invalid.
    uint8_t c[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < v.size(); ++i) {
      auto x = json::as<int>(v[i]);
      if (!x || *x < 0 || *x > 255) return false;
      c[i] = static_cast<uint8_t>(*x);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  void colour3(const char* key, Color3B& out) {
    if (const Json* v = take(key)) {
      Color4B c;
      if (colour(*v, c, false))
        out = {c.r, c.g, c.b};
      else
        bad(key, "a colour [r, g, b] of 0..255");
    }
  }
  void colour4(const char* key, Color4B& out) {
    if (const Json* v = take(key)) {
      if (!colour(*v, out, true)) bad(key, "a colour [r, g, b] or [r, g, b, a] of 0..255");
    }
  }
  void colour4(const char* key, std::optional<Color4B>& out) {
    if (const Json* v = take(key)) {
      Color4B c;
      if (colour(*v, c, true))
        out = c;
      else
        bad(key, "a colour [r, g, b] or [r, g, b, a] of 0..255");
    }
  }
  template <class E>
  void choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> options) {
    if (const Json* v = take(key)) {
      // A match returns at once. A value that is no string and a word that is not listed both
      // reach the message below, which names the accepted words, as in: one of "left" "right".
      if (v->is_string()) {
        for (const auto& [word, value] : options)
          if (v->get_ref<const std::string&>() == word) {
            out = value;
            return;
          }
      }
      std::string wanted = "one of";
      for (const auto& o : options) wanted += std::string(" \"") + o.first + "\"";
      bad(key, wanted.c_str());
    }
  }

  const std::string& where() const { return where_; }

 private:
  std::string where_;
  Problems& problems_;
};

// Holds the state shared by one file's nodes and timeline: the problem list and the node count. A
// second file needs a new Parser, or the count would carry over.
class Parser {
 public:
  Parser(const std::string& source, LayoutDocument& doc) : problems_(source, doc.problems) {}

  // Reads one node and, through itself, its subtree. An empty result means the node was left out
  // and the reason logged, except past the node limit, where only the first refusal is logged. The
  // label is worked out before any check so that even a refused node can be named.
  std::optional<LayoutNodeDesc> node(const Json& v, const std::string& parentPath, size_t index,
                                     int depth) {
    // Stands in for a missing name, counting from 0 by place in the file: the third child of
    // "Root", if unnamed, is "Root/#2". Refused siblings count too, so the number still matches
    // the file.
    const std::string fallbackName = "#" + std::to_string(index);
    std::string label = fallbackName;
    if (v.is_object()) {
      if (const Json* n = json::find(v, "name");
          n && n->is_string() && !n->get<std::string>().empty())
        label = n->get<std::string>();
    }
    const std::string path = parentPath.empty() ? label : parentPath + "/" + label;
    const std::string where = "node " + path;
    if (!v.is_object()) {
      problems_.add(where, "not an object; left out");
      return std::nullopt;
    }
    // The root has depth 0, so depth 64 is still read and 65 is refused. This also bounds the
    // recursion, since children are reached only past this check.
    if (depth > kMaxLayoutDepth) {
      problems_.add(where,
                    "nested deeper than " + std::to_string(kMaxLayoutDepth) + " levels; left out");
      return std::nullopt;
    }
    // Counted before the type is checked, so a node of unknown type uses up one place as well.
    // Node 10001 logs the line; those after it are dropped silently, to keep a huge file from
    // flooding the log.
    if (++nodes_ > kMaxLayoutNodes) {
      if (nodes_ == kMaxLayoutNodes + 1)
        problems_.add(where, "more than " + std::to_string(kMaxLayoutNodes) +
                                 " nodes; the rest are left out");
      return std::nullopt;
    }
    const Json* typeField = json::find(v, "type");
    std::optional<Type> type;
    if (typeField && typeField->is_string()) {
      for (const auto& [word, t] : kTypes)
        if (typeField->get_ref<const std::string&>() == word) type = t;
    }
    // Returning here leaves the children unread: they are neither counted nor checked, and their
    // own faults are not reported.
    if (!type) {
      std::string shown;
      if (!typeField) {
        shown = "none";
      } else if (typeField->is_string()) {
        shown.append("\"").append(typeField->get_ref<const std::string&>()).append("\"");
      } else {
        shown = json::write(*typeField);
      }
      problems_.add(where, "unknown type " + shown + "; left out with its children");
      return std::nullopt;
    }

    LayoutNodeDesc d;
    d.type = *type;
    d.path = path;
    Fields f(v, where, problems_);
    // The type was looked up directly above. Taking it marks it as read, so that reportUnused does
    // not list it.
    f.take("type");
    common(f, d);
    switch (d.type) {
      case Type::Node:
        break;
      case Type::Sprite:
        picture(f, d);
        f.flag("flipX", d.flipX);
        f.flag("flipY", d.flipY);
        f.flag("additive", d.additive);
        break;
      case Type::Text:
        text(f, d);
        break;
      case Type::Button:
        f.text("normal", d.normal);
        f.text("pressed", d.pressed);
        f.text("disabled", d.disabled);
        // One flag covers all three pictures: they are either all files or all sprite frames.
        f.flag("frames", d.fromFrame);
        f.flag("enabled", d.enabled);
        f.text("title", d.text);
        f.text("font", d.font);
        f.number("fontSize", d.fontSize, 1, 1000);
        f.colour4("titleColor", d.textColor);
        break;
      case Type::LoadingBar:
        picture(f, d);
        f.number("percent", d.percent, 0, 100);
        // The word is stored as a bool: "right" sets fromRight, "left" clears it.
        f.choice("direction", d.fromRight, {{"left", false}, {"right", true}});
        break;
      case Type::Panel:
        f.colour4("background", d.background);
        f.flag("clipping", d.clipping);
        break;
      case Type::ScrollView:
        f.size("innerSize", d.innerSize);
        f.choice("direction", d.direction,
                 {{"vertical", LayoutNodeDesc::Scroll::Vertical},
                  {"horizontal", LayoutNodeDesc::Scroll::Horizontal},
                  {"both", LayoutNodeDesc::Scroll::Both}});
        f.flag("bounce", d.bounce);
        f.flag("inertia", d.inertia);
        break;
      case Type::LabelAtlas: {
        f.text("text", d.text);
        f.text("charMap", d.charMap);
        f.integer("itemWidth", d.itemWidth, 0, 4096);
        f.integer("itemHeight", d.itemHeight, 0, 4096);
        // Starts out holding the default, so an absent field passes the length test and keeps '0'.
        // The length is in bytes: an empty string, "ab", or a character that takes several bytes
        // in UTF-8 is reported and the default stays.
        std::string start(1, d.startChar);
        f.text("startChar", start);
        if (start.size() == 1)
          d.startChar = start[0];
        else
          f.bad("startChar", "one character");
        break;
      }
    }
    if (const Json* children = f.take("children")) {
      if (!children->is_array()) {
        f.bad("children", "a list of nodes");
      } else {
        size_t i = 0;
        // The index advances for refused children too, while the accepted ones keep their file
        // order.
        for (const Json& c : *children)
          if (auto child = node(c, path, i++, depth + 1)) d.children.push_back(std::move(*child));
      }
    }
    // Has to come after the last take, because whatever has not been taken by now is reported.
    // That is how a field of another type shows up, such as "flipX" on a Text.
    f.reportUnused();
    return d;
  }

  // Reads durations, named ranges and tracks. Null comes back only when the value is no object;
  // bad parts inside are dropped one by one and the rest is kept.
  std::shared_ptr<Timeline> timeline(const Json& v) {
    auto t = std::make_shared<Timeline>();
    Fields f(v, "timeline", problems_);
    if (!v.is_object()) {
      problems_.add("timeline", "not an object; ignored");
      return nullptr;
    }
    // -1 means not given, which keeps it apart from an explicit duration of 0.
    int duration = -1;
    f.integer("duration", duration, 0, kMaxTimelineFrame);
    if (const Json* anims = f.take("animations")) {
      if (!anims->is_object()) {
        f.bad("animations", "an object of frame ranges");
      } else {
        for (const auto& [name, range] : anims->items()) {
          int from = -1, to = -1;
          if (range.is_array() && range.size() == 2) {
            // Anything that is not an integer becomes -1 and so fails the same test as a negative
            // frame. [5, 5] is accepted as a range of one frame; [30, 10] is refused.
            from = json::as<int>(range[0]).value_or(-1);
            to = json::as<int>(range[1]).value_or(-1);
          }
          if (from < 0 || to < from || to > kMaxTimelineFrame) {
            problems_.add("timeline",
                          "animation '" + name + "' is not a frame range [from, to]; left out");
            continue;
          }
          t->animations[name] = {from, to};
        }
      }
    }
    // Highest keyframe over all tracks, raised by keys() through the reference handed down.
    int lastKey = 0;
    if (const Json* tracks = f.take("tracks")) {
      if (!tracks->is_array()) {
        f.bad("tracks", "a list of tracks");
      } else {
        size_t i = 0;
        for (const Json& tv : *tracks) {
          if (auto tr = track(tv, i++, lastKey)) t->tracks.push_back(std::move(*tr));
        }
      }
    }
    f.reportUnused();
    // With keys at 0, 12 and 30 and no duration given, the timeline lasts 30 frames. A given
    // duration wins even when keys lie beyond it.
    t->duration = duration >= 0 ? duration : lastKey;
    return t;
  }

 private:
  // Reads the fields that all types share. Anchor and size are optionals, so an absent one can be
  // told from a value of zero.
  void common(Fields& f, LayoutNodeDesc& d) {
    f.text("name", d.name);
    f.integer("tag", d.tag, -1, 0x7fffffff);
    f.vec2("position", d.position);
    f.vec2("anchor", d.anchor);
    f.size("size", d.size);
    f.scale("scale", d.scale);
    f.number("rotation", d.rotation, -1e6, 1e6);
    f.integer("opacity", d.opacity, 0, 255);
    f.flag("visible", d.visible);
    f.integer("z", d.z, -100000, 100000);
    f.colour3("color", d.color);
  }

  void picture(Fields& f, LayoutNodeDesc& d) {
    // Both fields are taken before choosing, so neither is reported as unused. When both are given
    // the frame wins and the file name is dropped.
    std::string file, frame;
    f.text("picture", file);
    f.text("frame", frame);
    if (!frame.empty()) {
      d.picture = frame;
      d.fromFrame = true;
    } else {
      d.picture = file;
    }
  }

  void text(Fields& f, LayoutNodeDesc& d) {
    f.text("text", d.text);
    f.text("font", d.font);
    f.number("fontSize", d.fontSize, 1, 1000);
    f.colour4("textColor", d.textColor);
    f.choice(
        "align", d.hAlign,
        {{"left", TextHAlign::Left}, {"center", TextHAlign::Center}, {"right", TextHAlign::Right}});
    f.choice(
        "valign", d.vAlign,
        {{"top", TextVAlign::Top}, {"center", TextVAlign::Center}, {"bottom", TextVAlign::Bottom}});
    if (const Json* o = f.take("outline")) {
      // The nested object gets its own reader, so that its unknown keys are reported too, under a
      // place such as "node Root/Title: outline".
      Fields of(*o, f.where() + ": outline", problems_);
      if (!o->is_object()) {
        f.bad("outline", "an object {color, width}");
      } else {
        of.colour4("color", d.outlineColor);
        of.integer("width", d.outlineWidth, 0, 64);
        of.reportUnused();
      }
    }
  }

  // Keys of one property: [[frame, value], ...]; bad keys are dropped, later keys of the
  // same frame replace earlier ones.
  template <class T, class Read>
  void keys(const Json& tv, const char* key, const std::string& where, Fields& f,
            std::vector<Timeline::Key<T>>& out, int& lastKey, Read read) {
    // An absent property leaves its list empty, which later means that the timeline does not touch
    // it. `read` checks and converts one value, and returns false to have the key dropped.
    const Json* list = f.take(key);
    if (!list) return;
    if (!list->is_array()) {
      f.bad(key, "a list of [frame, value] keys");
      return;
    }
    (void)tv;
    size_t i = 0;
    for (const Json& k : *list) {
      // Raised before the check, so the key number in a message counts from 1 and includes the
      // dropped keys.
      ++i;
      std::optional<int> frame;
      T value{};
      // The order matters: the shape is tested before k[0] and k[1] are used, and the frame is
      // known to exist before it is compared.
      bool good = k.is_array() && k.size() == 2 && (frame = json::as<int>(k[0])) && *frame >= 0 &&
                  *frame <= kMaxTimelineFrame && read(k[1], value);
      if (!good) {
        problems_.add(where, std::string("key ") + std::to_string(i) + " of '" + key +
                                 "' is not [frame, value]; dropped");
        continue;
      }
      // Finds the first key not before this frame, which keeps the list sorted whatever order the
      // file has. With keys at 0, 10 and 30, a key at 20 goes in before 30, and another at 10
      // replaces the value there. Timeline's sampling relies on sorted keys with no frame twice.
      auto at = std::lower_bound(out.begin(), out.end(), *frame,
                                 [](const Timeline::Key<T>& a, int fr) { return a.frame < fr; });
      if (at != out.end() && at->frame == *frame)
        at->value = std::move(value);
      else
        out.insert(at, Timeline::Key<T>{*frame, std::move(value)});
      lastKey = std::max(lastKey, *frame);
    }
  }

  // Reads one track. Until its node name is known it is called by index in messages, and
  // afterwards by that name. Whether such a node exists is not checked here, as no tree has been
  // built yet.
  std::optional<Timeline::Track> track(const Json& tv, size_t index, int& lastKey) {
    std::string where = "timeline track " + std::to_string(index);
    if (!tv.is_object()) {
      problems_.add(where, "not an object; left out");
      return std::nullopt;
    }
    Timeline::Track tr;
    const Json* n = json::find(tv, "node");
    if (!n || !n->is_string() || n->get<std::string>().empty()) {
      problems_.add(where, "names no node; left out");
      return std::nullopt;
    }
    tr.node = n->get<std::string>();
    where = "timeline track '" + tr.node + "'";
    Fields f(tv, where, problems_);
    f.take("node");
    // These readers decide what counts as a good value for each kind of property. They write `out`
    // only on success.
    auto number = [](const Json& v, float& out) {
      if (!json::isFinite(v) || std::abs(v.get<double>()) > 1e7) return false;
      out = static_cast<float>(v.get<double>());
      return true;
    };
    auto vec = [&f](const Json& v, Vec2& out) { return f.pair(v, out, -1e7, 1e7); };
    auto scale = [&f](const Json& v, Vec2& out) {
      // As with a node's own scale, one number sets both axes.
      if (json::isFinite(v) && std::abs(v.get<double>()) <= 1e4) {
        out = {static_cast<float>(v.get<double>()), static_cast<float>(v.get<double>())};
        return true;
      }
      return f.pair(v, out, -1e4, 1e4);
    };
    // Values outside 0..255 are refused, not clamped. Fractions are fine, since opacity is blended
    // as a float between keys.
    auto opacity = [](const Json& v, float& out) {
      if (!json::isFinite(v) || v.get<double>() < 0 || v.get<double>() > 255) return false;
      out = static_cast<float>(v.get<double>());
      return true;
    };
    auto flag = [](const Json& v, bool& out) {
      if (!v.is_boolean()) return false;
      out = v.get<bool>();
      return true;
    };
    auto name = [](const Json& v, std::string& out) {
      if (!v.is_string()) return false;
      out = v.get<std::string>();
      return true;
    };
    keys(tv, "position", where, f, tr.position, lastKey, vec);
    keys(tv, "scale", where, f, tr.scale, lastKey, scale);
    keys(tv, "rotation", where, f, tr.rotation, lastKey, number);
    keys(tv, "opacity", where, f, tr.opacity, lastKey, opacity);
    keys(tv, "visible", where, f, tr.visible, lastKey, flag);
    keys(tv, "frame", where, f, tr.frame, lastKey, name);
    f.reportUnused();
    return tr;
  }

  Problems problems_;
  // Running count for the whole tree, not for one parent.
  int nodes_ = 0;
};

}  // namespace

const char* layoutTypeName(LayoutNodeDesc::Type type) {
  for (const auto& [word, t] : kTypes)
    if (t == type) return word;
  return "?";
}

LayoutDocument parseLayout(std::string_view text, const std::string& source) {
  LayoutDocument doc;
  std::optional<Json> parsed = json::parse(text, "layout " + source);
  if (!parsed) {
    // Goes straight into the list and not through Problems, so this line itself logs nothing; the
    // label was already given to json::parse.
    doc.problems.push_back("layout " + source + ": not valid JSON");
    return doc;
  }
  // Both objects refer to `source` and to the list inside `doc`, so `doc` must stay in place while
  // they are in use.
  Parser parser(source, doc);
  Problems problems(source, doc.problems);
  if (!parsed->is_object()) {
    problems.add("file", "not a JSON object; nothing loaded");
    return doc;
  }
  const Json* root = json::find(*parsed, "root");
  if (!root) {
    problems.add("file", "has no \"root\" node; nothing loaded");
    return doc;
  }
  // An empty parent path makes the root's path its bare label. The timeline is read even if the
  // root was refused, so its problems are listed as well.
  doc.root = parser.node(*root, "", 0, 0);
  if (const Json* t = json::find(*parsed, "timeline")) doc.timeline = parser.timeline(*t);
  // Unknown top-level keys are reported and do no other harm. "layout", an empty key and keys
  // beginning with '_' pass without a message, so "_note" can hold a remark.
  for (const auto& [key, value] : parsed->items())
    if (key != "root" && key != "timeline" && key != "layout" && !key.empty() && key[0] != '_')
      problems.add("file", "unknown field '" + key + "' ignored");
  return doc;
}

}  // namespace engine
