/*
 * Keeps one entry per track, moves their times on in Update and poses a skeleton from them in
 * Apply. Update reports completions only after all tracks have advanced, so listeners can change
 * the tracks. Apply computes from the skeleton data's setup values, so repeated calls do not add
 * up.
 */
#include "gui/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace gui {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    const AnimationData* animation = _data->FindAnimation(name);
    if (!animation || trackIndex < 0)
        return nullptr;
    // Growing leaves null entries for the unused tracks in between, which the loops over _tracks
    // skip.
    if (static_cast<size_t>(trackIndex) >= _tracks.size())
        _tracks.resize(static_cast<size_t>(trackIndex) + 1);
    auto entry = std::make_unique<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animation = animation;
    entry->loop = loop;
    // Destroys the entry that was on this track, so pointers to it become invalid; Complete does
    // not fire for it.
    _tracks[static_cast<size_t>(trackIndex)] = std::move(entry);
    return _tracks[static_cast<size_t>(trackIndex)].get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size())
        return nullptr;
    return _tracks[static_cast<size_t>(trackIndex)].get();
}

void AnimationState::ClearTrack(int trackIndex) {
    if (GetCurrent(trackIndex))
        _tracks[static_cast<size_t>(trackIndex)].reset();
}

void AnimationState::ClearTracks() {
    _tracks.clear();
}

bool AnimationState::HasTracks() const {
    for (const auto& t : _tracks)
        if (t)
            return true;
    return false;
}

bool AnimationState::IsLive(const TrackEntry* entry) const {
    // Compares addresses without reading the entry, which may already be destroyed.
    for (const auto& t : _tracks)
        if (t.get() == entry)
            return true;
    return false;
}

// A looping track never gets completed set, so it counts as running until it is cleared or
// replaced.
bool AnimationState::Running() const {
    return std::any_of(_tracks.begin(), _tracks.end(),
                       [](const auto& t) { return t && !t->completed; });
}

void AnimationState::Update(float dt) {
    std::vector<TrackEntry*> finished;
    for (const auto& t : _tracks) {
        if (!t || t->completed)
            continue;
        const float duration = t->animation->duration;
        const float before = t->time;
        t->time += dt;
        if (t->time < duration)
            continue;
        if (!t->loop) {
            // Time rests exactly at the end, so Apply keeps sampling the last pose.
            t->time = duration;
            t->completed = true;
            finished.push_back(t.get());
        } else {
            // One completion per cycle that ended in this step.
            const float span = duration > 0 ? duration : dt;
            // With duration 1, time 0.8 and dt 2.5 the time becomes 3.3: three cycles ended, and
            // fmod leaves 0.3. An animation of zero duration counts one cycle per update.
            const int cycles = duration > 0 ? static_cast<int>(t->time / duration) -
                                                  static_cast<int>(before / duration)
                                            : 1;
            t->time = duration > 0 ? std::fmod(t->time, duration) : 0.0f;
            // The same entry is listed once per cycle, so Complete can fire several times for it
            // in one update. For zero duration span is dt, so a step of 0 fires nothing.
            for (int i = 0; i < cycles && span > 0; ++i) finished.push_back(t.get());
        }
    }
    // Listeners may replace or clear tracks: skip entries that are gone by then.
    for (TrackEntry* entry : finished)
        if (IsLive(entry))
            Complete.Call(*entry);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    const SkeletonData& data = skeleton.data();
    for (const auto& t : _tracks) {
        // Completed tracks are not skipped, as they still hold their pose.
        if (!t)
            continue;
        for (const Timeline& line : t->animation->timelines) {
            float v[4];
            line.Sample(t->time, v);
            // An index into the bones, or into the slots for a Color timeline.
            const size_t i = static_cast<size_t>(line.target);
            switch (line.type) {
                case TimelineType::Translate:
                    // Offsets add to the setup pose: setup x 10 and sample 5 give 15. A higher
                    // track that drives the same property overwrites this value instead of adding
                    // to it.
                    skeleton.bones()[i].x = data.bones()[i].x + v[0];
                    skeleton.bones()[i].y = data.bones()[i].y + v[1];
                    break;
                case TimelineType::Rotate:
                    skeleton.bones()[i].rotation = data.bones()[i].rotation + v[0];
                    break;
                case TimelineType::Scale:
                    // Scale multiplies the setup value: 2 with sample 1.5 gives 3.
                    skeleton.bones()[i].scaleX = data.bones()[i].scaleX * v[0];
                    skeleton.bones()[i].scaleY = data.bones()[i].scaleY * v[1];
                    break;
                case TimelineType::Color:
                    // Color replaces the slot's color outright; the setup color plays no part.
                    skeleton.slots()[i].color = Color{v[0], v[1], v[2], v[3]};
                    break;
            }
        }
    }
    // Comes last, once every track has written its local bone values.
    skeleton.UpdateWorldTransform();
}

}  // namespace gui
