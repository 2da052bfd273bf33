#pragma once
// The click effect: a touch-through UI node that plays the short skeletal animation
// SKELETAL_PATH where the player touched. Play restarts it at a position (also while it is
// still playing); when the animation completes the node hides itself and IsPlaying() turns
// false, so the click layer can hand the node out again. Nodes are made once and reused.
#include <glm/vec3.hpp>
#include <string>

#include "engine/GameObject.h"
#include "gui/Shape.h"
#include "gui/skeletal/AnimationState.h"
#include "gui/skeletal/GoWrapper.h"
#include "gui/skeletal/SkeletonAnimation.h"

class ClickSkeletalNode : public gui::Shape {
  public:
    static inline const std::string SKELETAL_PATH = "ani/click/click";
    static inline const std::string ANI_NAME = "animation";

    ClickSkeletalNode();
    ~ClickSkeletalNode() override;

    // Shows the node at `pos` (UI units of its parent) and plays the animation from its set-up
    // pose. Without animation data nothing plays and the node stays free.
    void Play(glm::vec3 pos);
    void Stop();
    bool IsPlaying() const { return _isPlaying; }

    // Builds the animation object and its UI wrapper, once.
    void CheckCreateSkeletal();
    void OnEffectComplete(gui::TrackEntry& entry);

  private:
    void ResetPose();
    gui::GoWrapper* _wrapper = nullptr;
    engine::GameObject* _skeletalTarget = nullptr;
    gui::SkeletonAnimation* _animation = nullptr;
    bool _isPlaying = false;
};
