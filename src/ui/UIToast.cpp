/*
 * Keeps one toast that changes owner as it shows and hides: a slot in this file while hidden, the
 * UI root while on screen. Show makes it on first use; Present sets the text, attaches the toast
 * and starts a timer; the timer plays the fade, and the end of the fade moves the toast back into
 * the slot. The raw pointer g_toast stays the same through these moves, and the destructor clears
 * it.
 */
#include "ui/UIToast.h"

#include "core/Utils.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/Text.h"
#include "gui/Timers.h"
#include "gui/TypeScale.h"
#include "ui/KITEConfig.h"
#include "ui/UIManagerBase.h"

namespace {

constexpr float kWidth = 560.0f;
constexpr float kHeight = 96.0f;
constexpr float kBottomMargin = 220.0f;

// One toast: the stage owns it while it shows, g_hidden while it does not.
UIToast* g_toast = nullptr;
std::unique_ptr<UIToast> g_hidden;

}  // namespace

UIToast::UIToast() {
    SetName("Toast");
    SetSize(kWidth, kHeight);
    SetTouchable(false);
    SetSortingOrder(UIManagerBase::UISortOrderTop);

    auto shadow = std::make_unique<gui::Shape>();
    shadow->SetSize(kWidth, kHeight);
    shadow->SetXY(0, 6);
    shadow->DrawRect(0, {}, {0, 0, 0, 0.35f}, kHeight / 2);
    shadow->SetFeather(10);
    AddChild(std::move(shadow));

    auto bg = std::make_unique<gui::Shape>();
    bg->SetSize(kWidth, kHeight);
    bg->DrawRect(0, {}, {0.13f, 0.14f, 0.20f, 0.92f}, kHeight / 2);
    AddChild(std::move(bg));

    auto label = std::make_unique<gui::Text>();
    label->SetName("title");
    label->SetSize(kWidth - 48, kHeight);
    label->SetXY(24, 0);
    label->SetFontSize(gui::TypeScale::kBody);
    label->SetColor({1, 1, 1, 1});
    label->SetAlign(gui::AlignH::Center);
    label->SetVerticalAlign(gui::AlignV::Middle);
    label->SetAutoSize(gui::AutoSize::Shrink);
    label->SetSingleLine(true);
    AddChild(std::move(label));

    gui::TransitionDef fade;
    fade.name = "fade";
    fade.items.push_back({0, "", gui::TweenProp::Alpha, true, kFadeSeconds, {1}, {0}});
    _fade = AddTransition(fade);
}

UIToast::~UIToast() {
    if (g_toast == this)
        g_toast = nullptr;
}

UIToast* UIToast::Current() {
    return g_toast && g_toast->parent() ? g_toast : nullptr;
}

void UIToast::Show(const std::string& text) {
    if (!g_toast) {
        g_hidden = std::make_unique<UIToast>();
        g_toast = g_hidden.get();
    }
    g_toast->Present(text);
}

void UIToast::Present(const std::string& text) {
    _message = text;
    GetChild("title")->SetText(text);
    const gui::Root& root = gui::Root::I();
    // Worked out at each showing, so the toast follows the root's current size: with a height of
    // 1920 its top edge is at 1920 - 220 - 96 = 1604.
    SetXY((root.width() - kWidth) / 2, root.height() - kBottomMargin - kHeight);
    SetAlpha(1);
    // The last message may still be fading, and the end of that fade would call Close on the new
    // one.
    _fade->Stop(false, false);
    // On the stage g_hidden is empty, so only a hidden toast has something to move.
    if (!parent())
        gui::Root::I().AddChild(std::move(g_hidden));
    QCore::Utils::ChangeChildLayer(this, QCore::Utils::GetKiteBlurState()
                                             ? KITEConfig::LayerNameUIPop
                                             : KITEConfig::LayerNameUI);
    // Without this the timer of the previous message would fade the new one too early.
    gui::Timers::Cancel(_timer);
    _timer = gui::Timers::CallLater(kShowSeconds, [this] {
        _timer = -1;
        _fade->Play([this] { Close(); });
    });
}

void UIToast::Close() {
    // RemoveChild hands the ownership back; if the result were dropped, the toast would be
    // destroyed instead of kept for reuse.
    if (gui::Node* stage = parent())
        g_hidden = stage->RemoveChild(this);
}
