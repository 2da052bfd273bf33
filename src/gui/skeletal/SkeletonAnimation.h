#pragma once
// The skeletal animation component of an engine object: a posed Skeleton with its
// AnimationState, advanced by the frame loop (Update uses the frame's delta time). The object
// has no transform of its own in our engine, so the component carries the object's local
// position (skeleton units) and render layer, which a GoWrapper uses to draw it inside the UI.
//
//   auto* anim = obj->AddComponent<gui::SkeletonAnimation>(data);
//   anim->state().SetAnimation(0, "animation", false);
//   anim->state().Complete.Add([](gui::TrackEntry&) { ... });
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "gui/Node.h"
#include "gui/skeletal/AnimationState.h"
#include "gui/skeletal/Skeleton.h"

namespace gui {

class SkeletonAnimation : public engine::Behaviour {
  public:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

    Skeleton& skeleton() { return _skeleton; }
    const Skeleton& skeleton() const { return _skeleton; }
    AnimationState& state() { return _state; }

    glm::vec3 localPosition{0.0f, 0.0f, 0.0f};
    std::string layer = kLayerUI;

    // Advances the tracks by `dt` seconds and poses the skeleton (the frame loop's Update does
    // this with the frame delta).
    void Advance(float dt);
    void Update() override;
    // Frames while a track runs; a finished one holds its pose.
    void ReportDue() override;
    // A copy in the set-up pose with the same data, position and layer, without tracks.
    std::unique_ptr<engine::Behaviour> Clone() const override;

  private:
    Skeleton _skeleton;
    AnimationState _state;
};

}  // namespace gui
