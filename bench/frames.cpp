// One headless frame (750 x 1334, software renderer, the whole frame loop) of the game's busy
// screens, reached the way a new player reaches them: the main screen; its tab 6 with that tab's
// thumbnails; the shop over the main screen; the game screen on the first level with its guide,
// and with the level of the most pieces; that level's cleared page. Each state is played in for a
// few seconds before frames are timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/MainLoop.h"
#include "engine/Engine.h"
#include "puzzle/CompPictureShape.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/PuzzleMath.h"
#include "screens/GameUI.h"
#include "screens/MainUI.h"
#include "support/HeadlessEngine.h"
#include "tables/DataCache.h"
#include "ui/UIManager.h"

namespace {

constexpr int kPlayIn = 200;  // frames before timing: windows have played in, lists settled

class World {
  public:
    static World& I() {
        static World world;
        return world;
    }
    void Frames(int n) { _engine->RunFrames(n); }
    void RunUntil(const std::function<bool()>& done) { _engine->RunFramesUntil(done, 2000); }
    MainUI* main() { return static_cast<MainUI*>(UIManager::I().GetUI(UIId::Main)); }
    GameUI* game() { return static_cast<GameUI*>(UIManager::I().GetUI(UIId::Game)); }

  private:
    World() {
        testsupport::HeadlessEngine::Options options;
        options.failOnErrors = false;
        options.render = true;
        _engine = std::make_unique<testsupport::HeadlessEngine>(options);
        MainLoop::I();
        RunUntil([] { return UIManager::I().CheckUIOpen(UIId::Main); });
    }
    std::unique_ptr<testsupport::HeadlessEngine> _engine;
};

// With TESSA_BENCH_SHOTS set to a folder, each timed state's last frame is written there.
// Every timed frame is drawn whole, as if everything on it had changed.
void TimeFrames(benchmark::State& state, const std::string& shot) {
    World::I().Frames(kPlayIn);
    for (auto _ : state) {
        engine::Engine::I().Invalidate();
        World::I().Frames(1);
    }
    if (const char* dir = std::getenv("TESSA_BENCH_SHOTS"))
        engine::Engine::I().SaveScreenshot(std::string(dir) + "/" + shot + ".png");
}

const Table::TableLevel* LevelOfMostPieces() {
    const Table::TableLevel* best = nullptr;
    size_t most = 0;
    for (const Table::TableLevel* level : Table::DataCache::GetTable<Table::TableLevel>()) {
        const size_t pieces = LevelPicture::Load(level->Address, false).shapes.size();
        if (pieces > most)
            most = pieces, best = level;
    }
    return best;
}

void BM_FrameMainScreen(benchmark::State& state) {
    World::I();
    TimeFrames(state, "main_screen");
}

// The main screen left alone: the frames of a player who only looks.
void BM_FrameMainScreenAtRest(benchmark::State& state) {
    World::I().Frames(kPlayIn);
    const int presents = engine::Engine::I().stats().presents;
    for (auto _ : state) World::I().Frames(1);
    state.counters["presents"] = engine::Engine::I().stats().presents - presents;
}

void BM_FrameMainScreenTab6(benchmark::State& state) {
    World::I().main()->UpdateLevelList(6);
    TimeFrames(state, "main_tab6");
    World::I().main()->UpdateLevelList(1);
}

void BM_FrameShopOverMain(benchmark::State& state) {
    UIManager::I().ShowUI(UIId::ShopUI);
    TimeFrames(state, "shop_over_main");
    UIManager::I().HideUI(UIId::ShopUI);
    World::I().Frames(kPlayIn);
}

// The first level as a new player first plays it: its guide's hand over the set. Back to the
// main screen after.
void BM_FrameGameFirstLevel(benchmark::State& state) {
    const auto levels = Table::DataCache::GetTable<Table::TableLevel>();
    const auto first = std::min_element(levels.begin(), levels.end(),
                                        [](auto* a, auto* b) { return a->ID < b->ID; });
    if (first == levels.end()) {
        state.SkipWithError("no level");
        return;
    }
    state.SetLabel("level " + std::to_string((*first)->ID));
    UIManager::I().ShowUI(UIId::Game, **first);
    World::I().RunUntil([] { return UIManager::I().CheckUIOpen(UIId::Game); });
    TimeFrames(state, "game_first_level");
    UIManager::I().UIBack();
    World::I().RunUntil([] { return UIManager::I().CheckUIOpen(UIId::Main); });
    World::I().Frames(kPlayIn);
}

void BM_FrameGameLargestLevel(benchmark::State& state) {
    const Table::TableLevel* level = LevelOfMostPieces();
    if (!level) {
        state.SkipWithError("no level");
        return;
    }
    state.SetLabel("level " + std::to_string(level->ID));
    UIManager::I().ShowUI(UIId::Game, *level);
    World::I().RunUntil([] { return UIManager::I().CheckUIOpen(UIId::Game); });
    TimeFrames(state, "game_largest_level");
}

// Continues the game screen: the set is turned home and the finish plays to the cleared page.
void BM_FrameClearedPage(benchmark::State& state) {
    GameUI* game = World::I().game();
    if (!game || !game->puzzle()) {
        state.SkipWithError("no game screen");
        return;
    }
    CompPictureShape* puzzle = game->puzzle();
    puzzle->SetRollAiming(GameRollType::Level0);
    const glm::vec3 axis = glm::cross(puzzle->ZVec3(), PuzzleMath::forward);
    if (glm::length(axis) > 1e-4f)
        puzzle->SetRotationByAxis(glm::normalize(axis),
                                  PuzzleMath::Angle(puzzle->ZVec3(), PuzzleMath::forward), true);
    World::I().RunUntil([game] { return game->stage()->selectedIndex() == 3; });
    if (game->stage()->selectedIndex() != 3) {
        state.SkipWithError("the level did not clear");
        return;
    }
    TimeFrames(state, "cleared_page");
}

void Register() {
    for (auto* b :
         {benchmark::RegisterBenchmark("BM_FrameMainScreen", BM_FrameMainScreen),
          benchmark::RegisterBenchmark("BM_FrameMainScreenAtRest", BM_FrameMainScreenAtRest),
          benchmark::RegisterBenchmark("BM_FrameMainScreenTab6", BM_FrameMainScreenTab6),
          benchmark::RegisterBenchmark("BM_FrameShopOverMain", BM_FrameShopOverMain),
          benchmark::RegisterBenchmark("BM_FrameGameFirstLevel", BM_FrameGameFirstLevel),
          benchmark::RegisterBenchmark("BM_FrameGameLargestLevel", BM_FrameGameLargestLevel),
          benchmark::RegisterBenchmark("BM_FrameClearedPage", BM_FrameClearedPage)}) {
        b->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);
    }
}

const bool registered = (Register(), true);

}  // namespace
