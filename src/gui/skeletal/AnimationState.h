#pragma once
// Plays animations of a skeleton on numbered tracks. SetAnimation starts an animation on a track
// (replacing what it played); Update advances every track; Apply writes the tracks' poses onto a
// skeleton, lower tracks first. `Complete` fires when a track reaches the end of its animation:
// once for a track that does not loop (it then holds the last pose until cleared), at the end of
// every cycle for a looping one. Listeners may set or clear tracks while being called.
#include <memory>
#include <string>
#include <vector>

#include "gui/Signal.h"
#include "gui/skeletal/Skeleton.h"

namespace gui {

struct TrackEntry {
    int trackIndex = 0;
    const AnimationData* animation = nullptr;
    bool loop = false;
    float time = 0;          // seconds into the animation
    bool completed = false;  // a non-looping track that has reached its end
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Null (and nothing changes) when the skeleton has no animation of that name.
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    bool HasTracks() const;
    // Whether a track still moves: one that loops or has not reached its end.
    bool Running() const;

    void Update(float dt);
    void Apply(Skeleton& skeleton) const;

    Signal<TrackEntry&> Complete;

  private:
    bool IsLive(const TrackEntry* entry) const;
    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::unique_ptr<TrackEntry>> _tracks;  // index = track number; null: empty
};

}  // namespace gui
