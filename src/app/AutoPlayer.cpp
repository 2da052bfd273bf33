#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/QLog.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "puzzle/CompPictureShape.h"
#include "puzzle/PlayerPictures.h"
#include "puzzle/PuzzleMath.h"
#include "screens/GameUI.h"
#include "screens/LevelItem.h"
#include "screens/MainUI.h"
#include "sdk/services/AdOverlay.h"
#include "ui/UIManager.h"

namespace {

constexpr int kClearedPage = 3;  // the game screen's "stage" page of a cleared level
constexpr float kMaxStep = 40;   // pixels per frame
constexpr float kMinStep = 2;
constexpr float kEdge = 60;  // a drag starts over at the centre before it leaves the screen

bool ShownInTree(const gui::Node* node) {
    for (const gui::Node* n = node; n; n = n->parent())
        if (!n->visible())
            return false;
    return true;
}

const gui::Button* FindButton(const gui::Node* node, const std::string& name) {
    if (const auto* btn = dynamic_cast<const gui::Button*>(node);
        btn && btn->name() == name && ShownInTree(btn) && btn->touchable())
        return btn;
    for (const gui::Node* child : node->children())
        if (const gui::Button* found = FindButton(child, name))
            return found;
    return nullptr;
}

const LevelItem* FindItem(const gui::Node* node, int levelId) {
    if (const auto* item = dynamic_cast<const LevelItem*>(node);
        item && item->curInfo && item->curInfo->ID == levelId)
        return item;
    for (const gui::Node* child : node->children())
        if (const LevelItem* found = FindItem(child, levelId))
            return found;
    return nullptr;
}

// What the level list shows: the player's entry, else open when the level costs nothing.
LevelStatus StatusOf(const Table::TableLevel& level, const CompLevel& progress) {
    for (const LevelInfo& l : progress.levelList)
        if (l.ID == level.ID)
            return l.status;
    return level.Quantity != 0 ? static_cast<LevelStatus>(level.Type - 1) : LevelStatus::UnClear;
}

glm::vec2 ScreenCentre() {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

// The drag direction (pixels, y up) whose turn, about the axis normal x forward, brings the
// picture's normal `z` home.
glm::vec2 HomeDirection(glm::vec3 z) {
    const glm::vec2 d(-z.x, z.y);
    return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(1, 0);
}

// Turns a 2D direction by `degrees`.
glm::vec2 Turned(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void AutoPlayer::Update() {
    if (_tapPending) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        _tapPending = false;
        _pause = TapPause;
        return;
    }
    if (_fingerDown) {
        if (auto* game = dynamic_cast<GameUI*>(UIManager::I().GetShownUI(UIId::Game)))
            Drag(game);
        else
            Release();
        return;
    }
    if (_pause > 0) {
        --_pause;
        return;
    }
    if (CloseAdvert())
        return;
    UIWindow* top = UIManager::I().GetTopShownUI();
    if (!top)
        return;
    if (top->uiType() == UIType::Pop)
        OnPop(top);
    else if (auto* game = dynamic_cast<GameUI*>(top))
        OnGame(game);
    else if (auto* main = dynamic_cast<MainUI*>(top))
        OnMain(main);
}

bool AutoPlayer::CloseAdvert() {
    services::AdOverlay* ad = services::AdOverlay::Current();
    if (!ad)
        return false;
    if (const gui::Button* close = ad->closeButton(); close && ShownInTree(close))
        Tap(close);
    return true;  // an advert covers everything until it is closed
}

void AutoPlayer::OnPop(UIWindow* pop) {
    // A confirmation is accepted (an unlock in turn); everything else is closed.
    for (const char* name : {"btn_yes", "btn_close", "btn_no"}) {
        if (const gui::Button* btn = FindButton(pop, name)) {
            Tap(btn);
            return;
        }
    }
}

void AutoPlayer::OnMain(MainUI* main) {
    if (!main->levelList || main->pictureShelf().busy())
        return;  // a dropped picture is being added: it is listed when it is ready
    const auto& progress = LocalData::GetComp<CompLevel>();
    for (int i = 0; i < static_cast<int>(main->curLevels.size()); ++i) {
        const Table::TableLevel& level = *main->curLevels[i];
        const LevelStatus status = PlayerPictures::Owns(level.ID)
                                       ? main->pictureShelf().StatusOf(level.ID)
                                       : StatusOf(level, progress);
        if (status >= LevelStatus::Clear1)
            continue;
        // The first level not cleared: played when open, else its unlock (diamonds or a
        // video) is taken, a few times at most.
        const bool open = status == LevelStatus::UnClear;
        if (!open && (status == LevelStatus::Default || ++_unlockTries > MaxUnlockTries))
            break;
        main->levelList->ScrollToView(i);
        if (const LevelItem* item = FindItem(main->levelList, level.ID)) {
            QCore::QLog::Log(open ? "autoplay: level {0} at frame {1}"
                                  : "autoplay: unlocking level {0} at frame {1}",
                             level.ID, engine::Time::frameCount());
            if (open) {
                _unlockTries = 0;
                _dragSteps = 0;
            }
            _playingLevel = level.ID;
            Tap(item);
        }
        return;
    }
    QCore::QLog::Log("autoplay: no open level left to play");
    engine::Device::Quit();
}

void AutoPlayer::OnGame(GameUI* game) {
    CompPictureShape* puzzle = game->puzzle();
    if (game->stage() && game->stage()->selectedIndex() == kClearedPage) {
        // The player takes in the cleared page's celebration before going home.
        if (const gui::Transition* celebrate = game->GetTransition("cleared_in"))
            if (celebrate->playing())
                return;
        if (const gui::Button* home = FindButton(game, "btn_home")) {
            QCore::QLog::Log("autoplay: cleared level {0} at frame {1} after {2} drag steps",
                             _playingLevel, engine::Time::frameCount(), _dragSteps);
            Tap(home);
        }
        return;
    }
    if (!puzzle || puzzle->gameState() != GameState::Gaming)
        return;
    const float angle = PuzzleMath::Angle(puzzle->ZVec3(), PuzzleMath::forward);
    const bool linedUp = angle < puzzle->gameCfg().ClearedCheckAngle * 0.5f;
    // Lined up and still: the puzzle takes over after a moment. A set still turning on is
    // stopped by a touch that does not move.
    if (linedUp && !puzzle->isInertia())
        return;
    _turn = 0;
    _finger = ScreenCentre();
    _lastAngle = angle;
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
    _fingerDown = true;
}

void AutoPlayer::Drag(GameUI* game) {
    CompPictureShape* puzzle = game->puzzle();
    if (!puzzle || puzzle->gameState() != GameState::Gaming) {
        Release();
        return;
    }
    const float angle = PuzzleMath::Angle(puzzle->ZVec3(), PuzzleMath::forward);
    const float lined = puzzle->gameCfg().ClearedCheckAngle * 0.5f;
    if (angle < lined) {
        Release();
        return;
    }
    if (angle > _lastAngle - 0.01f)
        _turn += 45;  // the last step did not help (a roll lock): try another direction
    _lastAngle = angle;
    const glm::vec2 dir = Turned(HomeDirection(puzzle->ZVec3()), _turn);
    const float unit = std::max(puzzle->gameCfg().UnitAngle, 1.0f);
    const float step = std::clamp(angle / unit * 750 * 0.5f, kMinStep, kMaxStep);
    const glm::vec2 next = _finger + dir * step;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (next.x < kEdge || next.x > w - kEdge || next.y < kEdge || next.y > h - kEdge) {
        Release();
        return;
    }
    _finger = next;
    ++_dragSteps;
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, _finger);
}

void AutoPlayer::Release() {
    // Lifted where it last moved: no final step, so no inertia.
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
    _fingerDown = false;
    _pause = 2;
}

void AutoPlayer::Tap(const gui::Node* node) {
    const glm::vec2 centre = node->LocalToGlobal({node->width() * 0.5f, node->height() * 0.5f});
    _finger = {centre.x, static_cast<float>(engine::Screen::height()) - centre.y};
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
    _tapPending = true;
}
