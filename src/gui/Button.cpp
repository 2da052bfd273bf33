/*
 * Turns touch and click signals into a pressed look, a selection and a sound. The constructor
 * subscribes to the button's own signals, so FireClick reaches the same handler as a player's
 * click. SetPressed and SetSelected store the state, then UpdatePage shows it on the controller
 * "button". The click sound settings are shared by all buttons.
 */
#include "gui/Button.h"

#include "gui/Loader.h"

namespace gui {

namespace {

struct ClickSound {
    Button::SoundPlayer player;
    std::string clip;
    float volume = 1.0f;
};

// Built on first use, so the static setters do not depend on the order in which global objects are
// constructed.
ClickSound& Sound() {
    static ClickSound sound;
    return sound;
}

}  // namespace

void Button::SetClickSoundPlayer(SoundPlayer player) {
    Sound().player = std::move(player);
}
bool Button::HasClickSoundPlayer() {
    return bool(Sound().player);
}
void Button::SetGlobalClickSound(const std::string& clip) {
    Sound().clip = clip;
}
const std::string& Button::globalClickSound() {
    return Sound().clip;
}
void Button::SetGlobalClickVolume(float volume) {
    Sound().volume = volume;
}
float Button::globalClickVolume() {
    return Sound().volume;
}

Button::Button() {
    SetPivot(0.5f, 0.5f);
    SetFocusable(true);
    onTouchBegin.Add([this](TouchEvent&) { SetPressed(true); });
    onTouchEnd.Add([this](TouchEvent&) { SetPressed(false); });
    onClick.Add([this](TouchEvent&) {
        // The mode is read at each click, so SetMode also works after construction.
        if (_mode == ButtonMode::Check)
            SetSelected(!_selected);
        if (_mode == ButtonMode::Radio)
            SetSelected(true);
        const ClickSound& s = Sound();
        if (_sound && s.player && !s.clip.empty())
            s.player(s.clip, s.volume);
    });
}

std::string Button::title() const {
    Node* t = GetChild("title");
    return t ? t->text() : std::string();
}

void Button::SetTitle(const std::string& title) {
    if (Node* t = GetChild("title"))
        t->SetText(title);
}

std::string Button::icon() const {
    auto* l = dynamic_cast<Loader*>(GetChild("icon"));
    return l ? l->url() : std::string();
}

void Button::SetIcon(const std::string& url) {
    if (auto* l = dynamic_cast<Loader*>(GetChild("icon")))
        l->SetURL(url);
}

void Button::SetSelected(bool selected) {
    _selected = selected;
    UpdatePage();
}

int Button::AddClickListener(std::function<void()> listener) {
    return onClick.Add([listener = std::move(listener)](TouchEvent&) { listener(); });
}

void Button::FireClick() {
    TouchEvent e;
    e.target = this;
    onClick.Call(e);
}

void Button::ConstructFromXML() {
    UpdatePage();
}

void Button::SetPressed(bool pressed) {
    // A repeated press must stop here, or the shrunk scale would be saved as the normal one: 0.94
    // would become 0.8836 and release would not restore the size.
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    if (pressed) {
        _upScaleX = scaleX(), _upScaleY = scaleY();
        SetScale(_upScaleX * _downScale, _upScaleY * _downScale);
    } else {
        SetScale(_upScaleX, _upScaleY);
    }
    UpdatePage();
}

void Button::UpdatePage() {
    Controller* c = GetController("button");
    if (!c)
        return;
    // Pressed wins over selected, so a selected button still shows "down" while held.
    c->SetSelectedPage(_pressed ? "down" : _selected ? "selected" : "up");
}

}  // namespace gui
