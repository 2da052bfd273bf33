#pragma once
// What the puzzle's model (PuzzleState) asks of whoever draws it: turn the pieces as the set
// turns, let them follow the shown in-plane angle, and play the finishing steps.
#include <glm/gtc/quaternion.hpp>

class PuzzleView {
  public:
    virtual ~PuzzleView() = default;
    // The set turned by q; when not playing, the pieces take the in-plane angle -realAngle.
    virtual void Turned(const glm::quat& q, bool playing, float realAngle) = 0;
    // A playing frame: each piece in turn takes -state.CalShowAngle(dt) as its in-plane angle.
    virtual void FollowShownAngle(float dt) = 0;
    // The picture stands upright: the finish's sound.
    virtual void Upright() = 0;
    // The flash light, if the screen has one: false when there is none; otherwise the view
    // calls FlashLightEnded when it is done.
    virtual bool FlashLight() = 0;
    // The pieces burst; the view calls BurstEnded when they are back.
    virtual void Burst() = 0;
    // The closing shine and the clear report.
    virtual void Finished() = 0;
};
