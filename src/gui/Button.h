#pragma once
// A clickable component. Its title is the child "title" (a text field) and its icon the child
// "icon" (a loader), when the item has them. While pressed it shrinks a little (and selects the
// page "down" of its controller "button" if it has one); check and radio buttons toggle
// `selected` on click (page "selected"). Every click plays the global click sound through the
// player set with SetClickSoundPlayer (audio lives outside the toolkit), unless the button's
// own sound is switched off.
#include <functional>
#include <string>

#include "gui/Component.h"

namespace gui {

enum class ButtonMode : int { Common, Check, Radio };

class Button : public Component {
  public:
    using SoundPlayer = std::function<void(const std::string& clip, float volume)>;
    static void SetClickSoundPlayer(SoundPlayer player);
    static bool HasClickSoundPlayer();
    static void SetGlobalClickSound(const std::string& clip);
    static const std::string& globalClickSound();
    static void SetGlobalClickVolume(float volume);
    static float globalClickVolume();

    Button();

    std::string title() const;
    void SetTitle(const std::string& title);
    std::string text() const override { return title(); }
    void SetText(const std::string& text) override { SetTitle(text); }
    std::string icon() const;
    void SetIcon(const std::string& url);

    ButtonMode mode() const { return _mode; }
    void SetMode(ButtonMode mode) { _mode = mode; }
    bool selected() const { return _selected; }
    void SetSelected(bool selected);
    bool pressed() const { return _pressed; }
    void SetSoundEnabled(bool enabled) { _sound = enabled; }
    // Scale while pressed (1: no effect).
    void SetDownScale(float scale) { _downScale = scale; }

    // Click listeners without the event argument; returns an id for onClick.Remove.
    int AddClickListener(std::function<void()> listener);
    // Same as a player's click (sound included).
    void FireClick();

    void ConstructFromXML() override;

  private:
    void SetPressed(bool pressed);
    void UpdatePage();

    ButtonMode _mode = ButtonMode::Common;
    bool _selected = false;
    bool _pressed = false;
    bool _sound = true;
    float _downScale = 0.94f;
    float _upScaleX = 1, _upScaleY = 1;
};

}  // namespace gui
