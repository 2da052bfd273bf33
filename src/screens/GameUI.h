#pragma once
// The game screen (UIId::Game, Normal, component "GameUI" of "05_game"): one level of the
// picture puzzle. Open it with the level's record (a `TableLevel`, copied) as init parameter;
// without one, or when the level's picture cannot be loaded, it leaves at once (a parameter of
// another type is logged as an error).
//
// Every frame it steps the puzzle, shows the progress on the bar "progerss_hint" and turns a
// single finger's drag steps into rotations of the set (anywhere on the screen, buttons
// included; two fingers turn nothing), and held arrow keys, W A S D or a pad's left stick into a
// steady drag while it is the top-most window (Tab and the D-pad move the focus). The
// controller "stage" tells the package what to show:
// 0 playing, 1 hint offered (after HintTime seconds), 2 hint shown (after a rewarded video), 3
// level cleared (the clear response of this level arrived). Retry and hint cost a rewarded
// video; home and next may show an interstitial first. Levels 1001 and 1002, until cleared,
// show the swipe guide with a line of instruction ("txt_guide") and lock the rotation axis
// (vertical, then diagonal). Under the picture the level's number and name show while it is
// played ("txt_level_no", "txt_level_title"), with the seconds until the hint is offered in the
// hint's place ("txt_hint_wait"). The cleared page names the level large ("txt_level_name")
// under "Level N cleared!" ("txt_cleared"), says what the clear opened ("txt_earned") and plays
// "cleared_in"; the rating prompt is asked for only when that has ended. The hint page shows
// the finished picture ("hint_picture") beside the bar. The player's own pictures play without
// videos or adverts: retry and hint are free, and next goes to the next of those pictures.
//
// Its pages and parts each have a class: the drag (GameDrag), the swipe guide (GameSwipeGuide),
// the hint's place (GameHintPlace), the level's title (GameLevelTitle) and the cleared page with
// its guide (GameClearedPage); this class runs the level and the ways of leaving it.
#include <any>
#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "core/QEventCallback.h"
#include "screens/GameClearedPage.h"
#include "screens/GameDrag.h"
#include "screens/GameHintPlace.h"
#include "screens/GameSwipeGuide.h"
#include "tables/TableGameCfg.h"
#include "tables/TableLevel.h"
#include "ui/UIWindow.h"

class CompHint;
class CompPictureShape;

class GameUI : public UIWindow {
  public:
    void Update(float dt, float now, int frame) override;
    // The one guard of every way of leaving the level: the back key (asked by the window
    // manager), close, home, retry and its video's answer, next and the header's dialogs all
    // ask it first, and a way of leaving added later must ask it too. False from the moment the
    // game takes over a solved picture until the clear's answer has arrived (the cleared page
    // then shows): a press meanwhile is refused, since leaving or restarting would lose the
    // clear.
    bool TouchBack() override;
    // The level's name follows the language (it shows on the cleared page).
    void OnLanguageChange() override;

    void StartGame(const Table::TableLevel& table);

    void OnClickHint();
    void OnVideoHint(bool earned);
    void OnClickBack();
    void OnClickHome();
    void OnClickAgain();
    void OnVideoAgain(bool earned);
    void OnClickNext();
    void OnShowNext();
    void OnClearGame(const std::any& data);
    // `obj` is a boxed UIId: plays the screen out, then shows that window.
    void ProxyAction(const std::any& obj);
    void FlashLightShow(QCore::QEventCallback0 cb);

    CompPictureShape* puzzle() const { return _shape_root; }
    CompHint* progressHint() const { return _progress_hint; }
    gui::Controller* stage() const { return _stage; }
    const Table::TableLevel* tableLevel() const { return _table_level; }
    float gamingTime() const { return _gamingTime; }
    bool touchDown() const { return _drag.touchDown(); }
    bool guideRunning() const { return _guide.running(); }

  protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

  private:
    // Between touches a settled puzzle needs a frame only as the hint's wait passes a second.
    void ReportDue() const;
    // The level is one of the player's own pictures.
    bool OwnPicture() const;
    void ShowVideoMarks(bool shown);
    void ShowNextPicture();
    static const Table::TableLevel* LevelOf(const std::any& param);
    void FindChildren();
    void WireButtons();
    // Plays "hideAnimate"; `atEnd` runs when it reaches its label "end" (at once without it).
    void PlayBack(std::function<void()> atEnd);
    void SetStage(int page);
    bool OnClearedPage() const;

    CompPictureShape* _shape_root = nullptr;
    CompHint* _progress_hint = nullptr;
    gui::Button* _btn_hint = nullptr;
    gui::Button* _btn_home = nullptr;
    gui::Button* _btn_again = nullptr;
    gui::Button* _btn_next = nullptr;
    gui::Controller* _stage = nullptr;
    gui::Transition* _roll_in = nullptr;
    gui::Transition* _backAni = nullptr;
    gui::Transition* _flash_light = nullptr;
    gui::Node* _front = nullptr;
    // A copy: a level passed by value must outlive the show request.
    Table::TableLevel _levelCopy;
    const Table::TableLevel* _table_level = nullptr;
    float _gamingTime = 0;
    bool _clearAnswered = false;  // the clear's answer for this level has arrived
    Table::TableGameCfg _gameCfg;
    GameHintPlace _hintPlace{*this};
    GameSwipeGuide _guide{*this, _hintPlace};
    GameDrag _drag{*this, _guide};
    GameClearedPage _clearedPage{*this};
};
