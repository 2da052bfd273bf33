#pragma once
// The settings block that the main screen and the game screen carry as their child
// "btn_setting" (package item "btn_setting" of "09_common"): the shop, the language choice and
// the sound-effects and music switches. The controllers "sound" and "music" show page 0 when
// the switch is on, page 1 when off; they are set when the block is built and after each of its
// own clicks.
//
//   auto* setting = dynamic_cast<BtnSetting*>(GetChild("btn_setting"));
//   setting->SetProxyFunc([this](const std::any& id) { ProxyAction(id); });
//
// Without a proxy the shop and language buttons open their windows directly; with one, the
// owning screen receives the boxed UIId and opens it its own way (after its play-out).
#include <any>
#include <functional>

#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "ui/UIId.h"

class BtnSetting : public gui::Component {
  public:
    void ConstructFromXML() override;

    void SetProxyFunc(std::function<void(const std::any&)> action) {
        proxyFunc = std::move(action);
    }
    // Toggles the switch first when changeState, then shows its state.
    void UpdateMusic(bool changeState);
    void UpdateVoice(bool changeState);

    void shopClick();
    void languageClick();
    void soundClick() { UpdateVoice(true); }
    void musicClick() { UpdateMusic(true); }

    gui::Button* shopBtn = nullptr;
    gui::Button* languageBtn = nullptr;
    gui::Button* soundBtn = nullptr;
    gui::Button* musicBtn = nullptr;
    gui::Controller* soundCotroller = nullptr;
    gui::Controller* musicCotroller = nullptr;

  private:
    gui::Button* Wire(const char* name, void (BtnSetting::*click)());
    void Open(UIId id);

    std::function<void(const std::any&)> proxyFunc;
};
