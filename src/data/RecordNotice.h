#pragma once
// What the player record asks the player to see: a tip, a confirmation, the common pop-up or a
// window. The record shows nothing itself; the screens' presenter (screens/RecordPresenter)
// installs itself as the one Presenter and is handed each notice at once, as it is raised, so a
// notice raised inside an event listener or a window's update reaches the window manager in that
// same frame, as a direct call would. With no presenter (the record's own tests) a notice goes
// nowhere.
//
//   RecordNotice::Tip("09_common_pop05", 120);                 // texts are localization keys
//   RecordNotice::Confirm("09_common_pop03", [](const std::any& answer) { ... });
//   RecordNotice::Window(UIId::Like);
#include <any>
#include <functional>
#include <string>

#include "ui/PopInfo.h"
#include "ui/UICallBack.h"
#include "ui/UIId.h"

struct RecordNotice {
    enum class Kind : int { Tip, Confirm, Pop, Window };

    using Presenter = std::function<void(const RecordNotice&)>;
    // Set by the presenter while it lives; empty again when it goes.
    static void SetPresenter(Presenter presenter);
    static bool HasPresenter() { return bool(_presenter); }

    // A tip, with a diamond figure when `diamond` > 0.
    static void Tip(const std::string& text, int diamond = 0);
    // A yes/no question: `callback` hears `param` on yes, an empty std::any on no.
    static void Confirm(const std::string& text, UICallBack callback, std::any param = {});
    // The common pop-up exactly as given (its title already localized).
    static void Pop(PopInfo info);
    static void Window(UIId id);

    Kind kind = Kind::Tip;
    std::string text;
    int diamond = 0;
    UICallBack callback;
    std::any param;
    PopInfo pop;
    UIId window = UIId::None;

  private:
    static void Post(const RecordNotice& notice);
    static inline Presenter _presenter;
};
