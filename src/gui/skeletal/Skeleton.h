#pragma once
// One posed instance of a SkeletonData: the current local pose of every bone, each slot's colour
// and attachment, and the bones' world transforms (skeleton space, y up). Animations write the
// local pose (AnimationState::Apply); UpdateWorldTransform then composes it down the hierarchy.
#include <memory>
#include <vector>

#include "gui/Affine.h"
#include "gui/skeletal/SkeletonData.h"

namespace gui {

struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine world;  // bone space -> skeleton space
};

struct Slot {
    Color color;
    int attachment = -1;
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return _data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }

    // Back to the set-up pose: bones, slot colours and attachments (world transforms included).
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

  private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

}  // namespace gui
