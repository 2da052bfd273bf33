#pragma once
// The window every screen derives from: UIWindowBase plus the show request's data and close
// callback. The manager stores `_initParam` (the data of ShowUI) and `_callBack` before each
// showing; when the window hides, `_callBack(_callBackData)` runs after OnHideEnd.
//
//   class MainUI : public UIWindow {
//   protected:
//       void OnInit() override { UIWindow::OnInit(); _list = GetList("list_level"); }
//       void OnShown() override { ... std::any_cast<...>(_initParam) ... }
//   };
#include <any>
#include <functional>
#include <string>

#include "ui/UICallBack.h"
#include "ui/UIWindowBase.h"

class UIWindow : public UIWindowBase {
  public:
    // Where windows ask for rewarded videos; wired to the ad gate above at start-up.
    // Unset, every request is answered false at once.
    static inline std::function<void(VideoCallBack, const std::string& pos)> VideoRequest;

    // Asks for a rewarded video with the window's name as the position; the answer goes to
    // OnVedioResult.
    void WatchVedio();
    // Answer of a rewarded video asked for by this window.
    virtual void OnVedioResult(bool /*success*/) {}
    // Whether the manager plays the in-animation when the window is shown (and replays the
    // current screen's when this non-Normal window hides).
    virtual bool IsPlayGlobalAni() { return true; }

  protected:
    friend class UIManagerBase;
    void OnHide() override;

    std::any _initParam;
    UICallBack _callBack;
    std::any _callBackData;
};
