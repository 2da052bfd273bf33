// A level picture as the game plays it: the puzzle builds its pieces (reusing the pooled ones of
// the previous input), is dragged, runs its state machine for half a second and draws a frame.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BuildPaths.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/Timers.h"
#include "puzzle/CompPictureShape.h"
#include "support/HeadlessEngine.h"
#include "tables/TableGameCfg.h"
#include "tables/TableLevel.h"

namespace {

// The shipped tuning, read from the source tree's table.
Table::TableGameCfg Tuning() {
    std::ifstream file(TESSA_SOURCE_ASSETS "/data/TableGameCfg.json");
    return Table::TableGameCfg::FromJson(nlohmann::json::parse(file).at("list").at(0));
}

struct World {
    std::filesystem::path assets;
    testsupport::HeadlessEngine* engine = nullptr;
    CompPictureShape* puzzle = nullptr;
};

World& TheWorld() {
    static World w;
    return w;
}

// The puzzle leaves the stage and the engine shuts down before the program's statics go.
void TearDown() {
    World& w = TheWorld();
    delete w.engine;  // the stage, and the puzzle on it, go with the run
    std::filesystem::remove_all(w.assets);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    World& w = TheWorld();
    char dir[] = "/tmp/tessa-fuzz-level-XXXXXX";
    w.assets = mkdtemp(dir);
    std::filesystem::create_directories(w.assets / "data" / "p");
    testsupport::HeadlessEngine::Options o;
    o.failOnErrors = false;
    o.assets = w.assets;
    o.render = true;
    o.width = 375;  // half size: the frame is drawn once per input
    o.height = 667;
    w.engine = new testsupport::HeadlessEngine(o);
    engine::Log::SetQuiet(true);
    w.puzzle = static_cast<CompPictureShape*>(
        gui::Root::I().AddChild(std::make_unique<CompPictureShape>()));
    auto root = std::make_unique<gui::Component>();
    root->SetName("root");
    w.puzzle->AddChild(std::move(root));
    w.puzzle->SetSize(600, 600);
    w.puzzle->SetXY(75, 300);
    w.puzzle->ConstructFromXML();
    w.puzzle->SetGameCfg(Tuning());
    std::atexit(TearDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    World& w = TheWorld();
    std::ofstream(w.assets / "data" / "p" / "fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    Table::TableLevel level;
    level.ID = 1001;
    level.Address = "p/fuzz";
    if (!w.puzzle->SetData(level, true, false))
        return 0;
    const float step = 1.0f / 60.0f;
    for (int i = 0; i < 6; ++i) w.puzzle->SetRotationByTouch({35.0f, -20.0f + 9 * i, 0}, i == 5);
    for (int i = 0; i < 30; ++i) {
        w.puzzle->Update(step, i * step, i);
        gui::Timers::Update(step);
    }
    w.engine->RunFrames(1);
    return 0;
}
