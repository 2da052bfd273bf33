#pragma once
// The real frame loop for toolkit tests: a headless engine started and shut down per test (software
// frame of 750 x 1334, 1/60 s per frame, drawing off: fixtures that look at pictures turn it on)
// with the stage attached, and helpers for scripted touches given in design units (y down), which
// the engine delivers in the next frame as device touches would be.
#include <SDL.h>
#include <gtest/gtest.h>

#include "BuildPaths.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Timers.h"
#include "support/TempDir.h"

namespace guitest {

class GuiEngine : public ::testing::Test {
  protected:
    // Each test is a run of its own: whatever the run keeps (the stage, blur requests, packages,
    // fonts) ends with the engine's one tear-down, so nothing carries into the next test.
    void SetUp() override {
        engine::EngineConfig c;
        c.headless = true;
        c.paced = false;
        c.fixedDelta = 1.0f / 60.0f;
        c.quiet = true;
        c.width = 750;
        c.height = 1334;
        c.dataDir = _data.path();
        c.render = false;
        ASSERT_TRUE(engine::Engine::I().Init(c));
        gui::Root::I().Attach();
        engine::Resources::SetRoot(TESSA_SOURCE_ASSETS);
    }
    void TearDown() override { engine::Engine::I().Shutdown(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::I().Step();
    }
    // Runs frames until `seconds` of frame time have passed.
    static void Seconds(float seconds) {
        Frames(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
    }

    static glm::vec2 Pixels(glm::vec2 design) {
        const float s = gui::Root::I().scaleX();
        return {design.x * s,
                static_cast<float>(engine::Engine::I().config().height) - design.y * s};
    }
    static void Touch(engine::TouchPhase phase, glm::vec2 design, int finger = 0) {
        engine::Input::InjectTouch(finger, phase, Pixels(design));
        Frames(1);
    }
    static void Tap(glm::vec2 design) {
        Touch(engine::TouchPhase::Began, design);
        Touch(engine::TouchPhase::Ended, design);
    }
    static void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        Touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            Touch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
        }
        Touch(engine::TouchPhase::Ended, to);
    }
    // "test://…" pictures: one triangle over the lower-right half of a 10 x 10 box, in `color`.
    static void RegisterTriangleSource(gui::Color color) {
        gui::Loader::RegisterVectorSource("test://", [color](const std::string&) {
            gui::VectorPicture p;
            p.size = {10, 10};
            p.shapes.push_back({gui::VectorShape::Kind::Polygon,
                                {{0, 0}, {10, 0}, {10, 10}},
                                {0, 0},
                                {0, 0},
                                color});
            return p;
        });
    }
    // Loads a fixture package from tests/fixtures/gui/kite/<name>.json.
    static gui::Package* Fixture(const std::string& name) {
        engine::Resources::SetRoot(std::string(TESSA_TEST_FIXTURES) + "/gui");
        gui::Package* p = gui::Package::AddPackage("kite/" + name);
        engine::Resources::SetRoot(TESSA_SOURCE_ASSETS);
        return p;
    }

  private:
    testsupport::TempDir _data;
};

}  // namespace guitest
