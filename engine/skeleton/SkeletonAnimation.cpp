/*
 * Plays keyframed bone and slot animations on numbered tracks and draws the posed slots as
 * textured rectangles. advance() steps the tracks, which record events in events_, then works out
 * pose_ from the rest values and each track's current entry, and last runs the listeners. A change
 * to a track sets poseDirty_, so the pose is worked out again before it is drawn. draw() chains
 * pose_ into world matrices and needs parents ahead of their children in the bone list. Track
 * entries point into the shared skeleton data, so that data must live as long as they are used.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Time within this much of a loop's end counts as the end (1/60 steps add up inexactly).
constexpr float kTimeEpsilon = 1e-4f;
// Loop ends reported in one step at most; a stall skips the rest.
constexpr int kMaxLoopEventsPerStep = 64;

float lerp(float a, float b, float u) {
  return a + (b - a) * u;
}
Vec2 lerp(Vec2 a, Vec2 b, float u) {
  return {lerp(a.x, b.x, u), lerp(a.y, b.y, u)};
}

// Value of a timeline at time t, held flat before the first key and after the last. The list must
// not be empty, as front() is read unchecked, and must be sorted by time for the search.
template <class T>
T sample(const std::vector<SkeletonData::Key<T>>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two returns above guarantee a key on either side of t. With keys at 0, 1 and 2 and t = 1,
  // `after` is the key at 2 and the one before it is the key at 1.
  auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                [](float x, const SkeletonData::Key<T>& k) { return x < k.time; });
  const auto& b = *after;
  const auto& a = *(after - 1);
  // Names cannot be blended, so the earlier key holds until the next one is reached.
  if constexpr (std::is_same_v<T, std::string>) {
    return a.value;
  } else {
    if (a.curve == SkeletonData::Curve::Stepped || b.time <= a.time) return a.value;
    float u = (t - a.time) / (b.time - a.time);
    // Half a cosine wave eases in and out: u = 0.25 becomes about 0.146, while 0, 0.5 and 1 stay
    // put.
    if (a.curve == SkeletonData::Curve::Smooth)
      u = (1 - std::cos(u * std::numbers::pi_v<float>)) / 2;
    return lerp(a.value, b.value, u);
  }
}

// translate(x, y) * rotate(anticlockwise degrees) * scale(sx, sy)
Affine place(float x, float y, float degrees, float sx, float sy) {
  const float r = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(r), s = std::sin(r);
  // The first pair is where the x axis goes, the second the y axis, the third the offset. At 90
  // degrees with scale (2, 1) the x axis maps to (0, 2) and the y axis to (-1, 0).
  return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

// An unresolved name, a file that cannot be opened and an empty file all give an empty string, so
// create() treats them alike.
std::string readFile(const std::string& file) {
  std::string path = file;
  if (TextureCache* cache = director().textureCache()) path = cache->searchPaths().fullPath(file);
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string SkeletonAnimation::atlasDescriptionFile(const std::string& atlas) {
  const std::string tail = ".atlas";
  // The length test must come first: for a shorter name the subtraction would wrap around.
  if (atlas.size() >= tail.size() &&
      atlas.compare(atlas.size() - tail.size(), tail.size(), tail) == 0)
    return atlas + ".json";
  return atlas;
}

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::create(const std::string& skeletonFile,
                                                             const std::string& atlasFile,
                                                             float scale) {
  auto data = std::make_shared<SkeletonData>();
  const std::string text = readFile(skeletonFile);
  if (text.empty()) {
    ENGINE_LOG_W("skeleton %s: file not found; it shows nothing", skeletonFile.c_str());
  } else if (auto parsed = parseSkeleton(text, skeletonFile)) {
    *data = std::move(*parsed);
  }
  // A failed read or parse leaves the data empty, so a lone root bone stands in; having no slots,
  // it draws nothing.
  if (data->bones.empty()) data->bones.push_back({"root"});
  const std::string atlas = atlasDescriptionFile(atlasFile.empty() ? data->atlas : atlasFile);
  if (SpriteFrameCache* frames = director().spriteFrameCache(); frames && !atlas.empty()) {
    const auto names = data->frameNames();
    // One absent frame is enough to load the whole atlas; a skeleton whose frames are all cached
    // skips the file.
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& n) { return !frames->hasSpriteFrame(n); }))
      frames->addSpriteFramesWithFile(atlas);
  }
  return createWithData(std::move(data), scale);
}

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::createWithData(
    std::shared_ptr<const SkeletonData> data, float scale) {
  // The constructor dereferences the data unchecked, so null is replaced here as well as a
  // skeleton without bones.
  if (!data || data->bones.empty()) {
    auto empty = std::make_shared<SkeletonData>();
    empty->bones.push_back({"root"});
    data = std::move(empty);
  }
  return std::make_shared<SkeletonAnimation>(std::move(data), scale);
}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, float scale)
    : data_(std::move(data)), scale_(scale) {
  // Starting from the rest pose lets bonePose() and slotPose() answer before the first advance().
  pose_ = restPose();
  poseDirty_ = false;
}

// Builds an entry without touching a track, which is why an unknown name leaves playback as it
// was. The animation pointer is valid only while the skeleton data lives.
std::shared_ptr<SkeletonAnimation::TrackEntry> SkeletonAnimation::makeEntry(const std::string& name,
                                                                            bool loop) const {
  const SkeletonData::Animation* a = data_->findAnimation(name);
  if (!a) {
    ENGINE_LOG_W("skeleton: no animation '%s'; nothing changed", name.c_str());
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->name = name;
  e->animation = a;
  e->loop = loop;
  return e;
}

// Puts the entry in as the track's current one and records End for the old one before Start for
// the new. No listener runs here: the events wait in events_ until advance() dispatches them.
void SkeletonAnimation::makeCurrent(int index, Track& track, std::shared_ptr<TrackEntry> entry) {
  std::shared_ptr<TrackEntry> old = std::move(track.current);
  if (old) {
    events_.push_back({Event::Kind::End, index, old->name, 0});
    const float mix = getMix(old->name, entry->name);
    if (mix > 0) {
      old->mixingFrom = nullptr;  // a fade only ever runs between two
      // The old entry keeps its own time, which stepTrack() goes on advancing, so the outgoing
      // animation still moves while it fades.
      entry->mixingFrom = old;
      entry->mixDuration = mix;
      entry->mixTime = 0;
    }
  }
  events_.push_back({Event::Kind::Start, index, entry->name, 0});
  track.current = std::move(entry);
  poseDirty_ = true;
}

std::shared_ptr<SkeletonAnimation::TrackEntry> SkeletonAnimation::setAnimation(
    int track, const std::string& name, bool loop) {
  auto entry = makeEntry(name, loop);
  if (!entry) return nullptr;
  Track& t = tracks_[track];
  // The queue is dropped only now, after the name has proved valid.
  t.queue.clear();
  makeCurrent(track, t, entry);
  return entry;
}

std::shared_ptr<SkeletonAnimation::TrackEntry> SkeletonAnimation::addAnimation(
    int track, const std::string& name, bool loop, float delay) {
  auto entry = makeEntry(name, loop);
  if (!entry) return nullptr;
  Track& t = tracks_[track];
  if (!t.current && t.queue.empty()) {
    makeCurrent(track, t, entry);
    return entry;
  }
  const TrackEntry& before = t.queue.empty() ? *t.current : *t.queue.back();
  // Counts from the end of one pass of the entry before, even if that one loops: duration 2, mix
  // 0.3 and delay -0.2 give 1.5 seconds. The clamp covers a mix longer than the animation.
  if (delay <= 0)
    delay = std::max(0.0f, before.animation->duration - getMix(before.name, name) + delay);
  entry->delay = delay;
  t.queue.push_back(entry);
  return entry;
}

std::shared_ptr<SkeletonAnimation::TrackEntry> SkeletonAnimation::getCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.current;
}

void SkeletonAnimation::clearTrack(int track) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  // Recorded before the erase, which destroys the track's hold on the entry. Queued entries vanish
  // without an event, as they never started.
  if (it->second.current) events_.push_back({Event::Kind::End, track, it->second.current->name, 0});
  tracks_.erase(it);
  poseDirty_ = true;
}

void SkeletonAnimation::clearTracks() {
  // clearTrack() erases from tracks_, so the indices are copied first; walking the map itself
  // would leave the loop on an erased element.
  std::vector<int> indices;
  for (const auto& [i, t] : tracks_) indices.push_back(i);
  for (int i : indices) clearTrack(i);
}

// The pair is ordered: a time set from a to b says nothing about b to a. A negative time is stored
// as 0, a plain cut.
void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float seconds) {
  mixes_[{from, to}] = std::max(0.0f, seconds);
}

float SkeletonAnimation::getMix(const std::string& from, const std::string& to) const {
  auto it = mixes_.find({from, to});
  return it == mixes_.end() ? 0 : it->second;
}

// Advances one track: the fade first, then completion, then the hand-over to the queue. In a step
// that does both, Complete is therefore recorded ahead of End and Start.
void SkeletonAnimation::stepTrack(int index, Track& track, float dt) {
  if (!track.current) {
    if (track.queue.empty()) return;
    auto next = track.queue.front();
    track.queue.erase(track.queue.begin());
    makeCurrent(index, track, next);
    return;
  }
  TrackEntry& e = *track.current;
  e.time += dt;
  if (e.mixingFrom) {
    e.mixingFrom->time += dt;
    e.mixTime += dt;
    // Letting go of the old entry ends the blend, and computePose() then applies the current one
    // alone.
    if (e.mixTime >= e.mixDuration - kTimeEpsilon) e.mixingFrom = nullptr;
  }
  const float duration = e.animation->duration;
  // A zero-length animation takes the one-shot branch even when looping, because the loop count
  // below divides by the duration. completedLoops serves here as the mark that Complete was
  // already recorded.
  if (duration <= 0 || !e.loop) {
    if (e.completedLoops == 0 && e.time + kTimeEpsilon >= duration) {
      e.completedLoops = 1;
      events_.push_back({Event::Kind::Complete, index, e.name, 1});
    }
  } else {
    // Counted from the total time, so a long step finds every end it crossed: duration 0.5 and
    // time 1.2 give 2. The epsilon lets 0.99995 of a one-second loop count as finished.
    const int loops = static_cast<int>(std::floor((e.time + kTimeEpsilon) / duration));
    for (int reported = 0; e.completedLoops < loops;) {
      ++e.completedLoops;
      // The counter still catches up beyond the cap, so the loop ends left out are not reported in
      // later steps.
      if (reported++ < kMaxLoopEventsPerStep)
        events_.push_back({Event::Kind::Complete, index, e.name, e.completedLoops});
    }
  }
  // The queued delay is measured on the current entry's clock. At most one hand-over happens in a
  // step; a further queued entry waits for the next one.
  if (!track.queue.empty() && e.time + kTimeEpsilon >= track.queue.front()->delay) {
    auto next = track.queue.front();
    track.queue.erase(track.queue.begin());
    // The overshoot carries over so no time is lost: with the current entry at 1.03 and a delay of
    // 1, the next one starts at 0.03.
    next->time = std::max(0.0f, e.time - next->delay);
    makeCurrent(index, track, next);
  }
}

// Bones and slots keep the order of the skeleton data; applyEntry() and draw() index both lists
// with the same numbers.
SkeletonAnimation::Pose SkeletonAnimation::restPose() const {
  Pose p;
  for (const auto& b : data_->bones) p.bones.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
  for (const auto& s : data_->slots) p.slots.push_back({s.frame, s.opacity});
  return p;
}

// Writes only the channels this animation has keys for and leaves the others as lower tracks set
// them. Bone keys are applied to the rest values, not to the pose so far, so a higher track
// replaces a lower one instead of adding to it.
void SkeletonAnimation::applyEntry(const TrackEntry& e, Pose& pose) const {
  const SkeletonData::Animation& a = *e.animation;
  float t = e.time;
  // With duration 2 and time 5, a loop samples at 1 and a one-shot stays at 2, which holds its
  // last pose.
  if (a.duration > 0) t = e.loop ? std::fmod(t, a.duration) : std::min(t, a.duration);
  for (const auto& bt : a.bones) {
    const auto& rest = data_->bones[static_cast<size_t>(bt.bone)];
    BonePose& b = pose.bones[static_cast<size_t>(bt.bone)];
    // Translation and rotation keys add to the rest value and scale keys multiply it: rest x 10
    // with key 5 gives 15, rest scale 2 with key 1.5 gives 3.
    if (!bt.translate.empty()) {
      const Vec2 v = sample(bt.translate, t);
      b.x = rest.x + v.x;
      b.y = rest.y + v.y;
    }
    if (!bt.rotate.empty()) b.rotation = rest.rotation + sample(bt.rotate, t);
    if (!bt.scale.empty()) {
      const Vec2 v = sample(bt.scale, t);
      b.scaleX = rest.scaleX * v.x;
      b.scaleY = rest.scaleY * v.y;
    }
  }
  for (const auto& st : a.slots) {
    SlotPose& s = pose.slots[static_cast<size_t>(st.slot)];
    // Slot keys replace the rest value outright, unlike bone keys.
    if (!st.frame.empty()) s.frame = sample(st.frame, t);
    if (!st.opacity.empty()) s.opacity = sample(st.opacity, t);
  }
}

void SkeletonAnimation::computePose() {
  Pose pose = restPose();
  // The map walks its tracks in ascending index, which is what lets higher tracks override lower
  // ones.
  for (const auto& [index, track] : tracks_) {
    const auto& e = track.current;
    if (!e) continue;
    if (!e->mixingFrom || e->mixDuration <= 0) {
      applyEntry(*e, pose);
      continue;
    }
    // Both sides of the fade start from what the lower tracks left, so a bone keyed by only one of
    // them blends to or from that pose.
    Pose from = pose, to = pose;
    applyEntry(*e->mixingFrom, from);
    applyEntry(*e, to);
    const float u = std::clamp(e->mixTime / e->mixDuration, 0.0f, 1.0f);
    for (size_t i = 0; i < pose.bones.size(); ++i) {
      const BonePose &a = from.bones[i], &b = to.bones[i];
      // Angles blend as plain numbers, so going from 350 to 10 passes through 180.
      pose.bones[i] = {lerp(a.x, b.x, u), lerp(a.y, b.y, u), lerp(a.rotation, b.rotation, u),
                       lerp(a.scaleX, b.scaleX, u), lerp(a.scaleY, b.scaleY, u)};
    }
    for (size_t i = 0; i < pose.slots.size(); ++i) {
      // The frame switches once, halfway through the fade, while the opacity moves gradually.
      pose.slots[i].frame = u < 0.5f ? from.slots[i].frame : to.slots[i].frame;
      pose.slots[i].opacity = lerp(from.slots[i].opacity, to.slots[i].opacity, u);
    }
  }
  pose_ = std::move(pose);
  poseDirty_ = false;
}

void SkeletonAnimation::dispatch() {
  std::vector<Event> events;
  // Listeners may set or clear tracks. Taking the list out first means the events they cause wait
  // in events_ for the next advance() instead of growing the list being walked.
  events.swap(events_);
  // The weak pointer keeps the description from extending the node's life and still gives a text
  // once it is gone.
  std::weak_ptr<Node> weak = weak_from_this();
  for (const Event& ev : events) {
    director().callbackErrors().run(
        "skeleton listener",
        [weak] {
          auto n = weak.lock();
          return n ? n->describePath() : std::string("(gone)");
        },
        [&] {
          switch (ev.kind) {
            case Event::Kind::Start:
              // The listener is copied before the call, so one that replaces itself does not
              // destroy the function that is running.
              if (auto f = onStart_) f(ev.track, ev.name);
              break;
            case Event::Kind::Complete:
              if (auto f = onComplete_) f(ev.track, ev.name, ev.loops);
              break;
            case Event::Kind::End:
              if (auto f = onEnd_) f(ev.track, ev.name);
              break;
          }
        });
  }
}

void SkeletonAnimation::advance(float dt) {
  std::shared_ptr<Node> hold = weak_from_this().lock();  // a listener may remove this node
  dt *= timeScale_;
  // Entry times must not run backwards, as loops already counted are never taken back.
  if (dt < 0) dt = 0;
  for (auto& [index, track] : tracks_) stepTrack(index, track, dt);
  // Done ahead of the listeners, so one that reads bonePose() sees this step's result.
  computePose();
  dispatch();
  // Without this, bonePose() would stay behind a listener's change until the next draw or step.
  if (poseDirty_) computePose();
}

// Values are relative to the parent bone and leave out the skeleton's scale. An unknown name gives
// a default pose, not an error.
SkeletonAnimation::BonePose SkeletonAnimation::bonePose(const std::string& bone) const {
  const int i = data_->findBone(bone);
  return i < 0 ? BonePose{} : pose_.bones[static_cast<size_t>(i)];
}

SkeletonAnimation::SlotPose SkeletonAnimation::slotPose(const std::string& slot) const {
  const int i = data_->findSlot(slot);
  return i < 0 ? SlotPose{} : pose_.slots[static_cast<size_t>(i)];
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
  advance(dt);
}

// Remembers each lookup, a failed one included, so a frame added to the cache after a miss is not
// picked up by this node. The returned reference survives later insertions into the map.
const std::shared_ptr<SpriteFrame>& SkeletonAnimation::frameFor(const std::string& name) {
  auto it = frames_.find(name);
  if (it != frames_.end()) return it->second;
  std::shared_ptr<SpriteFrame> frame;
  if (SpriteFrameCache* cache = director().spriteFrameCache())
    frame = cache->spriteFrameByName(name);
  return frames_.emplace(name, std::move(frame)).first->second;
}

void SkeletonAnimation::draw(Renderer& renderer, const Affine& toWorld, float opacity,
                             Color3B tint) {
  // A track changed since the last advance() is shown at once, even if no step ran in between.
  if (poseDirty_) computePose();
  if (opacity <= 0) return;
  std::vector<Affine> world(pose_.bones.size());
  const Affine root{scale_, 0, 0, scale_, 0, 0};
  // One forward pass is enough because a parent's index is lower than its child's; parseSkeleton()
  // accepts only earlier bones as parents.
  for (size_t i = 0; i < world.size(); ++i) {
    const BonePose& b = pose_.bones[i];
    const int parent = data_->bones[i].parent;
    world[i] = (parent < 0 ? root : world[static_cast<size_t>(parent)]) *
               place(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
  }
  // List order is drawing order, so later slots cover earlier ones.
  for (size_t i = 0; i < pose_.slots.size(); ++i) {
    const SlotPose& s = pose_.slots[i];
    if (s.frame.empty() || s.opacity <= 0) continue;
    const std::shared_ptr<SpriteFrame>& f = frameFor(s.frame);
    if (!f || !f->texture) continue;
    const SkeletonData::Slot& slot = data_->slots[i];
    const Vec2 trimmed = f->trimmedOrigin();
    // Puts the centre of the untrimmed frame on the slot's origin: a 100 by 80 original with a
    // trimmed origin of (10, 5) gets the offset (-40, -35). Using the trimmed size would make
    // differently trimmed frames jump about.
    const Affine corner{
        1, 0, 0, 1, trimmed.x - f->originalSize.width / 2, trimmed.y - f->originalSize.height / 2};
    const Affine m =
        world[static_cast<size_t>(slot.bone)] * place(slot.x, slot.y, slot.rotation, 1, 1) * corner;
    // Slot opacity is divided down from 255 before it multiplies the node's: 128 with a node
    // opacity of 0.5 gives about 0.251, drawn as alpha 64.
    const float alpha = std::clamp(s.opacity / 255 * opacity, 0.0f, 1.0f);
    renderer.drawTexture(*f->texture, f->rect, f->rect.size, toWorld * m,
                         {tint.r, tint.g, tint.b, static_cast<uint8_t>(alpha * 255 + 0.5f)},
                         BlendMode::Normal);
  }
}

}  // namespace engine
