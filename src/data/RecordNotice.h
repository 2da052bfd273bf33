#pragma once
// What the player record asks the player to see: a tip, a confirmation, the common pop-up or a
// window. The record shows nothing itself; it posts the notice on the event bus under
// RecordNotice::Event, and the screens' presenter (screens/RecordPresenter) shows it.
//
//   RecordNotice::Tip("09_common_pop05", 120);                 // texts are localization keys
//   RecordNotice::Confirm("09_common_pop03", [](const std::any& answer) { ... });
//   RecordNotice::Window(UIId::Like);
#include <any>
#include <string>

#include "ui/PopInfo.h"
#include "ui/UICallBack.h"
#include "ui/UIId.h"

struct RecordNotice {
    static inline const std::string Event = "RecordNotice";

    enum class Kind : int { Tip, Confirm, Pop, Window };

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
    static void Post(RecordNotice notice);
};
