#pragma once
// The language choice (UIId::LanguagePop, a Pop window; package "02_setting", component
// "LanguageUI"), opened by the settings button. One list item per language of the language
// table, in its order, the current one selected. Choosing one makes it current (and stores it)
// and posts "LanguageChange", which the window manager passes to every shown window at the
// next event delivery; the choice stays open.
#include <vector>

#include "core/QLanguageInfo.h"
#include "ui/UIWindow.h"

class LanguageUI : public UIWindow {
  public:
    void OnClickItem(gui::Node* item);
    void closeUI() { CloseSelf(); }

    std::vector<QCore::QLanguageInfo> dataList;

  protected:
    void OnInit() override;
    void OnShown() override;
    void OnLanguageChange() override;

    gui::Text* titleText = nullptr;
    gui::Button* closeBtn = nullptr;
    gui::List* list = nullptr;
};
