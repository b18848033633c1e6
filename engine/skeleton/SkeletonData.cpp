/*
 * Turns skeleton JSON into bones, slots and animations, checking values on the way.
 * parseSkeleton() reads the bones first, then the slots, then the animations, because the later
 * parts resolve names to indices in the earlier ones. One Reader logs problems and can collect
 * them for the caller; a bad item is dropped or keeps its default, while text that is not JSON or
 * has no "bones" fails the whole parse. Key lists come out sorted by time, which the search during
 * playback depends on.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/json/JsonUtil.h"

namespace engine {

namespace {

using json::Json;

// NaN has to be refused here: in a test such as abs(v) > limit it compares false and would pass as
// in range.
bool finite(const Json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// Carries the reporting target and the key count through one parse. It refers to the source name
// without copying it, so it must not outlive that string.
class Reader {
 public:
  Reader(const std::string& source, std::vector<std::string>* problems)
      : source_(source), problems_(problems) {}

  void problem(const std::string& where, const std::string& what) {
    std::string line = "skeleton " + source_ + ": " + where + ": " + what;
    ENGINE_LOG_W("%s", line.c_str());
    if (problems_) problems_->push_back(std::move(line));
  }

  // Returns true only when `out` was written. An absent field and an unusable one both leave the
  // caller's default in place, but only the second is reported. The limit applies to the absolute
  // value.
  bool number(const Json& o, const char* key, float& out, const std::string& where,
              double limit = 1e6) {
    const Json* v = json::find(o, key);
    if (!v) return false;
    if (finite(*v) && std::abs(v->get<double>()) <= limit) {
      out = static_cast<float>(v->get<double>());
      return true;
    }
    problem(where, std::string("field '") + key + "' is not a number in range; default used");
    return false;
  }
  void text(const Json& o, const char* key, std::string& out, const std::string& where) {
    const Json* v = json::find(o, key);
    if (!v) return;
    if (v->is_string())
      out = v->get<std::string>();
    else
      problem(where, std::string("field '") + key + "' is not a text; default used");
  }

  // A single number stands for both parts, so a scale of 2 reads as (2, 2). A number beyond the
  // limit falls through to the list test, which refuses it.
  static bool pair(const Json& v, Vec2& out, double limit) {
    if (finite(v) && std::abs(v.get<double>()) <= limit) {
      out = {static_cast<float>(v.get<double>()), static_cast<float>(v.get<double>())};
      return true;
    }
    if (!v.is_array() || v.size() != 2 || !finite(v[0]) || !finite(v[1])) return false;
    if (std::abs(v[0].get<double>()) > limit || std::abs(v[1].get<double>()) > limit) return false;
    out = {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
    return true;
  }

  // [[time, value(, curve)], ...], sorted by time; bad keys dropped.
  template <class T, class Read>
  void keys(const Json& o, const char* key, std::vector<SkeletonData::Key<T>>& out,
            const std::string& where, float& last, Read read) {
    const Json* list = json::find(o, key);
    if (!list) return;
    if (!list->is_array()) {
      problem(where, std::string("'") + key + "' is not a list of keys; ignored");
      return;
    }
    size_t i = 0;
    for (const Json& k : *list) {
      ++i;
      // The count is raised before the test, so the warning comes once, at the first key over the
      // cap; later lists return quietly. Keys dropped as bad count too.
      if (++keyCount_ > kMaxSkeletonKeys) {
        if (keyCount_ == kMaxSkeletonKeys + 1) problem(where, "too many keys; the rest dropped");
        return;
      }
      SkeletonData::Key<T> kv;
      // The order of the tests matters: the shape is checked before k[0] and k[1] are read. Times
      // run from 0 to 3600 seconds.
      bool good = k.is_array() && (k.size() == 2 || k.size() == 3) && finite(k[0]) &&
                  k[0].get<double>() >= 0 && k[0].get<double>() <= 3600 && read(k[1], kv.value);
      if (good && k.size() == 3) {
        // An unknown curve word, or a third item that is no text, drops the key; a key of two
        // items keeps the default curve.
        const std::string c = k[2].is_string() ? k[2].get<std::string>() : "";
        if (c == "linear")
          kv.curve = SkeletonData::Curve::Linear;
        else if (c == "smooth")
          kv.curve = SkeletonData::Curve::Smooth;
        else if (c == "stepped")
          kv.curve = SkeletonData::Curve::Stepped;
        else
          good = false;
      }
      if (!good) {
        problem(where,
                "key " + std::to_string(i) + " of '" + key + "' is not [time, value]; dropped");
        continue;
      }
      kv.time = static_cast<float>(k[0].get<double>());
      // Gathers the latest key time over all timelines of one animation, which becomes its
      // duration unless the file gives one.
      last = std::max(last, kv.time);
      // Keeps the list sorted whatever the order in the file, with equal times in the order read:
      // 2, 0, 2 ends as 0, 2, 2, the last key read at the end.
      auto at = std::upper_bound(out.begin(), out.end(), kv.time,
                                 [](float t, const SkeletonData::Key<T>& a) { return t < a.time; });
      out.insert(at, std::move(kv));
    }
  }

 private:
  const std::string& source_;
  std::vector<std::string>* problems_;
  // Runs across all timelines of the skeleton, so the cap bounds their total and not each list.
  int keyCount_ = 0;
};

}  // namespace

const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
  auto it = animations.find(name);
  return it == animations.end() ? nullptr : &it->second;
}

int SkeletonData::findBone(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

// Includes frames that only an animation shows, so the cache check in SkeletonAnimation::create()
// covers them too. The set drops repeats and sorts the names.
std::vector<std::string> SkeletonData::frameNames() const {
  std::set<std::string> names;
  for (const Slot& s : slots)
    if (!s.frame.empty()) names.insert(s.frame);
  for (const auto& [name, a] : animations)
    for (const SlotTimeline& t : a.slots)
      for (const auto& k : t.frame)
        if (!k.value.empty()) names.insert(k.value);
  return {names.begin(), names.end()};
}

std::optional<SkeletonData> parseSkeleton(std::string_view text, const std::string& source,
                                          std::vector<std::string>* problems) {
  Reader r(source, problems);
  std::optional<Json> parsed = json::parse(text, "skeleton " + source);
  if (!parsed) {
    if (problems) problems->push_back("skeleton " + source + ": not valid JSON");
    return std::nullopt;
  }
  if (!parsed->is_object() || !json::find(*parsed, "bones")) {
    r.problem("file", "not a skeleton (no \"bones\")");
    return std::nullopt;
  }
  SkeletonData d;
  r.text(*parsed, "atlas", d.atlas, "file");

  // The test above makes this dereference valid, though the value may still be something other
  // than a list.
  const Json& bones = *json::find(*parsed, "bones");
  if (bones.is_array()) {
    for (const Json& b : bones) {
      if (d.bones.size() >= static_cast<size_t>(kMaxSkeletonBones)) {
        r.problem("bones", "more than " + std::to_string(kMaxSkeletonBones) + "; the rest dropped");
        break;
      }
      SkeletonData::Bone bone;
      if (!b.is_object() || !json::find(b, "name") || !json::find(b, "name")->is_string()) {
        r.problem("bones", "a bone without a name; dropped");
        continue;
      }
      bone.name = json::find(b, "name")->get<std::string>();
      const std::string where = "bone '" + bone.name + "'";
      // Parents, slots and timelines refer to bones by name, so a name has to mean one bone; the
      // first keeps it.
      if (d.findBone(bone.name) >= 0) {
        r.problem(where, "named twice; the second dropped");
        continue;
      }
      if (const Json* p = json::find(b, "parent")) {
        // Only bones already stored can be found, and this one is not stored yet. A parent's index
        // is therefore lower than its child's, which rules out cycles and lets draw() build the
        // matrices in one pass.
        bone.parent = p->is_string() ? d.findBone(p->get<std::string>()) : -1;
        if (bone.parent < 0) r.problem(where, "parent is no earlier bone; made a root");
      }
      r.number(b, "x", bone.x, where);
      r.number(b, "y", bone.y, where);
      r.number(b, "rotation", bone.rotation, where);
      if (const Json* s = json::find(b, "scale")) {
        Vec2 v;
        if (Reader::pair(*s, v, 1e4)) {
          bone.scaleX = v.x;
          bone.scaleY = v.y;
        } else {
          r.problem(where, "field 'scale' is not a number or [x, y]; default used");
        }
      }
      d.bones.push_back(std::move(bone));
    }
  } else {
    r.problem("file", "\"bones\" is not a list");
  }
  // An empty or unusable list still gives one bone, and slots that name "root" can hang on it.
  if (d.bones.empty()) d.bones.push_back({"root"});

  if (const Json* slots = json::find(*parsed, "slots"); slots && slots->is_array()) {
    for (const Json& s : *slots) {
      if (!s.is_object() || !json::find(s, "name") || !json::find(s, "name")->is_string()) {
        r.problem("slots", "a slot without a name; dropped");
        continue;
      }
      SkeletonData::Slot slot;
      slot.name = json::find(s, "name")->get<std::string>();
      const std::string where = "slot '" + slot.name + "'";
      std::string bone;
      r.text(s, "bone", bone, where);
      // draw() indexes its matrices with this number unchecked, so a slot without a stored bone
      // cannot be kept.
      slot.bone = d.findBone(bone);
      if (slot.bone < 0) {
        r.problem(where, "names no bone; dropped");
        continue;
      }
      r.text(s, "frame", slot.frame, where);
      r.number(s, "x", slot.x, where);
      r.number(s, "y", slot.y, where);
      r.number(s, "rotation", slot.rotation, where);
      float opacity = slot.opacity;
      // The limit is on the absolute value, so -20 is accepted and raised to 0, while 300 is
      // reported and the default stays.
      if (r.number(s, "opacity", opacity, where, 255)) slot.opacity = std::max(0.0f, opacity);
      d.slots.push_back(std::move(slot));
    }
  } else if (slots) {
    r.problem("file", "\"slots\" is not a list");
  }

  // This and the three readers below are passed to keys(), which runs them on a key's value;
  // returning false drops that key.
  auto number = [](const Json& v, float& out) {
    if (!finite(v) || std::abs(v.get<double>()) > 1e6) return false;
    out = static_cast<float>(v.get<double>());
    return true;
  };
  // Stricter than the slot's own field: a negative opacity in a key is refused, not raised to 0.
  auto opacity = [](const Json& v, float& out) {
    if (!finite(v) || v.get<double>() < 0 || v.get<double>() > 255) return false;
    out = static_cast<float>(v.get<double>());
    return true;
  };
  auto vec = [](const Json& v, Vec2& out) { return Reader::pair(v, out, 1e6); };
  auto frame = [](const Json& v, std::string& out) {
    if (v.is_null()) return true;  // shows nothing
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
  };

  if (const Json* anims = json::find(*parsed, "animations"); anims && anims->is_object()) {
    for (const auto& [name, a] : anims->items()) {
      const std::string where = "animation '" + name + "'";
      if (!a.is_object()) {
        r.problem(where, "not an object; dropped");
        continue;
      }
      SkeletonData::Animation anim;
      anim.name = name;
      float last = 0;
      if (const Json* bt = json::find(a, "bones"); bt && bt->is_object()) {
        for (const auto& [boneName, tv] : bt->items()) {
          const std::string w = where + " bone '" + boneName + "'";
          SkeletonData::BoneTimeline t;
          // Resolving the name here lets applyEntry() index the bones directly, without a lookup
          // or a range check per frame.
          t.bone = d.findBone(boneName);
          if (t.bone < 0 || !tv.is_object()) {
            r.problem(w, "no such bone, or not an object; dropped");
            continue;
          }
          r.keys(tv, "translate", t.translate, w, last, vec);
          r.keys(tv, "rotate", t.rotate, w, last, number);
          r.keys(tv, "scale", t.scale, w, last, vec);
          // Kept even when its lists are empty; applyEntry() tests each list before sampling it.
          anim.bones.push_back(std::move(t));
        }
      }
      if (const Json* st = json::find(a, "slots"); st && st->is_object()) {
        for (const auto& [slotName, tv] : st->items()) {
          const std::string w = where + " slot '" + slotName + "'";
          SkeletonData::SlotTimeline t;
          t.slot = d.findSlot(slotName);
          if (t.slot < 0 || !tv.is_object()) {
            r.problem(w, "no such slot, or not an object; dropped");
            continue;
          }
          r.keys(tv, "frame", t.frame, w, last, frame);
          r.keys(tv, "opacity", t.opacity, w, last, opacity);
          anim.slots.push_back(std::move(t));
        }
      }
      anim.duration = last;
      // A given duration wins over the last key time, longer or shorter: keys ending at 1.5 with a
      // duration of 2 hold their last values for half a second. A negative one is passed over
      // without a report, and the last key time stays.
      float duration = -1;
      if (r.number(a, "duration", duration, where, 3600) && duration >= 0) anim.duration = duration;
      d.animations.emplace(name, std::move(anim));
    }
  } else if (json::find(*parsed, "animations")) {
    r.problem("file", "\"animations\" is not an object");
  }
  return d;
}

}  // namespace engine
