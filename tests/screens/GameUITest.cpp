// The game screen in the real frame loop: real assets, tables and packages, the window manager
// and scripted touches. A small "player" drags the picture home by reading the set's normal.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <thread>
#include <vector>

#include "core/LocalKey.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "data/CompBag.h"
#include "data/CompGuide.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/NetMessageBase.h"
#include "data/NetUtils.h"
#include "data/S2CClearGameResponse.h"
#include "engine/Behaviour.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gui/Button.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Text.h"
#include "gui/Timers.h"
#include "puzzle/CompPictureShape.h"
#include "puzzle/LevelPictureCache.h"
#include "puzzle/PictureImport.h"
#include "puzzle/PlayerPictures.h"
#include "puzzle/PuzzleMath.h"
#include "screens/AdGate.h"
#include "screens/BtnSetting.h"
#include "screens/CompHint.h"
#include "screens/GameLevelTitle.h"
#include "screens/GameUI.h"
#include "screens/LanguageUI.h"
#include "screens/LayerHooks.h"
#include "support/HeadlessEngine.h"
#include "support/UIWorld.h"
#include "tables/DataCache.h"
#include "ui/GameEvent.h"
#include "ui/KITEConfig.h"
#include "ui/UIManager.h"

namespace {

namespace pm = PuzzleMath;

constexpr float kScreenH = 1334;
// The picture's centre in screen pixels (origin bottom left): drags start on the card.
const glm::vec2 kCardCentre{375, kScreenH - 565};

// What the game's main loop does for the UI each frame.
class UIFrame : public engine::Behaviour {
  public:
    void Update() override {
        QCore::QEventMgr::I().Update();
        LocalData::Update(engine::Time::deltaTime());
        UIManager::I().UILoop(engine::Time::deltaTime(), engine::Time::time(),
                              engine::Time::frameCount());
        AdGate::I().CheckTimeInertAD();
    }
};

// A stand-in for the main screen, where the history leads back to.
class HomeWindow : public UIWindow {};

class GameUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessEngine::Options options;
        options.render = std::getenv("TESSA_GAME_SHOTS") != nullptr;  // see Shot
        eng = std::make_unique<testsupport::HeadlessEngine>(options);
        // The stand-in home screen has no in-animation, and its window says so.
        eng->ExpectError("[btn_gray] has no Transition named:[UIAnimate]");
        LayerHooks::Install();
        auto tables = Table::DataCache::Init("data/");
        for (int i = 0; i < 5000 && !tables.Done(); ++i) {
            tables.Resume();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(tables.Done());
        gui::Root::I().Attach();
        gui::Package::SetExtension("ui://09_common/btn_setting",
                                   [] { return std::make_unique<BtnSetting>(); });
        CompPictureShape::Bind();
        CompHint::Bind();
        LevelPictureCache::RegisterLoaderSource();
        gui::Package::AddPackage("kite/09_common");
        gui::Package::AddPackage("kite/05_game");
        auto& ui = UIManager::I();
        for (const auto& row : KITEConfig::AllUIWindows)
            if (row.id == UIId::Pop)
                ui.RegisterUI(row.id, row.type, row.packageName, row.uiName, row.win(), false);
        ui.RegisterUI(UIId::Main, UIType::Normal, "09_common", "btn_gray",
                      std::make_unique<HomeWindow>(), false);
        auto win = std::make_unique<GameUI>();
        game = win.get();
        ui.RegisterUI(UIId::Game, UIType::Normal, "05_game", "GameUI", std::move(win), false);
        engine::GameObject::Create("UIFrame")->AddComponent<UIFrame>();
        AdGate::I().ResetTime();
        QCore::QEventMgr::I().addEvent(
            NetEvent::NetClearGame, this,
            QCore::QEventCallback1(QCore::QCallbackKey{this, "clears"},
                                   [this](const std::any& p) { clears.push_back(p); }));
        ui.ShowUI(UIId::Main);
        Frames(2);
    }
    void TearDown() override { eng.reset(); }

    void Frames(int n) { eng->RunFrames(n); }
    // Idle play time in quarter-second frames (nothing on screen needs finer steps then).
    void WaitSeconds(float seconds) {
        eng->SetDelta(0.25f);
        Frames(static_cast<int>(std::ceil(seconds / 0.25f)));
        eng->SetDelta(1.0f / 60.0f);
    }
    // With TESSA_GAME_SHOTS set to a folder, writes the current frame there (for looking).
    static void Shot(const char* name) {
        if (const char* dir = std::getenv("TESSA_GAME_SHOTS"))
            engine::Engine::I().SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    static const Table::TableLevel* Level(int id) {
        return Table::DataCache::GetTableData<Table::TableLevel>(
            [id](const Table::TableLevel& l) { return l.ID == id; });
    }
    void Open(int id) {
        UIManager::I().ShowUI(UIId::Game, std::any(*Level(id)));
        Frames(60);  // roll-in done, the start spin has died down
    }
    bool Shown(UIId id) const { return UIManager::I().GetShownUI(id) != nullptr; }
    int Stage() const { return game->stage()->selectedIndex(); }
    CompPictureShape& puzzle() const { return *game->puzzle(); }
    void ClearLevels(std::initializer_list<int> ids) {
        for (int id : ids) NetUtils::ClearGameLevel(id, 5);
        Frames(1);
        clears.clear();
    }
    void GiveNoAds() {
        LocalData::GetComp<CompBag>().items.push_back(ItemInfo{});  // a no-ads entry
    }
    // A touch of finger 0 down, moved by `delta` in `steps` frames, held still, then lifted.
    void DragBy(glm::vec2 delta, int steps = 12) {
        eng->Touch(0, engine::TouchPhase::Began, kCardCentre);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            eng->Touch(0, engine::TouchPhase::Moved, kCardCentre + delta * (float(i) / steps));
            Frames(1);
        }
        eng->Touch(0, engine::TouchPhase::Ended, kCardCentre + delta);
        Frames(1);
    }
    // The horizontal drag (pixels) whose turn, under the level's roll lock, brings the normal
    // closest to forward: a scan over the turn angle about the locked axis.
    float BestHorizontalDrag(glm::vec3 lockedAxis) const {
        const glm::vec3 z = puzzle().ZVec3();
        const float unit = puzzle().gameCfg().UnitAngle;
        float best = 0, bestAngle = 180;
        for (float dx = -700; dx <= 700; dx += 0.5f) {
            const float degrees = std::abs(dx) / 750 * unit;
            const glm::vec3 axis = lockedAxis * (dx < 0 ? -1.0f : 1.0f);
            const float a = pm::Angle(pm::AngleAxis(degrees, axis) * z, {0, 0, 1});
            if (a < bestAngle)
                bestAngle = a, best = dx;
        }
        return best;
    }
    // Plays like a player: drags towards home (in steps of at most 300 px) and waits, until the
    // puzzle takes over; then lets the finish run. Returns the frames the finish took.
    int PlayToEnd(glm::vec3 lockedAxis) {
        for (int attempt = 0; attempt < 12 && puzzle().gameState() == GameState::Gaming;
             ++attempt) {
            const float dx = BestHorizontalDrag(lockedAxis);
            DragBy({std::clamp(dx, -300.0f, 300.0f), 0});
            Frames(30);
        }
        int frames = 0;
        while (puzzle().gameState() != GameState::Ended && frames < 1200) {
            Frames(1);
            ++frames;
        }
        Frames(2);  // the clear response arrives at the start of a frame
        return frames;
    }

    std::unique_ptr<testsupport::HeadlessEngine> eng;
    GameUI* game = nullptr;
    std::vector<std::any> clears;
};

TEST_F(GameUITest, ProgressBarMovesItsMarkerAndSizesBothParts) {
    Open(1003);
    CompHint& hint = *game->progressHint();
    const float max = hint.progressMax();
    ASSERT_GT(max, 100);
    hint.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(hint.GetChild("img_arrow")->x(), max * 0.25f);
    EXPECT_FLOAT_EQ(hint.GetChild("img_bar")->width(), max * 0.25f - CompHint::BAR_OFFSET);
    EXPECT_FLOAT_EQ(hint.GetChild("img_gray")->width(), max * 0.75f - CompHint::BAR_OFFSET);
    EXPECT_EQ(hint.GetChild("txt_percent")->text(), "25%");
    // The label sits on its marker.
    const gui::Node* label = hint.GetChild("txt_percent");
    const gui::Node* marker = hint.GetChild("img_arrow");
    EXPECT_FLOAT_EQ(label->x() + label->width() / 2, marker->x() + marker->width() / 2);
    hint.SetProgress(2);
    EXPECT_FLOAT_EQ(hint.GetChild("img_arrow")->x(), max);
    EXPECT_EQ(hint.GetChild("img_gray")->width(), 0);  // never negative
    // In play the bar follows the puzzle every frame.
    Frames(1);
    EXPECT_NEAR(hint.progress(), max * puzzle().GetProgress(), 1e-3);
}

TEST_F(GameUITest, FirstLevelGuideLocksTheVerticalAxisAndPlaysToOneClear) {
    Open(1001);
    ASSERT_TRUE(Shown(UIId::Game));
    EXPECT_TRUE(game->guideRunning());
    EXPECT_TRUE(game->GetChild("guide_slider")->visible());
    EXPECT_TRUE(game->GetTextField("txt_guide")->visible());
    Shot("game_guide");
    EXPECT_EQ(puzzle().gameState(), GameState::Gaming);
    // The first touch ends the guide; a vertical drag turns nothing under the lock.
    const glm::vec3 before = puzzle().ZVec3();
    DragBy({0, 200});
    EXPECT_FALSE(game->guideRunning());
    EXPECT_NEAR(glm::distance(puzzle().ZVec3(), before), 0, 1e-5);
    // A horizontal drag turns about the vertical axis: the normal's height stays.
    DragBy({120, 0});
    EXPECT_GT(glm::distance(puzzle().ZVec3(), before), 0.05);
    EXPECT_NEAR(puzzle().ZVec3().y, before.y, 1e-4);

    PlayToEnd({0, 1, 0});
    EXPECT_EQ(puzzle().gameState(), GameState::Ended);
    ASSERT_EQ(clears.size(), 1u);
    auto rep = NetMessageBase::FromPayload<S2CClearGameResponse>(clears[0]);
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->levelId, 1001);
    EXPECT_EQ(Stage(), 3);
    EXPECT_FALSE(game->GetTextField("txt_guide")->visible());
    Frames(40);
    Shot("game_cleared");
    EXPECT_TRUE(LocalData::GetComp<CompLevel>().IsLevelClear(1001));
    EXPECT_NEAR(game->progressHint()->progress(), game->progressHint()->progressMax(), 1e-3);
    // Taps after the end replay the shine and report nothing more.
    eng->Tap(kCardCentre);
    Frames(120);
    EXPECT_EQ(clears.size(), 1u);
}

TEST_F(GameUITest, SecondLevelTurnsAboutTheDiagonalAndNextOpensIt) {
    ClearLevels({1001});
    Open(1002);
    EXPECT_TRUE(game->guideRunning());
    const glm::vec3 before = puzzle().ZVec3();
    DragBy({0, 150});
    // Every drag turns about (1, 1, 0): the normal keeps its component along that axis.
    const glm::vec3 diag = glm::normalize(glm::vec3(1, 1, 0));
    EXPECT_GT(glm::distance(puzzle().ZVec3(), before), 0.05);
    EXPECT_NEAR(glm::dot(puzzle().ZVec3(), diag), glm::dot(before, diag), 1e-4);
    PlayToEnd(diag);
    ASSERT_EQ(Stage(), 3);
    ASSERT_EQ(clears.size(), 1u);

    game->OnClickNext();
    Frames(2);
    ASSERT_NE(game->tableLevel(), nullptr);
    EXPECT_EQ(game->tableLevel()->ID, 1003);
    EXPECT_EQ(Stage(), 0);
    EXPECT_EQ(puzzle().gameState(), GameState::Gaming);
    EXPECT_FALSE(game->GetChild("guide_slider")->visible());  // guide levels are done
}

// The back key does what the hidden back button would: nothing while the solved picture plays
// its finish (leaving then lost the clear), back to the main screen once the page is cleared.
TEST_F(GameUITest, BackKeyWaitsForTheFinishAndKeepsTheClear) {
    Open(1001);
    const glm::vec3 z = puzzle().ZVec3();
    puzzle().SetRotationByAxis(glm::cross(z, pm::forward), pm::Angle(z, pm::forward), false);
    for (int i = 0; i < 120 && puzzle().gameState() == GameState::Gaming; ++i) Frames(1);
    ASSERT_NE(puzzle().gameState(), GameState::Gaming);
    QCore::QEventMgr::I().dispatchEvent(UIManager::OnTouchBackEvent);
    for (int i = 0; i < 1200 && puzzle().gameState() != GameState::Ended; ++i) Frames(1);
    Frames(90);
    EXPECT_TRUE(Shown(UIId::Game));
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(clears.size(), 1u);
    EXPECT_TRUE(LocalData::GetComp<CompLevel>().IsLevelClear(1001));
    QCore::QEventMgr::I().dispatchEvent(UIManager::OnTouchBackEvent);
    Frames(90);
    EXPECT_FALSE(Shown(UIId::Game));
    EXPECT_TRUE(Shown(UIId::Main));
}

// From the moment the game takes over a solved picture until its cleared page shows, no way of
// leaving may throw the clear away: each press is refused, wherever in the finish it comes.
TEST_F(GameUITest, NoPressDuringTheFinishLosesTheClear) {
    gui::Package::AddPackage("kite/02_setting");
    UIManager::I().RegisterUI(UIId::LanguagePop, UIType::Pop, "02_setting", "LanguageUI",
                              std::make_unique<LanguageUI>(), false);
    GiveNoAds();  // the retry's video is granted at once
    auto header = [this](const char* name) {
        auto* setting = static_cast<gui::Component*>(game->GetChild("btn_setting"));
        static_cast<gui::Button*>(setting->GetChild(name))->FireClick();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"back key", [] { QCore::QEventMgr::I().dispatchEvent(UIManager::OnTouchBackEvent); }},
        {"close", [this] { game->GetButton("btn_close")->FireClick(); }},
        {"retry", [this] { game->GetButton("btn_again")->FireClick(); }},
        {"retry video's answer", [this] { game->OnVideoAgain(true); }},
        {"header dialog", [header] { header("btn_language"); }},
    };
    for (const auto& [way, press] : ways) {
        for (GameState when : {GameState::RotateToZ, GameState::RotateToX, GameState::Shaking}) {
            SCOPED_TRACE(std::string(way) + " in state " + std::to_string(int(when)));
            LocalData::GetComp<CompLevel>().levelList.clear();
            ClearLevels({1001, 1002});
            UIManager::I().ShowUI(UIId::Main);
            Frames(2);
            Open(1003);
            const glm::vec3 z = puzzle().ZVec3();
            puzzle().SetRotationByAxis(glm::cross(z, pm::forward), pm::Angle(z, pm::forward),
                                       false);
            for (int i = 0; i < 600 && puzzle().gameState() != when; ++i) Frames(1);
            ASSERT_EQ(puzzle().gameState(), when);
            press();
            for (int i = 0; i < 1200 && puzzle().gameState() != GameState::Ended; ++i) Frames(1);
            Frames(60);
            EXPECT_TRUE(Shown(UIId::Game));
            EXPECT_FALSE(Shown(UIId::LanguagePop));
            EXPECT_EQ(Stage(), 3);
            EXPECT_TRUE(LocalData::GetComp<CompLevel>().IsLevelClear(1003));
            EXPECT_FLOAT_EQ(puzzle().alpha(), 1);  // the card is not played out
        }
    }
    // Once the page shows, leaving works again.
    game->GetButton("btn_home")->FireClick();
    Frames(60);
    EXPECT_FALSE(Shown(UIId::Game));
}

// A close pressed while the picture still rests short of home is overtaken by the finish during
// the card's play-out: the screen stays, the card comes back and the clear is kept.
TEST_F(GameUITest, ALeaveTheFinishOvertakesIsDropped) {
    ClearLevels({1001, 1002});
    Open(1003);
    const glm::vec3 z = puzzle().ZVec3();
    puzzle().SetRotationByAxis(glm::cross(z, pm::forward), pm::Angle(z, pm::forward), false);
    ASSERT_EQ(puzzle().gameState(), GameState::Gaming);
    game->GetButton("btn_close")->FireClick();
    for (int i = 0; i < 1200 && puzzle().gameState() != GameState::Ended; ++i) Frames(1);
    Frames(60);
    EXPECT_TRUE(Shown(UIId::Game));
    EXPECT_EQ(Stage(), 3);
    EXPECT_TRUE(LocalData::GetComp<CompLevel>().IsLevelClear(1003));
    EXPECT_FLOAT_EQ(puzzle().alpha(), 1);
}

// The swipe guide of the first level stays until the player drags: the tap on Retry, the
// failed video's tip and its OK, or a watched video leave it showing.
TEST_F(GameUITest, TheFirstLevelsGuideOutlivesTheRetryVideo) {
    Open(1001);
    auto* slider = static_cast<gui::Component*>(game->GetChild("guide_slider"));
    auto showing = [&] {  // the bar lights up within one loop of the guide
        float brightest = 0;
        for (int i = 0; i < 100; ++i, Frames(1))
            brightest = std::max(brightest, slider->GetChild("track_h")->alpha());
        return game->guideRunning() && slider->visible() && brightest > 0.9f;
    };
    auto tap = [&](gui::Node* button) {
        const glm::vec2 c = button->LocalToGlobal({button->width() / 2, button->height() / 2});
        eng->Tap({c.x, kScreenH - c.y});
        Frames(2);
    };
    ASSERT_TRUE(showing());
    tap(game->GetButton("btn_again"));  // no advert network: the video fails
    ASSERT_TRUE(Shown(UIId::Pop));
    EXPECT_TRUE(showing());
    UIWindow* tip = UIManager::I().GetShownUI(UIId::Pop);
    tap(tip->GetButton(tip->GetButton("btn_yes")->visible() ? "btn_yes" : "btn_close"));
    EXPECT_TRUE(showing());
    EXPECT_FALSE(Shown(UIId::Pop));
    GiveNoAds();
    tap(game->GetButton("btn_again"));  // watched: the level starts again
    EXPECT_LT(game->gamingTime(), 3);
    EXPECT_TRUE(showing());
    DragBy({120, 0});
    EXPECT_FALSE(game->guideRunning());
}

// Level 1002's diagonal guide: the hand, with its shadow, stays on the screen all through its
// swipe, on the screen the layout is made for.
TEST_F(GameUITest, TheDiagonalGuidesHandStaysOnTheScreen) {
    ClearLevels({1001});
    Open(1002);
    auto* slider = static_cast<gui::Component*>(game->GetChild("guide_slider"));
    const gui::Node* hand = slider->GetChild("hand_d");
    ASSERT_TRUE(hand->visible());
    float lowest = 0;
    for (int frame = 0; frame < 100; ++frame, Frames(1))
        for (const gui::Node* part : hand->children())
            lowest = std::max(lowest, part->LocalToGlobal({0, part->height()}).y);
    EXPECT_GT(lowest, 1200);  // it swiped
    EXPECT_LE(lowest, kScreenH);
}

// The hand hides the hint's place while it crosses it; whatever drags first, a finger, a key or
// the stick, ends the hand and gives the place back.
TEST_F(GameUITest, TheFirstDragOfAnyKindGivesTheHintsPlaceBack) {
    struct Way {
        const char* name;
        std::function<void()> drag;
    } ways[] = {
        {"finger",
         [&] {
             DragBy({120, 0});
         }},
        {"key",
         [&] {
             engine::Input::InjectKey(SDLK_RIGHT);
             Frames(10);
             engine::Input::InjectKeyUp(SDLK_RIGHT);
             Frames(2);
         }},
        {"stick",
         [&] {
             engine::Input::DevicePadStick({1, 0});
             Frames(10);
             engine::Input::DevicePadStick({0, 0});
             Frames(2);
         }},
    };
    Open(1001);
    for (const Way& way : ways) {
        game->OnVideoAgain(true);  // the level and its guide start again
        Frames(2);
        ASSERT_TRUE(game->guideRunning()) << way.name;
        for (const char* name : {"hint_slot", "txt_hint_wait"})
            EXPECT_EQ(game->GetChild(name)->alpha(), 0) << way.name << " " << name;
        way.drag();
        EXPECT_FALSE(game->guideRunning()) << way.name;
        for (const char* name : {"hint_slot", "txt_hint_wait"})
            EXPECT_EQ(game->GetChild(name)->alpha(), 1) << way.name << " " << name;
    }
}

// A dialog opened from the header plays the card out; when it closes the card comes back.
TEST_F(GameUITest, TheCardComesBackWhenADialogFromTheHeaderCloses) {
    gui::Package::AddPackage("kite/02_setting");
    UIManager::I().RegisterUI(UIId::LanguagePop, UIType::Pop, "02_setting", "LanguageUI",
                              std::make_unique<LanguageUI>(), false);
    ClearLevels({1001, 1002});
    Open(1003);
    game->ProxyAction(std::any(UIId::LanguagePop));
    Frames(60);
    ASSERT_TRUE(Shown(UIId::LanguagePop));
    EXPECT_LT(puzzle().alpha(), 0.01f);  // played out under the dialog
    UIManager::I().HideUI(UIId::LanguagePop);
    Frames(60);
    EXPECT_FALSE(Shown(UIId::LanguagePop));
    for (const char* name : {"bg_game", "card_shadow"})
        EXPECT_FLOAT_EQ(game->GetChild(name)->alpha(), 1) << name;
    EXPECT_FLOAT_EQ(puzzle().alpha(), 1);
}

// Each guide level, played again and again with new layouts, starts away from home and stays
// there while nobody touches it: nothing the start does may line the picture up by itself.
TEST_F(GameUITest, GuideLevelsNeverStartSolved) {
    for (int id : {1001, 1002}) {
        if (id == 1002)
            ClearLevels({1001});
        Open(id);
        const float clearAngle = puzzle().gameCfg().ClearedCheckAngle;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            engine::Random::Seed(seed);
            game->OnVideoAgain(true);
            Frames(90);  // the start spin has died down and a clear would have begun
            ASSERT_EQ(puzzle().gameState(), GameState::Gaming)
                << "level " << id << " seed " << seed;
            EXPECT_GT(pm::Angle(puzzle().ZVec3(), pm::forward), clearAngle)
                << "level " << id << " seed " << seed;
        }
    }
}

// The cleared first level's pop-up moves the window to another render layer; the second level's
// pieces (from the pools or new) must draw on the window's layer, or the finished picture lacks
// them. The drags are the ones of the report: up-right twice by ~140, then three times by ~85.
TEST_F(GameUITest, EveryPieceOfTheNextLevelDrawsWithItsWindow) {
    Open(1001);
    PlayToEnd({0, 1, 0});
    Frames(60);
    game->OnClickNext();
    Frames(60);
    ASSERT_EQ(game->tableLevel()->ID, 1002);
    for (int i = 0; i < 5; ++i) {
        DragBy(glm::vec2(1, 1) * (i < 2 ? 99.0f : 60.0f));
        Frames(20);
    }
    PlayToEnd(glm::normalize(glm::vec3(1, 1, 0)));
    Frames(60);
    ASSERT_EQ(puzzle().gameState(), GameState::Ended);
    Shot("game_next_cleared");
    for (const auto& piece : puzzle().pieces()) EXPECT_EQ(piece->layer(), game->layer());
}

// The scatter keeps every piece within reach of the screen however the set turns (only a piece
// whose own place in the picture reaches farther stays in the picture plane), and the burst
// stays on the screen. The levels are ones whose scatter used to throw pieces past the edge.
TEST_F(GameUITest, ScatteredPiecesAndTheBurstStayOnScreen) {
    const float halfScreen = 375;
    ClearLevels({1001, 1002});
    for (int id : {1016, 1022, 1034}) {
        Open(id);
        const float scale = puzzle().shapeRoot()->scaleX();
        for (const auto& p : puzzle().pieces()) {
            const float reach =
                (glm::length(p->logicV3PosStart) + glm::length(p->size()) / 2) * scale;
            if (reach > halfScreen + 1) {
                EXPECT_EQ(p->logicV3PosStart.z, 0) << "level " << id << " reach " << reach;
            }
        }
    }
    const glm::vec3 z = puzzle().ZVec3();
    puzzle().SetRotationByAxis(glm::cross(z, pm::forward), pm::Angle(z, pm::forward), false);
    int bursting = 0;
    for (int i = 0; i < 600 && puzzle().gameState() != GameState::Ended; ++i) {
        Frames(1);
        if (puzzle().gameState() != GameState::Shaking)
            continue;
        ++bursting;
        for (const auto& p : puzzle().pieces()) {
            for (glm::vec2 c : {glm::vec2(0, 0), glm::vec2(p->width(), 0), p->size(),
                                glm::vec2(0, p->height())}) {
                const glm::vec2 g = p->LocalToGlobal(c);
                ASSERT_TRUE(g.x > -1 && g.x < 2 * halfScreen + 1 && g.y > -1 && g.y < kScreenH + 1)
                    << g.x << ", " << g.y;
            }
        }
    }
    EXPECT_GT(bursting, 10);
    EXPECT_EQ(puzzle().gameState(), GameState::Ended);
}

TEST_F(GameUITest, HintIsOfferedAfterHintTimeAndShownAfterAWatchedVideo) {
    QCore::QLocalization::I().Init("language/Language", "language/languageKV", LocalKey::LANGUAGE,
                                   1);  // English
    ClearLevels({1001, 1002});
    Open(1003);
    const float hintTime = puzzle().gameCfg().HintTime;
    ASSERT_GT(hintTime, 1);
    EXPECT_EQ(Stage(), 0);
    // From the start: the level's number and name, and the hint's place counting down.
    EXPECT_EQ(game->GetTextField("txt_level_no")->text(), "Level 3");
    EXPECT_EQ(game->GetTextField("txt_level_title")->text(), "Lemon");
    EXPECT_FALSE(game->GetTextField("txt_guide")->visible());  // the guide levels only
    gui::Text* wait = game->GetTextField("txt_hint_wait");
    EXPECT_TRUE(wait->visible());
    EXPECT_EQ(wait->text(),
              "Hint in " + std::to_string(int(std::ceil(hintTime - game->gamingTime()))) + " s");
    // A video answer before the offer changes nothing.
    game->OnVideoHint(true);
    EXPECT_EQ(Stage(), 0);
    WaitSeconds(hintTime - 1);
    EXPECT_EQ(Stage(), 0);
    EXPECT_EQ(wait->text(), "Hint in 1 s");
    WaitSeconds(1.1f);
    EXPECT_EQ(Stage(), 1);
    EXPECT_FALSE(wait->visible());
    Shot("game_hint_offered");
    game->OnVideoHint(false);  // skipped: a tip, still offered
    Frames(2);
    EXPECT_EQ(Stage(), 1);
    EXPECT_TRUE(Shown(UIId::Pop));
    UIManager::I().HideUI(UIId::Pop);
    Frames(30);
    // With a no-ads item the window manager grants the video at once: the button shows it.
    GiveNoAds();
    game->GetButton("btn_hint")->FireClick();
    Frames(1);
    EXPECT_EQ(Stage(), 2);
    EXPECT_TRUE(game->GetChild("progerss_hint")->visible());
    // Beside the bar, the finished picture of this level.
    gui::Loader* picture = game->GetLoader("hint_picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->visible());
    EXPECT_EQ(picture->url(), "data" + Level(1003)->Address);
    Shot("game_hint_shown");
}

TEST_F(GameUITest, RetryByVideoRestartsTheLevelWithANewLayout) {
    ClearLevels({1001, 1002});
    Open(1003);
    WaitSeconds(puzzle().gameCfg().HintTime + 0.1f);
    ASSERT_EQ(Stage(), 1);
    const glm::vec3 before = puzzle().ZVec3();
    game->OnVideoAgain(false);
    Frames(1);
    EXPECT_EQ(Stage(), 1);  // nothing restarted
    game->OnVideoAgain(true);
    EXPECT_EQ(Stage(), 0);
    EXPECT_LT(game->gamingTime(), 0.1f);
    EXPECT_GT(glm::distance(puzzle().ZVec3(), before), 1e-3);
    EXPECT_EQ(game->tableLevel()->ID, 1003);
}

// A player's own picture has its hint and retry without a video, so their buttons show no
// video mark; a shipped level's keep theirs.
TEST_F(GameUITest, OwnPicturesShowNoVideoMarksOnTheHintAndRetry) {
    PlayerPictures::MountFolder();
    const PictureImport::Result r = PictureImport::Convert(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'><rect width='32' "
        "height='32' fill='#2255aa'/><circle cx='16' cy='16' r='8' fill='gold'/></svg>",
        "Boat", 0);
    const Table::TableLevel own =
        PlayerPictures::Level(PlayerPictures::Add(r.name, r.level, r.pieces));
    auto marksShown = [this] {
        std::vector<bool> shown;
        for (const auto& [button, mark] : {std::pair{"btn_hint", "video"},
                                           {"btn_hint", "video_play"},
                                           {"btn_again", "badge"},
                                           {"btn_again", "badge_play"}})
            shown.push_back(game->GetChild(button)->GetChild(mark)->visible());
        return shown;
    };
    UIManager::I().ShowUI(UIId::Game, std::any(own));
    Frames(60);
    EXPECT_EQ(marksShown(), std::vector<bool>(4, false));
    game->OnVideoAgain(true);  // the retry keeps them hidden
    EXPECT_EQ(marksShown(), std::vector<bool>(4, false));
    UIManager::I().HideUI(UIId::Game);
    Frames(60);
    Open(1001);
    EXPECT_EQ(marksShown(), std::vector<bool>(4, true));
}

TEST_F(GameUITest, TwoFingersTurnNothingAndOtherClearsKeepThePage) {
    ClearLevels({1001, 1002});
    Open(1003);
    const glm::vec3 before = puzzle().ZVec3();
    eng->Touch(0, engine::TouchPhase::Began, kCardCentre);
    eng->Touch(1, engine::TouchPhase::Began, kCardCentre + glm::vec2(50, 0));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        eng->Touch(0, engine::TouchPhase::Moved, kCardCentre + glm::vec2(20.0f * i, 0));
        eng->Touch(1, engine::TouchPhase::Moved, kCardCentre + glm::vec2(50 + 20.0f * i, 0));
        Frames(1);
    }
    eng->Touch(0, engine::TouchPhase::Ended, kCardCentre + glm::vec2(200, 0));
    eng->Touch(1, engine::TouchPhase::Ended, kCardCentre + glm::vec2(250, 0));
    Frames(2);
    EXPECT_NEAR(glm::distance(puzzle().ZVec3(), before), 0, 1e-5);
    // A clear response for another level leaves the page as it is.
    NetUtils::ClearGameLevel(1004, 3);
    Frames(2);
    EXPECT_EQ(Stage(), 0);
}

TEST_F(GameUITest, LeavesAtOnceWithoutALevelOrWithoutItsPicture) {
    testsupport::ExpectError("level picture missing or empty: data/level/none");
    UIManager::I().ShowUI(UIId::Game);
    Frames(60);
    EXPECT_FALSE(Shown(UIId::Game));
    EXPECT_TRUE(Shown(UIId::Main));

    Table::TableLevel missing = *Level(1003);
    missing.Address = "/level/none";
    UIManager::I().ShowUI(UIId::Game, std::any(missing));
    Frames(60);
    EXPECT_FALSE(Shown(UIId::Game));
    EXPECT_TRUE(Shown(UIId::Main));

    // A level handed over in another shape is a fault of the caller, and says so.
    testsupport::ExpectError("the game screen: expected a payload of type Table.TableLevel");
    UIManager::I().ShowUI(UIId::Game, std::any(Level(1003)));
    Frames(60);
    EXPECT_FALSE(Shown(UIId::Game));
}

TEST_F(GameUITest, CloseGoesBackAfterThePlayOut) {
    ClearLevels({1001, 1002});
    Open(1003);
    game->GetButton("btn_close")->FireClick();
    Frames(1);
    EXPECT_TRUE(Shown(UIId::Game));  // the play-out runs first
    Frames(60);
    EXPECT_FALSE(Shown(UIId::Game));
    EXPECT_TRUE(Shown(UIId::Main));
}

// The cleared page names the level, with its number and what the clear opened, in the player's
// language; the clear guide over Next goes
// when the player leaves by Home and does not come back with the next level played.
TEST_F(GameUITest, ClearedPageNamesTheLevelAndTheClearGuideGoesWithTheScreen) {
    auto& texts = QCore::QLocalization::I();
    texts.Init("language/Language", "language/languageKV", LocalKey::LANGUAGE, 1);  // English
    Open(1001);
    PlayToEnd({0, 1, 0});
    ASSERT_EQ(Stage(), 3);
    Frames(40);
    EXPECT_EQ(game->GetTextField("txt_level_name")->text(), "Olive");
    EXPECT_TRUE(game->GetTextField("txt_level_name")->visible());
    // Its number and what the clear opened.
    EXPECT_EQ(game->GetTextField("txt_cleared")->text(), "Level 1 cleared!");
    EXPECT_EQ(game->GetTextField("txt_earned")->text(), "Next up: Coconut");
    // A language chosen on the cleared page (from the header) renames the level there.
    texts.SetLanguage(9);  // Russian
    QCore::QEventMgr::I().dispatchEvent(GameEvent::LanguageChange);
    Frames(1);
    EXPECT_EQ(game->GetTextField("txt_level_name")->text(), "Оливка");
    texts.SetLanguage(1);
    QCore::QEventMgr::I().dispatchEvent(GameEvent::LanguageChange);
    Frames(1);
    EXPECT_TRUE(game->GetChild("guide_game")->visible());
    game->OnClickHome();
    Frames(90);
    ASSERT_FALSE(Shown(UIId::Game));
    EXPECT_FALSE(game->GetChild("guide_game")->visible());
    EXPECT_FALSE(game->GetChild("guide_ring")->visible());

    texts.SetLanguage(4);  // the table's Japanese column
    Open(1002);
    EXPECT_FALSE(game->GetChild("guide_game")->visible());
    EXPECT_FALSE(game->GetTextField("txt_level_name")->visible());  // shown once cleared
    EXPECT_EQ(game->GetTextField("txt_level_name")->text(), "ココナッツ");
    texts.SetLanguage(1);
}

// The rating prompt a clear earns waits for the cleared page's celebration: it never covers the
// finish.
TEST_F(GameUITest, TheRatingPromptOpensOnlyOnceTheClearedPageHasShown) {
    UIManager::I().RegisterUI(UIId::Like, UIType::Pop, "09_common", "btn_gray",
                              std::make_unique<HomeWindow>(), false);
    ClearLevels({1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012});
    Open(1001);  // the last of the first tab: its clear asks for a rating
    PlayToEnd({0, 1, 0});
    ASSERT_EQ(Stage(), 3);
    EXPECT_FALSE(Shown(UIId::Like));
    Frames(30);
    EXPECT_FALSE(Shown(UIId::Like));
    Frames(40);
    EXPECT_TRUE(Shown(UIId::Like));
}

TEST_F(GameUITest, ALevelWithoutANameTextIsNamedByItsRecord) {
    Table::TableLevel unnamed;
    unnamed.ID = 999999;
    unnamed.Tip = "Mystery";
    EXPECT_EQ(GameLevelTitle::LevelName(unnamed), "Mystery");
}

}  // namespace
