/*
 * Draws the skeletal animations found on an engine object and its children into the UI, and asks
 * for a repaint each time Advance runs, both only while that object is alive and active in its
 * hierarchy.
 */
#include "gui/skeletal/GoWrapper.h"

#include "gui/skeletal/SkeletonAnimation.h"
#include "gui/skeletal/SkeletonRenderer.h"

namespace gui {

void GoWrapper::Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) {
    if (!engine::GameObject::IsAlive(_target) || !_target->activeInHierarchy())
        return;
    const Affine flipY{1, 0, 0, -1, 0, 0};
    DrawObject(painter, _target, toScreen * flipY, alpha, grayed);
}

void GoWrapper::Advance(float) {
    if (engine::GameObject::IsAlive(_target) && _target->activeInHierarchy())
        MarkDirty();
}

void GoWrapper::DrawObject(Painter& painter, engine::GameObject* obj, const Affine& toScreen,
                           float alpha, bool grayed) {
    if (!obj->activeSelf())
        return;
    Affine here = toScreen;
    for (const auto& c : obj->components()) {
        auto* anim = dynamic_cast<SkeletonAnimation*>(c.get());
        if (!anim || !anim->enabled())
            continue;
        // Built from toScreen rather than here, so the offsets of several animations on one object
        // do not add up. Children inherit the offset of the last enabled one.
        here = toScreen * Affine{1, 0, 0, 1, anim->localPosition.x, anim->localPosition.y};
        SkeletonRenderer::Draw(painter, anim->skeleton(), here, alpha, grayed);
    }
    for (engine::GameObject* child : obj->children())
        DrawObject(painter, child, here, alpha, grayed);
}

}  // namespace gui
