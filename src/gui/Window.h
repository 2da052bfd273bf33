#pragma once
// A container that the root shows and hides, holding one content pane (a component built from
// a package). Show() adds it to the root: the first time, OnInit() runs first; then
// DoShowAnimation() runs (default: OnShown()). Hide() asks DoHideAnimation() (default:
// HideImmediately()), which removes the window from the root and runs OnHide(). A modal window
// dims what is under it and takes every touch that misses it. Windows are ordered on the root by
// sorting order, then by the order they were shown; BringToFront raises one among equals.
//
// A shown window is the stage's child, so the stage owns it; while hidden it is owned by its
// keeper (a WindowSlot), which Show() takes it from and hiding gives it back to. A window that
// no slot holds cannot show.
#include <memory>

#include "gui/Component.h"

namespace gui {

class Window : public Component {
  public:
    // Holds the window while it is hidden.
    class Keeper {
      public:
        // Hands the window over to be shown (null when it is not held here).
        virtual std::unique_ptr<Window> Lend() = 0;
        // Takes the shown window back off the stage.
        virtual void TakeBack() = 0;
        // The window is being destroyed (by the stage, which owned it).
        virtual void Forget() = 0;

      protected:
        ~Keeper() = default;
    };

    Window();
    ~Window() override;

    virtual Component* contentPane() const { return _pane; }
    // Takes ownership; the previous pane is removed and destroyed. The pane is added as a child.
    virtual void SetContentPane(std::unique_ptr<Component> pane);

    void Show();
    void Hide();
    // Removes the window from the root now and runs OnHide (hide animations end with this).
    void HideImmediately();
    bool isShowing() const;
    bool isInited() const { return _inited; }
    Keeper* keeper() const { return _keeper; }
    void SetKeeper(Keeper* keeper) { _keeper = keeper; }

    bool modal() const { return _modal; }
    void SetModal(bool modal) {
        _modal = modal;
        MarkDirty();
    }
    // A window that turns the arrow keys into its own moves (a game view): the focus then moves
    // by Tab and a pad's D-pad only (see Focus).
    bool takesArrowKeys() const { return _takesArrowKeys; }
    void SetTakesArrowKeys(bool takes) { _takesArrowKeys = takes; }
    void BringToFront();
    // Centres the window on the root.
    void Center();

    bool HitTestLocal(glm::vec2 local) const override;
    void Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) override;

  protected:
    virtual void OnInit() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void DoShowAnimation() { OnShown(); }
    virtual void DoHideAnimation() { HideImmediately(); }

  private:
    friend class Root;
    Component* _pane = nullptr;
    Keeper* _keeper = nullptr;
    bool _inited = false;
    bool _modal = false;
    bool _takesArrowKeys = false;
};

}  // namespace gui
