/*
 * Shows a single level picture as a playable puzzle, without the rest of the game's screens. Show
 * creates an object that survives scene changes; its Start launches Load, which waits for the data
 * tables and then has Build assemble the window and the puzzle. Update does nothing until Build
 * has succeeded, and from then on passes touches and frame times to the puzzle. If Build fails,
 * the application quits.
 */
#include "puzzle/LevelViewer.h"

#include <exception>

#include "core/QLog.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "puzzle/LevelPictureCache.h"
#include "tables/DataCache.h"
#include "tables/TableGameCfg.h"
#include "tables/TableLevel.h"

namespace {

// The game's card, centred on the design screen; the picture takes the game's share of it.
constexpr float kCardSide = 690;
constexpr float kDefaultPictureShare = 0.9f;

float PictureSide() {
    // The predicate accepts any row, and a missing row or a Size of 0 or less falls back to the
    // default: 690 * 0.9 = 621.
    const auto* cfg = Table::DataCache::GetTableData<Table::TableGameCfg>(
        [](const Table::TableGameCfg&) { return true; });
    return kCardSide * (cfg && cfg->Size > 0 ? cfg->Size : kDefaultPictureShare);
}

}  // namespace

LevelViewer* LevelViewer::Show(const std::string& address, bool solved) {
    auto* obj = engine::GameObject::Create("LevelViewer");
    engine::GameObject::DontDestroyOnLoad(obj);
    auto* viewer = obj->AddComponent<LevelViewer>();
    viewer->address = address;
    viewer->solved = solved;
    return viewer;
}

void LevelViewer::Start() {
    engine::Routines::Start(Load(), this);
}

engine::Routine LevelViewer::Load() {
    // The tables must be ready before Build, which reads the game configuration and registers a
    // cache made from the level table.
    co_await Table::DataCache::Init("data/");
    if (!Build()) {
        _failed = true;
        engine::Device::Quit();
    }
}

bool LevelViewer::Build() {
    gui::Root::I().Attach();
    try {
        gui::Package::AddPackage("kite/05_game");
    } catch (const std::exception& e) {
        QCore::QLog::LogError("view-level: {0}", e.what());
        return false;
    }
    // Bound before CreateComponent below, whose result has to be a CompPictureShape for the cast
    // to succeed.
    CompPictureShape::Bind();
    LevelPictureCache::RegisterLoaderSource();
    auto pane = std::make_unique<gui::Component>();
    auto bg = std::make_unique<gui::Shape>();
    bg->DrawRect(0, {}, {0.96f, 0.94f, 0.90f, 1});
    bg->SetFollowParentSize(true);
    // Ownership of the pane moves to the window, so a plain pointer is kept for the layout steps
    // that follow.
    gui::Component* raw = pane.get();
    _window.reset(std::make_unique<gui::Window>());
    _window->SetContentPane(std::move(pane));
    raw->MakeFullScreen();
    bg->SetSize(raw->width(), raw->height());
    raw->AddChild(std::move(bg));
    auto comp = gui::Package::CreateComponent("05_game", "CompPictureShape");
    // A non-owning pointer again: comp still owns the puzzle until AddChild hands it to the pane.
    _puzzle = dynamic_cast<CompPictureShape*>(comp.get());
    if (!_puzzle) {
        QCore::QLog::LogError("view-level: ui://05_game/CompPictureShape is not the puzzle");
        return false;
    }
    const float side = PictureSide();
    _puzzle->SetSize(side, side);
    _puzzle->SetXY((raw->width() - side) / 2, (raw->height() - side) / 2);
    // The card is given relative to the puzzle's own corner, so it starts at a negative offset:
    // with side 621 the margin is 34.5, and the 690 card extends evenly on all sides.
    const float margin = (kCardSide - side) / 2;
    _puzzle->SetCard({-margin, -margin, kCardSide, kCardSide});
    raw->AddChild(std::move(comp));
    _window->Show();
    // A fresh row holding only the address is enough here; its other fields keep their defaults.
    Table::TableLevel level;
    level.Address = address;
    _loaded = _puzzle->SetData(level, !solved, false);
    return _loaded;
}

void LevelViewer::Update() {
    if (!_loaded)
        return;
    HandleTouch();
    _puzzle->Update(engine::Time::deltaTime(), engine::Time::time(), engine::Time::frameCount());
}

void LevelViewer::HandleTouch() {
    if (engine::Input::touchCount() != 1)
        return;
    const engine::Touch& t = engine::Input::GetTouch(0);
    // Movement since the last stored position. Began ignores it, since that position belongs to an
    // earlier touch, and stores a new start.
    const glm::vec2 delta = t.position - _touchPrevPos;
    switch (t.phase) {
        case engine::TouchPhase::Began:
            _touchPrevPos = t.position;
            _puzzle->OnTouchForShiny(t.position);
            break;
        case engine::TouchPhase::Moved:
            _touchPrevPos = t.position;
            _puzzle->SetRotationByTouch({delta.x, delta.y, 0}, false);
            break;
        case engine::TouchPhase::Ended:
            // The last movement is still applied, with true marking the end of the drag.
            _puzzle->SetRotationByTouch({delta.x, delta.y, 0}, true);
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
    }
}
