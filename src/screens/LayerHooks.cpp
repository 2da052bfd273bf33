/*
 * Connects the layers through one table of hooks, each row pairing an installer with a test of
 * whether the hook is in place. Install runs the installers in order, Unset runs the tests over
 * the same rows, and Check turns whatever is left into an exception, so a new hook needs just one
 * new row.
 */
#include "screens/LayerHooks.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "audio/BGMControllor.h"
#include "core/Utils.h"
#include "data/PurchaseCredit.h"
#include "data/RecordNotice.h"
#include "engine/Teardown.h"
#include "fx/SimpleBlurEffect.h"
#include "gui/Button.h"
#include "screens/AdGate.h"
#include "screens/RecordPresenter.h"
#include "sdk/PaySDK.h"
#include "ui/UIWindow.h"

namespace {

// isSet asks the hooked place itself instead of keeping a flag, so it also reports a hook that was
// removed later.
struct Hook {
    const char* name;
    void (*install)();
    bool (*isSet)();
};

void InstallVideoRequest() {
    UIWindow::VideoRequest = [](VideoCallBack callback, const std::string& pos) {
        AdGate::I().ShowVideo(std::move(callback), pos);
    };
    // VideoRequest is static and would otherwise keep its function after the run, so the removal
    // is recorded together with the setting.
    engine::Teardown::Record([] { UIWindow::VideoRequest = nullptr; });
}

void InstallPresenter() {
    // Held by its removal step: it listens until the run ends.
    auto presenter = std::make_shared<RecordPresenter>();
    // The shared pointer keeps the lambda copyable, and mutable lets the step reset its own
    // captured pointer.
    engine::Teardown::Record([presenter]() mutable { presenter.reset(); });
}

const Hook kHooks[] = {
    {"the blur behind pop-ups", &SimpleBlurEffect::Install,
     [] { return bool(QCore::Utils::blurEffectFactory); }},
    {"the toolkit's click sound", &BGMControllor::HookClickSound,
     &gui::Button::HasClickSoundPlayer},
    // The purchase service goes with the scene, and its credit with it.
    {"the credit of a verified purchase", [] { PaySDK::I().CreditGoods = &PurchaseCredit::Credit; },
     [] { return bool(PaySDK::I().CreditGoods); }},
    {"a window's rewarded video", &InstallVideoRequest,
     [] { return bool(UIWindow::VideoRequest); }},
    {"the record's notices", &InstallPresenter, &RecordNotice::HasPresenter},
};

}  // namespace

void LayerHooks::Install() {
    for (const Hook& hook : kHooks) hook.install();
#ifndef NDEBUG
    Check();
#endif
}

std::vector<std::string> LayerHooks::Unset() {
    std::vector<std::string> names;
    for (const Hook& hook : kHooks)
        if (!hook.isSet())
            names.emplace_back(hook.name);
    return names;
}

void LayerHooks::Check() {
    std::string missing;
    // Names are joined with commas, so two missing rows read as "first, second".
    for (const std::string& name : Unset()) missing += (missing.empty() ? "" : ", ") + name;
    if (!missing.empty())
        throw std::logic_error("hooks between the layers not installed: " + missing);
}
