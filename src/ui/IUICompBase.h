#pragma once
// A sub-component of a window: a child of the window's layout that receives the window's
// life-cycle calls once registered with UIWindowBase::RegisterComp<T>(name).
class UIWindow;

class IUICompBase {
  public:
    virtual ~IUICompBase() = default;
    virtual void OnInit(UIWindow* ui) = 0;
    virtual void OnShown() = 0;
    virtual void OnHide() = 0;
    virtual void Update(float dt, float now, int frame) = 0;
    virtual void OnLanguageChange() = 0;
};
