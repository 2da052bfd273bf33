/*
 * Lists the languages and turns a tap into a language switch. Each showing copies the language
 * table into dataList, whose order the list items share, so a selected index picks its entry
 * directly.
 */
#include "screens/LanguageUI.h"

#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "gui/Button.h"
#include "gui/List.h"
#include "gui/Text.h"
#include "ui/GameEvent.h"

void LanguageUI::OnInit() {
    UIWindow::OnInit();
    titleText = GetTextField("txt_title");
    OnLanguageChange();
    closeBtn = AddButtonEvent("btn_close", [this] { closeUI(); });
    list = GetList("list");
    if (!list)
        return;
    // Each item shows its language's own name.
    list->itemRenderer = [this](int index, gui::Node* item) {
        if (index < static_cast<int>(dataList.size()))
            item->SetText(dataList[index].LanguageName);
    };
    list->onClickItem.Add([this](gui::Node* item) { OnClickItem(item); });
}

void LanguageUI::OnShown() {
    const auto& loc = QCore::QLocalization::I();
    dataList = loc.LangList;
    if (!list)
        return;
    list->SetNumItems(static_cast<int>(dataList.size()));
    // Takes ids as counting from 1 in list order: id 3 selects index 2.
    list->SetSelectedIndex(loc.CurrentLanguageId - 1);
}

void LanguageUI::OnLanguageChange() {
    UIWindow::OnLanguageChange();
    if (titleText)
        titleText->SetText(QCore::QLocalization::I().Local("02_setting_language01"));
}

void LanguageUI::OnClickItem(gui::Node*) {
    // Without a list, or with nothing selected, the index is negative and the tap is dropped.
    const int i = list ? list->selectedIndex() : -1;
    if (i < 0 || i >= static_cast<int>(dataList.size()))
        return;
    QCore::QLocalization::I().SetLanguage(dataList[i].Id);
    // Posted after the switch, so listeners that reload their texts read the new language.
    QCore::QEventMgr::I().dispatchEvent(GameEvent::LanguageChange);
}
