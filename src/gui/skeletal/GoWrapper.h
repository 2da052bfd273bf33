#pragma once
// Shows an engine object inside the UI: a node that draws the skeletal animations of the
// wrapped object (and of its children) at the node's position, with the node's scale mapping
// scene units to UI units (a scale of 100 makes one scene unit 100 design units). Scene space
// is y up, the UI y down; the wrapper flips between them. The object is not owned; it animates
// in the frame loop, so the wrapper stays dirty while its object is alive and active.
#include "engine/GameObject.h"
#include "gui/Node.h"

namespace gui {

class GoWrapper : public Node {
  public:
    GoWrapper() = default;
    explicit GoWrapper(engine::GameObject* target) : _target(target) {}

    engine::GameObject* wrapTarget() const { return _target; }
    void SetWrapTarget(engine::GameObject* target) { _target = target; }

    void Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) override;
    void Advance(float dt) override;

  private:
    void DrawObject(Painter& painter, engine::GameObject* obj, const Affine& toScreen, float alpha,
                    bool grayed);
    engine::GameObject* _target = nullptr;
};

}  // namespace gui
