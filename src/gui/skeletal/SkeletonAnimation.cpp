/*
 * Couples a skeleton with its animation tracks as an engine component, moving the tracks on first
 * and then writing their pose into the skeleton.
 */
#include "gui/skeletal/SkeletonAnimation.h"

#include "engine/Due.h"
#include "engine/Time.h"

namespace gui {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : _skeleton(data), _state(data) {}

void SkeletonAnimation::Advance(float dt) {
    _state.Update(dt);
    _state.Apply(_skeleton);
}

void SkeletonAnimation::Update() {
    Advance(engine::Time::deltaTime());
}

void SkeletonAnimation::ReportDue() {
    if (_state.Running())
        engine::Due::NextFrame();
}

std::unique_ptr<engine::Behaviour> SkeletonAnimation::Clone() const {
    // Both share the parsed data; the new skeleton starts with its own pose.
    auto copy = std::make_unique<SkeletonAnimation>(_skeleton.dataPtr());
    copy->localPosition = localPosition;
    copy->layer = layer;
    return copy;
}

}  // namespace gui
