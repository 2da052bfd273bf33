#include "screens/GameUI.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/QLocalization.h"
#include "core/QLog.h"
#include "data/CompBag.h"
#include "data/CompGuide.h"
#include "data/CompLevel.h"
#include "data/CompLike.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/NetMessageBase.h"
#include "data/NetUtils.h"
#include "data/S2CClearGameResponse.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "gui/Button.h"
#include "gui/Loader.h"
#include "gui/Root.h"
#include "gui/Text.h"
#include "puzzle/CompPictureShape.h"
#include "puzzle/PuzzleRandom.h"
#include "screens/AdGate.h"
#include "screens/BtnSetting.h"
#include "screens/CompHint.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/RecordEvent.h"
#include "tables/DataCache.h"
#include "ui/UIManager.h"

namespace {

constexpr int GUIDE_LEVEL_VERTICAL = 1001;
constexpr int GUIDE_LEVEL_DIAGONAL = 1002;
constexpr const char* VIDEO_FAILED_TIP = "09_common_pop06";

enum StagePage : int { Playing = 0, HintOffered = 1, HintShown = 2, Cleared = 3 };

}  // namespace

void GameUI::OnInit() {
    UIWindow::OnInit();
    if (const auto* cfg = Table::DataCache::GetTableData<Table::TableGameCfg>(
            [](const Table::TableGameCfg&) { return true; }))
        _gameCfg = *cfg;
    FindChildren();
    WireButtons();
    SetTakesArrowKeys(true);
}

void GameUI::FindChildren() {
    _roll_in = GetTransition("roll_in");
    _stage = GetController("stage");
    _progress_hint = dynamic_cast<CompHint*>(GetChild("progerss_hint"));
    if (_progress_hint)
        _progress_hint->SetProgress(0);
    _shape_root = dynamic_cast<CompPictureShape*>(GetChild("shape_root"));
    if (_shape_root) {
        _shape_root->flashlight = [this](QCore::QEventCallback0 cb) { FlashLightShow(cb); };
        const gui::Node* bg = GetChild("bg_game");
        const float side = _gameCfg.Size * (bg ? bg->width() : 0.0f);
        _shape_root->SetSize(side, side);
        if (bg)
            _shape_root->SetCard(*bg);
    } else {
        QCore::QLog::LogError("GameUI: the child shape_root is not a CompPictureShape");
    }
    _flash_light = GetTransition("flashlight");
    _backAni = GetTransition("hideAnimate");
    _front = GetChild("front");
    _txt_guide = GetTextField("txt_guide");
    _txt_hint_wait = GetTextField("txt_hint_wait");
}

void GameUI::WireButtons() {
    AddButtonEvent("btn_close", [this] { OnClickBack(); });
    _btn_hint = AddButtonEvent("btn_hint", [this] { OnClickHint(); });
    _btn_home = AddButtonEvent("btn_home", [this] { OnClickHome(); });
    _btn_again = AddButtonEvent("btn_again", [this] { OnClickAgain(); });
    _btn_next = AddButtonEvent("btn_next", [this] { OnClickNext(); });
    if (auto* setting = dynamic_cast<BtnSetting*>(GetChild("btn_setting")))
        setting->SetProxyFunc([this](const std::any& obj) { ProxyAction(obj); });
}

void GameUI::OnShown() {
    UIWindow::OnShown();
    if (LocalData::GetComp<CompGuide>().CheckAllowGuide(GuideType::GameStep)) {
        NetUtils::UpdateGuide(GuideType::GameStep);
        AnalyticsSDK::I().LogEvent(RecordEvent::FirstGame);
    }
    const Table::TableLevel* level = LevelOf(_initParam);
    if (!level) {
        _table_level = nullptr;
        OnClickBack();
        return;
    }
    _levelCopy = *level;
    _table_level = &_levelCopy;
    AddCustomEvent(NetEvent::NetClearGame,
                   QCore::QEventCallback1::Bind(this, &GameUI::OnClearGame));
    StartGame(*_table_level);
}

const Table::TableLevel* GameUI::LevelOf(const std::any& param) {
    if (const auto* ptr = std::any_cast<const Table::TableLevel*>(&param))
        return *ptr;
    if (const auto* mutablePtr = std::any_cast<Table::TableLevel*>(&param))
        return *mutablePtr;
    return std::any_cast<Table::TableLevel>(&param);
}

void GameUI::StartGame(const Table::TableLevel& table) {
    HideClearGuide();
    ShowHintPlace(true);
    ShowLevelName(table);
    // The hint page shows the finished picture beside the closeness bar.
    if (gui::Loader* picture = GetLoader("hint_picture"))
        picture->SetURL("data" + table.Address);
    const auto& levels = LocalData::GetComp<CompLevel>();
    GameRollType lock = GameRollType::Level0;
    gui::Node* slider = GetChild("guide_slider");
    if (!levels.IsLevelClear(GUIDE_LEVEL_VERTICAL)) {
        StartSliderGuide(0);
        lock = GameRollType::Level1;
    } else if (!levels.IsLevelClear(GUIDE_LEVEL_DIAGONAL)) {
        StartSliderGuide(1);
        lock = GameRollType::Level2;
    } else if (slider) {
        slider->SetVisible(false);
    }
    _guideLevel = lock != GameRollType::Level0;
    ShowGuideText();
    if (!_shape_root) {
        OnClickBack();
        return;
    }
    _shape_root->SetRollAiming(lock);

    if (_front)
        _front->SetAlpha(0);
    _gamingTime = 0;
    _hintWaitShown = -1;
    _clearAnswered = false;
    SetStage(Playing);
    ShowHintWait();
    if (!_shape_root->SetData(table, true, false)) {
        OnClickBack();
        return;
    }
    if (_roll_in)
        _roll_in->Play([this] {
            _shape_root->SetScale(1, 1);
            _shape_root->SetRotation(0);
        });

    // A spin about the set's own normal: the drag mapping swaps x and y back, so the normal
    // and the progress stay as the start view left them. A roll lock would turn the spin about
    // the locked axis instead, where it can undo the scatter: guide levels start without it.
    if (lock != GameRollType::Level0)
        return;
    PuzzleRandom random;
    const float n = static_cast<float>(random.Next(20, 50));
    const glm::vec3 z = _shape_root->ZVec3();
    _shape_root->SetRotationByTouch(glm::vec3(z.y, z.x, z.z) * n, true);
}

void GameUI::StartSliderGuide(int page) {
    auto* slider = dynamic_cast<gui::Component*>(GetChild("guide_slider"));
    if (!slider)
        return;
    if (gui::Controller* type = slider->GetController("slider_type"))
        type->SetSelectedIndex(page);
    if (_guide)
        _guide->Stop(true, false);
    _guide = slider->GetTransition("guide");
    if (_guide)
        _guide->Play({}, -1, 0.2f);
    slider->SetVisible(true);
    ShowHintPlace(false);  // the guide's hand crosses it
}

void GameUI::ShowHintPlace(bool shown) {
    for (const char* name : {"hint_slot", "txt_hint_wait"})
        if (gui::Node* node = GetChild(name))
            node->SetAlpha(shown ? 1.0f : 0.0f);
}

void GameUI::SetStage(int page) {
    if (_stage)
        _stage->SetSelectedIndex(page);
    ShowGuideText();
}

void GameUI::ShowGuideText() {
    if (!_txt_guide)
        return;
    _txt_guide->SetText(QCore::QLocalization::I().Local("05_game_guide"));
    _txt_guide->SetVisible(_guideLevel && (!_stage || _stage->selectedIndex() != Cleared));
}

void GameUI::ShowHintWait() {
    if (!_txt_hint_wait)
        return;
    const int seconds =
        static_cast<int>(std::ceil(std::max(0.0f, _gameCfg.HintTime - _gamingTime)));
    if (seconds == _hintWaitShown)
        return;
    _hintWaitShown = seconds;
    _txt_hint_wait->SetText(QCore::QLocalization::I().Local("05_game_hint_wait", seconds));
}

void GameUI::Update(float dt, float now, int frame) {
    UIWindow::Update(dt, now, frame);
    _gamingTime += dt;
    if (_gamingTime > _gameCfg.HintTime && _stage && _stage->selectedIndex() == Playing)
        SetStage(HintOffered);
    ShowHintWait();
    if (!_shape_root)
        return;
    _shape_root->Update(dt, now, frame);
    if (_progress_hint)
        _progress_hint->SetProgress(_shape_root->GetProgress());
    HandleTouch();
    HandleKeyDrag(dt);
}

void GameUI::HandleKeyDrag(float dt) {
    // Keys and the stick act on the top-most window only, and never against a finger.
    if (_touchDown || gui::Focus::Scope(gui::Root::I()) != this) {
        _keyDrag.Reset();
        return;
    }
    const auto step = _keyDrag.Next(dt);
    if (!step)
        return;
    StopGuide();
    _shape_root->SetRotationByTouch(step->delta, step->isEnd);
}

void GameUI::StopGuide() {
    if (_guide && _guide->playing())
        _guide->StopAfterLoop();
    _guide = nullptr;
}

void GameUI::HandleTouch() {
    if (engine::Input::touchCount() != 1)
        return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            OnTouchBegin(touch.position);
            break;
        case engine::TouchPhase::Moved:
            OnTouchMove(touch.position);
            break;
        case engine::TouchPhase::Ended:
            OnTouchEnd(touch.position);
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
    }
}

void GameUI::OnTouchBegin(glm::vec2 pos) {
    _touchDown = true;
    _touchPrevPos = _touchBeginPos = pos;
    _curPos = {0, 0};
    if (_shape_root)
        _shape_root->OnTouchForShiny(pos);
}

void GameUI::OnTouchMove(glm::vec2 pos) {
    const glm::vec2 delta = pos - _touchPrevPos;
    _touchPrevPos = pos;
    if (delta != glm::vec2(0, 0))
        EndSliderGuide();
    if (_shape_root)
        _shape_root->SetRotationByTouch({delta.x, delta.y, 0}, false);
}

void GameUI::EndSliderGuide() {
    if (_guide && _guide->playing())
        _guide->StopAfterLoop();
    if (_guide)
        ShowHintPlace(true);
    _guide = nullptr;
}

void GameUI::OnTouchEnd(glm::vec2 pos) {
    const glm::vec2 delta = pos - _touchPrevPos;
    _curPos = {0, 0};
    _touchDown = false;
    if (_shape_root)
        _shape_root->SetRotationByTouch({delta.x, delta.y, 0}, true);
}

void GameUI::OnClickHint() {
    AdGate::I().ShowVideo([this](const std::any& success) { OnVideoHint(success); },
                          uiName() + "_hint");
}

void GameUI::OnVideoHint(const std::any& success) {
    if (!_stage || _stage->selectedIndex() != HintOffered)
        return;
    if (RewardEarned(success))
        SetStage(HintShown);
    else
        UIManager::I().ShowTip(VIDEO_FAILED_TIP);
}

void GameUI::ShowLevelName(const Table::TableLevel& table) {
    const std::string name = LevelName(table);
    for (const char* field : {"txt_level_name", "txt_level_title"})
        if (gui::Text* text = GetTextField(field))
            text->SetText(name);
    if (gui::Text* number = GetTextField("txt_level_no"))
        number->SetText(QCore::QLocalization::I().Local("05_game_level", LevelNumber(table)));
}

int GameUI::LevelNumber(const Table::TableLevel& table) {
    const auto sameTab =
        Table::DataCache::GetTableDataList<Table::TableLevel>([&table](const Table::TableLevel& l) {
            return l.Level == table.Level && l.ID <= table.ID;
        });
    return static_cast<int>(sameTab.size());
}

void GameUI::OnLanguageChange() {
    UIWindow::OnLanguageChange();
    if (_table_level) {
        ShowLevelName(*_table_level);
        if (_stage && _stage->selectedIndex() == Cleared)
            if (gui::Text* earned = GetTextField("txt_earned"))
                earned->SetText(EarnedText(*_table_level));
    }
    ShowGuideText();
    _hintWaitShown = -1;
    ShowHintWait();
}

bool GameUI::TouchBack() {
    if (!_shape_root || _clearAnswered)
        return true;
    const GameState state = _shape_root->gameState();
    return state == GameState::Gaming || state == GameState::None;
}

void GameUI::OnClickBack() {
    if (!TouchBack())
        return;
    PlayBack([] { UIManager::I().UIBack(); });
}

void GameUI::ProxyAction(const std::any& obj) {
    const UIId* id = std::any_cast<UIId>(&obj);
    if (!id || !TouchBack())
        return;
    const UIId target = *id;
    // Played out for the dialog: its closing plays the card back in.
    PlayBack([target] { UIManager::I().ShowUI(target); });
}

void GameUI::PlayBack(std::function<void()> atEnd) {
    if (!_backAni) {
        atEnd();
        return;
    }
    _backAni->ClearHooks();
    _backAni->SetHook("end", [this, atEnd = std::move(atEnd)] {
        _backAni->ClearHooks();
        // The picture came home while the card faded: the finish keeps the screen.
        if (!TouchBack()) {
            DoPlayIn({});
            return;
        }
        atEnd();
    });
    _backAni->Play();
}

void GameUI::OnClickHome() {
    if (!TouchBack())
        return;
    if (CompBag::ClickMainInsetAd(InsetAdPostion::Game)) {
        AdGate::I().ShowInsertAd([this](const std::any&) { OnClickBack(); }, uiName() + "_back");
        return;
    }
    OnClickBack();
}

void GameUI::OnClickAgain() {
    if (!TouchBack())
        return;
    AdGate::I().ShowVideo([this](const std::any& success) { OnVideoAgain(success); },
                          uiName() + "_again");
}

void GameUI::OnVideoAgain(const std::any& success) {
    if (!TouchBack())
        return;  // solved while the video played: a restart would lose the clear
    if (!RewardEarned(success)) {
        UIManager::I().ShowTip(VIDEO_FAILED_TIP);
        return;
    }
    if (_table_level)
        StartGame(*_table_level);
}

void GameUI::OnClickNext() {
    if (!TouchBack())
        return;
    GuideNextStop();
    if (LocalData::GetComp<CompLevel>().IsTabLevelClear(1, 3) &&
        CompBag::ClickMainInsetAd(InsetAdPostion::GameNext)) {
        AdGate::I().ShowInsertAd([this](const std::any&) { OnShowNext(); }, uiName() + "_next");
        return;
    }
    OnShowNext();
}

void GameUI::OnShowNext() {
    const Table::TableLevel* next =
        _table_level ? LocalData::GetComp<CompLevel>().GetNextLevel(_table_level->ID) : nullptr;
    if (!next) {
        OnClickBack();
        return;
    }
    _levelCopy = *next;
    _table_level = &_levelCopy;
    StartGame(*_table_level);
}

void GameUI::OnClearGame(const std::any& data) {
    GuideNextStart();
    const auto rep = NetMessageBase::FromPayload<S2CClearGameResponse>(data);
    if (!rep || !_table_level || rep->levelId != _table_level->ID)
        return;
    _clearAnswered = true;
    if (rep->result != 0)
        return;
    SetStage(Cleared);
    ShowClearedPage(*_table_level);
}

void GameUI::ShowClearedPage(const Table::TableLevel& table) {
    auto& texts = QCore::QLocalization::I();
    if (gui::Text* cleared = GetTextField("txt_cleared"))
        cleared->SetText(texts.Local("05_game_cleared", LevelNumber(table)));
    if (gui::Text* earned = GetTextField("txt_earned"))
        earned->SetText(EarnedText(table));
    // The rating prompt waits for the page: it never covers the finish.
    auto askRating = [this] {
        if (_stage && _stage->selectedIndex() == Cleared)
            LocalData::GetComp<CompLike>().TryShow();
    };
    if (gui::Transition* celebrate = GetTransition("cleared_in"))
        celebrate->Play(askRating);
    else
        askRating();
}

std::string GameUI::EarnedText(const Table::TableLevel& table) {
    auto& texts = QCore::QLocalization::I();
    const auto& levels = LocalData::GetComp<CompLevel>();
    if (const Table::TableLevel* next = levels.GetNextLevel(table.ID))
        return texts.Local("05_game_next_open", LevelName(*next));
    const int nextTab = table.Level + 1;
    const bool tabExists =
        Table::DataCache::GetTableData<Table::TableLevel>(
            [nextTab](const Table::TableLevel& l) { return l.Level == nextTab; }) != nullptr;
    if (tabExists && levels.CheckOpenTab(nextTab))
        return texts.Local("05_game_tab_open", texts.Local("tab_name_" + std::to_string(nextTab)));
    return "";
}

void GameUI::GuideNextStart() {
    if (!LocalData::GetComp<CompGuide>().CheckAllowGuide(GuideType::GameClear))
        return;
    if (gui::Node* pointer = GetChild("guide_game"))
        pointer->SetVisible(true);
    if (gui::Transition* ring = GetTransition("ring_shiny"))
        ring->Play({}, -1);
}

void GameUI::GuideNextStop() {
    HideClearGuide();
    if (LocalData::GetComp<CompGuide>().CheckAllowGuide(GuideType::GameClear))
        NetUtils::UpdateGuide(GuideType::GameClear);
}

void GameUI::HideClearGuide() {
    if (gui::Node* pointer = GetChild("guide_game"))
        pointer->SetVisible(false);
    if (gui::Transition* ring = GetTransition("ring_shiny"))
        ring->Stop(true, false);
    if (gui::Node* ring = GetChild("guide_ring"))
        ring->SetVisible(false);
}

void GameUI::OnHideEnd() {
    HideClearGuide();  // it belongs to the cleared level the player leaves
}

std::string GameUI::LevelName(const Table::TableLevel& table) {
    const std::string key = "level_name_" + std::to_string(table.ID);
    const std::string name = QCore::QLocalization::I().Local(key);
    return name.empty() || name == key ? table.Tip : name;
}

void GameUI::FlashLightShow(QCore::QEventCallback0 cb) {
    engine::Engine::I().RumblePads(0.6f, 180);  // the burst, felt in the player's hands
    if (cb)
        cb();
}
