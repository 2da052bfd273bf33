#include "fx/ClickSkeletalNode.h"

#include <memory>
#include <utility>

#include "res/SkeletalFactory.h"

ClickSkeletalNode::ClickSkeletalNode() {
    SetName("ClickEffect");
    SetTouchable(false);
    SetPivot(0.5f, 0.5f, true);
    CheckCreateSkeletal();
}

ClickSkeletalNode::~ClickSkeletalNode() {
    if (engine::GameObject::IsAlive(_skeletalTarget))
        engine::GameObject::Destroy(_skeletalTarget);
}

void ClickSkeletalNode::CheckCreateSkeletal() {
    if (_wrapper)
        return;
    _skeletalTarget = SkeletalFactory::I().GetSkeletalObject(SKELETAL_PATH, nullptr);
    if (!_skeletalTarget)
        return;
    // The node lives as long as the UI, across scene changes; so does its animation object.
    engine::GameObject::DontDestroyOnLoad(_skeletalTarget);
    _animation = _skeletalTarget->GetComponent<gui::SkeletonAnimation>();
    _animation->localPosition = {0.0f, 0.0f, 0.0f};
    auto wrapper = std::make_unique<gui::GoWrapper>(_skeletalTarget);
    wrapper->SetTouchable(false);
    wrapper->SetScale(100.0f, 100.0f);  // scene units to UI units
    _wrapper = static_cast<gui::GoWrapper*>(AddChild(std::move(wrapper)));
    _animation->state().Complete.Add([this](gui::TrackEntry& e) { OnEffectComplete(e); });
}

void ClickSkeletalNode::ResetPose() {
    _animation->skeleton().SetToSetupPose();
    _animation->state().ClearTracks();
}

void ClickSkeletalNode::Play(glm::vec3 pos) {
    if (_wrapper && !engine::GameObject::IsAlive(_skeletalTarget)) {
        // The scene was torn down under the UI (an engine restart): build the object again.
        RemoveChild(std::exchange(_wrapper, nullptr)).reset();
        _animation = nullptr;
    }
    CheckCreateSkeletal();
    if (!_animation)
        return;
    _isPlaying = true;
    SetVisible(true);
    SetPosition(pos.x, pos.y, pos.z);
    ResetPose();
    _animation->state().SetAnimation(0, ANI_NAME, false);
    _animation->Advance(0.0f);  // show the first key now, not the set-up pose for a frame
}

void ClickSkeletalNode::OnEffectComplete(gui::TrackEntry& /*entry*/) {
    SetVisible(false);
    _isPlaying = false;
}

void ClickSkeletalNode::Stop() {
    _isPlaying = false;
    SetVisible(false);
    if (_animation && engine::GameObject::IsAlive(_skeletalTarget))
        ResetPose();
}
