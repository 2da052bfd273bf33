/*
 * Holds one pose over shared data: setup or animation values fill each bone's local pose, and a
 * pass from parents to children turns them into world transforms.
 */
#include "gui/skeletal/Skeleton.h"

#include <cmath>
#include <numbers>

namespace gui {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : _data(std::move(data)), _bones(_data->bones().size()), _slots(_data->slots().size()) {
    SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        const BoneData& d = _data->bones()[i];
        // The empty world transform is only a placeholder, so UpdateWorldTransform has to run
        // before the bones are drawn.
        _bones[i] = Bone{d.x, d.y, d.rotation, d.scaleX, d.scaleY, {}};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        const SlotData& d = _data->slots()[i];
        _slots[i] = Slot{d.color, d.attachment};
    }
}

void Skeleton::UpdateWorldTransform() {
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& b = _bones[i];
        const float c = std::cos(b.rotation * kRad), s = std::sin(b.rotation * kRad);
        // The first two pairs are the bone's scaled x and y axes: rotation 90 with scaleX 2 sends
        // the x axis to (0, 2).
        const Affine local{c * b.scaleX, s * b.scaleX, -s * b.scaleY, c * b.scaleY, b.x, b.y};
        const int parent = _data->bones()[i].parent;
        // Parents always precede their children, so theirs is already up to date.
        b.world = parent < 0 ? local : _bones[static_cast<size_t>(parent)].world * local;
    }
}

}  // namespace gui
