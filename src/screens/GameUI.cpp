/*
 * Runs the game screen from the moment a level is handed over until the player leaves or moves on.
 * OnShown copies the level and StartGame resets the clock, the stage and the puzzle; Update then
 * advances the puzzle, the progress bar and the drag. The "stage" controller holds the current
 * page, and most handlers check it or TouchBack before acting. Ad videos, the back animation and
 * the clear answer all finish later through callbacks, so those check the state again when they
 * arrive.
 */
#include "screens/GameUI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/Payload.h"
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
#include "engine/Due.h"
#include "engine/Engine.h"
#include "gui/Button.h"
#include "gui/Loader.h"
#include "puzzle/CompPictureShape.h"
#include "puzzle/PlayerPictures.h"
#include "puzzle/PuzzleRandom.h"
#include "screens/AdGate.h"
#include "screens/BtnSetting.h"
#include "screens/CompHint.h"
#include "screens/GameLevelTitle.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/RecordEvent.h"
#include "tables/DataCache.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* VIDEO_FAILED_TIP = "09_common_pop06";

// These are page indices of the layout's "stage" controller, so their values must match its page
// order.
enum StagePage : int { Playing = 0, HintOffered = 1, HintShown = 2, Cleared = 3 };

}  // namespace

void GameUI::OnInit() {
    UIWindow::OnInit();
    // The predicate accepts any record, so whichever one the lookup returns is used. It is copied,
    // and with no record _gameCfg keeps its initial values.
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
        // Size is a fraction of the background's width: 0.8 on a width of 1000 gives a square of
        // 800. Without the background the side is 0.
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
    _guide.FindChildren();
    _hintPlace.FindChildren();
    _drag.SetPuzzle(_shape_root);
}

void GameUI::WireButtons() {
    AddButtonEvent("btn_close", [this] { OnClickBack(); });
    _btn_hint = AddButtonEvent("btn_hint", [this] { OnClickHint(); });
    _btn_home = AddButtonEvent("btn_home", [this] { OnClickHome(); });
    _btn_again = AddButtonEvent("btn_again", [this] { OnClickAgain(); });
    _btn_next = AddButtonEvent("btn_next", [this] { OnClickNext(); });
    // The settings button hands its window request to ProxyAction, so the card can play out before
    // the window opens.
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
        // With no level set, a language change skips the title and a clear answer is ignored.
        _table_level = nullptr;
        OnClickBack();
        return;
    }
    // The screen keeps its own copy, and _table_level points into it, so the level no longer
    // depends on the window parameter. Null in _table_level means that no level is loaded.
    _levelCopy = *level;
    _table_level = &_levelCopy;
    AddCustomEvent(NetEvent::NetClearGame,
                   QCore::QEventCallback1::Bind(this, &GameUI::OnClearGame));
    StartGame(*_table_level);
}

const Table::TableLevel* GameUI::LevelOf(const std::any& param) {
    return QCore::Payload::Of<Table::TableLevel>(param, "the game screen",
                                                 QCore::Payload::Need::Optional);
}

void GameUI::StartGame(const Table::TableLevel& table) {
    _clearedPage.HideGuide();
    // OwnPicture reads _table_level, so callers must set it before they call StartGame.
    ShowVideoMarks(!OwnPicture());
    // This must come before _guide.Start(), which hides the place again when the hand is going to
    // cross it.
    _hintPlace.Show(true);
    GameLevelTitle::Show(*this, table);
    // The hint page shows the finished picture beside the closeness bar.
    if (gui::Loader* picture = GetLoader("hint_picture"))
        picture->SetURL("data" + table.Address);
    const GameRollType lock = _guide.Start();
    // On a move from the cleared page the stage still reads Cleared here, so the line stays hidden
    // until SetStage(Playing) below refreshes it.
    _guide.ShowText(OnClearedPage());
    if (!_shape_root) {
        OnClickBack();
        return;
    }
    _shape_root->SetRollAiming(lock);

    if (_front)
        _front->SetAlpha(0);
    _gamingTime = 0;
    _hintPlace.ForgetWait();
    _clearAnswered = false;
    SetStage(Playing);
    _hintPlace.ShowWait(_gameCfg.HintTime - _gamingTime);
    if (!_shape_root->SetData(table, true, false)) {
        OnClickBack();
        return;
    }
    // The callback puts scale and rotation back to their plain values, whatever the roll-in left
    // on the set.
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
    // With n = 30 and a normal of (0.1, 0.2, 0.9) the step passed is (6, 3, 27). The true flag
    // closes the drag at once, as no finger follows to end it.
    _shape_root->SetRotationByTouch(glm::vec3(z.y, z.x, z.z) * n, true);
}

void GameUI::SetStage(int page) {
    if (_stage)
        _stage->SetSelectedIndex(page);
    // The instruction depends on the page, so each page change has to refresh it.
    _guide.ShowText(OnClearedPage());
}

bool GameUI::OnClearedPage() const {
    return _stage && _stage->selectedIndex() == Cleared;
}

void GameUI::Update(float dt, float now, int frame) {
    UIWindow::Update(dt, now, frame);
    _gamingTime += dt;
    // Only the Playing page moves on to the offer. Without that check a hint already shown, or the
    // cleared page, would be switched back once the time is over.
    if (_gamingTime > _gameCfg.HintTime && _stage && _stage->selectedIndex() == Playing)
        SetStage(HintOffered);
    _hintPlace.ShowWait(_gameCfg.HintTime - _gamingTime);
    if (!_shape_root) {
        ReportDue();
        return;
    }
    _shape_root->Update(dt, now, frame);
    // The bar is read after the puzzle's step but before this frame's drag, so a drag shows on it
    // from the next frame.
    if (_progress_hint)
        _progress_hint->SetProgress(_shape_root->GetProgress());
    _drag.Update(dt);
    ReportDue();
}

// Tells the engine when the next frame is needed. Anything moving asks for one at once; a resting
// puzzle waits for the countdown's next change, and once the hint is offered it asks for nothing.
void GameUI::ReportDue() const {
    // Without a controller the stage counts as Cleared, which asks for every frame.
    const int stage = _stage ? _stage->selectedIndex() : Cleared;
    if (stage == Cleared || !_shape_root || !_shape_root->state().atRest() || !_drag.atRest()) {
        engine::Due::NextFrame();
        return;
    }
    // The wait shows whole seconds, and the hint is offered once it has run out.
    const float left = _gameCfg.HintTime - _gamingTime;
    // With 12.3 seconds left the countdown reads 13 and the wait is 0.301. That lands at 11.999,
    // just past the whole second, so the text becomes 12. At exactly 0 left, the extra 0.001
    // carries the clock beyond HintTime, which the offer needs.
    if (stage == Playing && left >= 0)
        engine::Due::In(left - std::floor(left) + 0.001);
}

void GameUI::OnClickHint() {
    if (OwnPicture()) {
        OnVideoHint(true);
        return;
    }
    AdGate::I().ShowVideo([this](bool earned) { OnVideoHint(earned); }, uiName() + "_hint");
}

void GameUI::OnVideoHint(bool earned) {
    // The video's answer can come after the level was cleared or restarted, so it counts only
    // while the hint is still on offer.
    if (!_stage || _stage->selectedIndex() != HintOffered)
        return;
    if (earned)
        SetStage(HintShown);
    else
        UIManager::I().ShowTip(VIDEO_FAILED_TIP);
}

void GameUI::OnLanguageChange() {
    UIWindow::OnLanguageChange();
    if (_table_level) {
        GameLevelTitle::Show(*this, *_table_level);
        if (OnClearedPage())
            _clearedPage.ShowEarned(*_table_level);
    }
    _guide.ShowText(OnClearedPage());
    _hintPlace.ForgetWait();
    _hintPlace.ShowWait(_gameCfg.HintTime - _gamingTime);
}

// Says whether the player may leave or restart now. Any puzzle state other than Gaming or None
// blocks it until the clear answer has arrived, so the finish is not cut short.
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
    const UIId* id = QCore::Payload::Of<UIId>(obj, "the settings' window request");
    if (!id || !TouchBack())
        return;
    // The lambda runs when the animation ends, and obj may be gone by then, so the id is copied.
    const UIId target = *id;
    // Played out for the dialog: its closing plays the card back in.
    PlayBack([target] { UIManager::I().ShowUI(target); });
}

// Without the animation atEnd runs before this returns; otherwise it waits for the "end" hook.
void GameUI::PlayBack(std::function<void()> atEnd) {
    if (!_backAni) {
        atEnd();
        return;
    }
    // Drops the hook of an earlier request, so that pressing twice runs only the latest action.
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
    // The order matters: on a player's own picture the condition stops at once and CompBag is not
    // asked about an ad. After an ad, leaving still goes through OnClickBack and its TouchBack
    // check.
    if (!OwnPicture() && CompBag::ClickMainInsetAd(InsetAdPostion::Game)) {
        AdGate::I().ShowInsertAd([this](const std::any&) { OnClickBack(); }, uiName() + "_back");
        return;
    }
    OnClickBack();
}

void GameUI::OnClickAgain() {
    if (!TouchBack())
        return;
    if (OwnPicture()) {
        OnVideoAgain(true);
        return;
    }
    AdGate::I().ShowVideo([this](bool earned) { OnVideoAgain(earned); }, uiName() + "_again");
}

void GameUI::OnVideoAgain(bool earned) {
    if (!TouchBack())
        return;  // solved while the video played: a restart would lose the clear
    if (!earned) {
        UIManager::I().ShowTip(VIDEO_FAILED_TIP);
        return;
    }
    if (_table_level)
        StartGame(*_table_level);
}

void GameUI::OnClickNext() {
    if (!TouchBack())
        return;
    // Recorded before the ad and the level change, so the step counts whichever way the player
    // goes on from here.
    _clearedPage.StopGuide();
    if (!OwnPicture() && LocalData::GetComp<CompLevel>().IsTabLevelClear(1, 3) &&
        CompBag::ClickMainInsetAd(InsetAdPostion::GameNext)) {
        AdGate::I().ShowInsertAd([this](const std::any&) { OnShowNext(); }, uiName() + "_next");
        return;
    }
    OnShowNext();
}

void GameUI::OnShowNext() {
    if (OwnPicture()) {
        ShowNextPicture();
        return;
    }
    const Table::TableLevel* next =
        _table_level ? LocalData::GetComp<CompLevel>().GetNextLevel(_table_level->ID) : nullptr;
    // No next level, or no level at all, leads back out of the screen.
    if (!next) {
        OnClickBack();
        return;
    }
    // _table_level already points at _levelCopy, so this overwrites the current level. The lookup
    // above had to read the old ID first.
    _levelCopy = *next;
    _table_level = &_levelCopy;
    StartGame(*_table_level);
}

// The hint and the retry come without a video on a player's own picture: no video mark then.
void GameUI::ShowVideoMarks(bool shown) {
    for (auto [button, marks] : {std::pair{_btn_hint, std::array{"video", "video_play"}},
                                 std::pair{_btn_again, std::array{"badge", "badge_play"}}})
        if (button)
            for (const char* mark : marks)
                if (gui::Node* node = button->GetChild(mark))
                    node->SetVisible(shown);
}

bool GameUI::OwnPicture() const {
    return _table_level && PlayerPictures::Owns(_table_level->ID);
}

void GameUI::ShowNextPicture() {
    const std::vector<PlayerPicture> pictures = PlayerPictures::List();
    // With ids 3, 7 and 9, going on from 7 finds 9. The search takes the first larger id in list
    // order, so that is the nearest one only when the list runs upwards. OwnPicture has already
    // ruled out a null _table_level.
    auto it = std::find_if(pictures.begin(), pictures.end(),
                           [this](const PlayerPicture& p) { return p.id > _table_level->ID; });
    if (it == pictures.end()) {
        OnClickBack();
        return;
    }
    _levelCopy = PlayerPictures::Level(*it);
    _table_level = &_levelCopy;
    StartGame(*_table_level);
}

void GameUI::OnClearGame(const std::any& data) {
    _clearedPage.StartGuide();
    const auto rep = NetMessageBase::FromPayload<S2CClearGameResponse>(data);
    // An answer for another level is dropped, since the player may have moved on before it came.
    if (!rep || !_table_level || rep->levelId != _table_level->ID)
        return;
    // Set before the result is checked, so that a failed answer also unlocks TouchBack and the
    // player is not held on the finished picture.
    _clearAnswered = true;
    if (rep->result != 0)
        return;
    // The page changes first, because the callback below relies on OnClearedPage.
    SetStage(Cleared);
    // The rating prompt waits for the page: it never covers the finish.
    _clearedPage.Show(*_table_level, [this] {
        // Next can be tapped during the celebration; the stage is checked again so the prompt does
        // not open over the following level.
        if (OnClearedPage())
            LocalData::GetComp<CompLike>().TryShow();
    });
}

void GameUI::OnHideEnd() {
    _clearedPage.HideGuide();  // it belongs to the cleared level the player leaves
}

void GameUI::FlashLightShow(QCore::QEventCallback0 cb) {
    engine::Engine::I().RumblePads(0.6f, 180);  // the burst, felt in the player's hands
    // The callback runs before this returns, so the puzzle does not wait for the rumble to finish.
    if (cb)
        cb();
}
