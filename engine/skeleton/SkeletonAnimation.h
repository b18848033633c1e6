#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A skeletal character playing named animations on numbered tracks. The skeleton's origin
// sits at the node's position. Each track plays one animation at a time, looping or once
// (a finished one-shot holds its last pose); a track may queue the next one, and a mix
// time set for a pair of animations cross-fades from one to the other. Higher tracks key
// over lower ones. Time comes from the frame step while the node is running.
//
// Listeners: complete (each finished loop of a looping animation with the number of loops
// it has done so far, from 1; and the end of a one-shot, with 1), start and end (an
// animation becomes current on its track / stops being current). They run after the
// step's pose is worked out and may set or queue animations.
class SkeletonAnimation : public Node {
 public:
  struct TrackEntry {
    std::string name;
    const SkeletonData::Animation* animation = nullptr;
    bool loop = false;
    float time = 0;   // seconds since it became current
    float delay = 0;  // queued: when, in the time of the entry before it, it starts
    float mixDuration = 0;
    float mixTime = 0;
    std::shared_ptr<TrackEntry> mixingFrom;  // fading out under this one
    int completedLoops = 0;
  };

  using CompleteListener = std::function<void(int track, const std::string& name, int loops)>;
  using TrackListener = std::function<void(int track, const std::string& name)>;

  // The game's names: "Anim/Cat/paopao.json" with "Anim/Cat/paopao.atlas" (our atlas is
  // "Anim/Cat/paopao.atlas.json"); an empty atlas uses the one the skeleton names. The
  // atlas's frames are added to the director's sprite-frame cache unless all are there.
  // A missing or broken file logs one line and gives a skeleton that shows nothing.
  static std::shared_ptr<SkeletonAnimation> create(const std::string& skeletonFile,
                                                   const std::string& atlasFile = "",
                                                   float scale = 1);
  static std::shared_ptr<SkeletonAnimation> createWithData(std::shared_ptr<const SkeletonData> data,
                                                           float scale = 1);
  // "x.atlas" -> "x.atlas.json"; other names unchanged.
  static std::string atlasDescriptionFile(const std::string& atlas);
  SkeletonAnimation(std::shared_ptr<const SkeletonData> data, float scale);

  const SkeletonData& data() const { return *data_; }
  bool hasAnimation(const std::string& name) const { return data_->findAnimation(name); }

  // Null (one log line) for an unknown name; the track is left as it was.
  std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
  // After the last one queued on the track (or the current one): `delay` seconds after it
  // started, or, with a delay of 0 or less, when it has played once through (less the mix
  // time, plus the delay). On an empty track it starts at once.
  std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop,
                                           float delay = 0);
  std::shared_ptr<TrackEntry> getCurrent(int track = 0) const;
  void clearTrack(int track);
  void clearTracks();
  // Cross-fade time from `from` to `to` (seconds; 0 cuts).
  void setMix(const std::string& from, const std::string& to, float seconds);
  float getMix(const std::string& from, const std::string& to) const;
  void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

  void setCompleteListener(CompleteListener listener) { onComplete_ = std::move(listener); }
  void setStartListener(TrackListener listener) { onStart_ = std::move(listener); }
  void setEndListener(TrackListener listener) { onEnd_ = std::move(listener); }

  // The pose as last worked out (for code that places things on the character, and tests).
  struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  };
  struct SlotPose {
    std::string frame;
    float opacity = 255;
  };
  BonePose bonePose(const std::string& bone) const;
  SlotPose slotPose(const std::string& slot) const;
  // Advances the tracks by `dt` and works out the pose; update() calls it every frame.
  void advance(float dt);

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;

 private:
  struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
  };
  struct Event {
    enum class Kind { Start, Complete, End } kind;
    int track;
    std::string name;
    int loops;
  };
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };

  std::shared_ptr<TrackEntry> makeEntry(const std::string& name, bool loop) const;
  void makeCurrent(int index, Track& track, std::shared_ptr<TrackEntry> entry);
  void stepTrack(int index, Track& track, float dt);
  Pose restPose() const;
  void applyEntry(const TrackEntry& entry, Pose& pose) const;
  void computePose();
  void dispatch();
  const std::shared_ptr<SpriteFrame>& frameFor(const std::string& name);

  std::shared_ptr<const SkeletonData> data_;
  float scale_ = 1;
  float timeScale_ = 1;
  std::map<int, Track> tracks_;
  std::map<std::pair<std::string, std::string>, float> mixes_;
  Pose pose_;
  bool poseDirty_ = true;
  std::vector<Event> events_;
  std::unordered_map<std::string, std::shared_ptr<SpriteFrame>> frames_;
  CompleteListener onComplete_;
  TrackListener onStart_;
  TrackListener onEnd_;
};

}  // namespace engine
