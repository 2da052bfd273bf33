/*
 * Wires the four buttons of the settings block and keeps its two switch controllers in step with
 * BGMControllor, which is asked for the on/off state. Shop and language clicks go through Open,
 * which prefers the owner's proxy over showing the window itself.
 */
#include "screens/BtnSetting.h"

#include "audio/BGMControllor.h"
#include "core/QLog.h"
#include "gui/Button.h"
#include "ui/UIManager.h"

void BtnSetting::ConstructFromXML() {
    languageBtn = Wire("btn_language", &BtnSetting::languageClick);
    shopBtn = Wire("btn_shop", &BtnSetting::shopClick);
    soundBtn = Wire("btn_sound", &BtnSetting::soundClick);
    musicBtn = Wire("btn_music", &BtnSetting::musicClick);
    soundCotroller = GetController("sound");
    musicCotroller = GetController("music");
    UpdateMusic(false);
    UpdateVoice(false);
}

gui::Button* BtnSetting::Wire(const char* name, void (BtnSetting::*click)()) {
    // The cast gives null for a missing child and for one of another type; either is logged and
    // the other buttons are still wired.
    auto* btn = dynamic_cast<gui::Button*>(GetChild(name));
    if (!btn) {
        QCore::QLog::LogError("[btn_setting] has no Button named:[{0}].", std::string(name));
        return nullptr;
    }
    btn->AddClickListener([this, click] { (this->*click)(); });
    return btn;
}

void BtnSetting::UpdateMusic(bool changeState) {
    if (changeState)
        BGMControllor::ChangeMusicState();
    // Read after the toggle, so the page shown matches the new state.
    if (musicCotroller)
        musicCotroller->SetSelectedIndex(BGMControllor::MusicState() ? 0 : 1);
}

void BtnSetting::UpdateVoice(bool changeState) {
    if (changeState)
        BGMControllor::ChangeSoundState();
    if (soundCotroller)
        soundCotroller->SetSelectedIndex(BGMControllor::SoundState() ? 0 : 1);
}

void BtnSetting::shopClick() {
    Open(UIId::ShopUI);
}

void BtnSetting::languageClick() {
    Open(UIId::LanguagePop);
}

void BtnSetting::Open(UIId id) {
    if (proxyFunc) {
        // The receiver has to unbox exactly a UIId, since any_cast does not convert.
        proxyFunc(std::any(id));
    } else {
        UIManager::I().ShowUI(id, {}, {});
    }
}
