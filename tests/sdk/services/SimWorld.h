#pragma once
// A headless engine with the UI toolkit's stage attached, for the simulators that draw (the
// advert, the purchase dialog) and answer through the main-thread queue.
#include <gtest/gtest.h>

#include <SDL.h>
#include "BuildPaths.h"

#include <memory>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "gui/Node.h"
#include "gui/Root.h"
#include "support/HeadlessEngine.h"

namespace services {

class SimWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        _engine = std::make_unique<testsupport::HeadlessEngine>();
        gui::Root::I().Attach();
    }
    void TearDown() override { _engine.reset(); }
    void Frames(int n) { _engine->RunFrames(n); }
    // Seconds of frames at the engine's 1/60 s step.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // A real tap on the middle of a node.
    void Tap(const gui::Node* node) {
        const glm::vec2 p = node->LocalToGlobal({node->width() / 2, node->height() / 2});
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(engine::Engine::I().renderer(), &w, &h);
        _engine->Tap({p.x, static_cast<float>(h) - p.y});
    }
    // Draws one frame and writes it into the build folder (for looking).
    void Screenshot(const char* name) {
        engine::Engine::I().SetRendering(true);
        Frames(1);
        EXPECT_TRUE(engine::Engine::I().SaveScreenshot(std::string(TESSA_BINARY_DIR) + "/" + name));
        engine::Engine::I().SetRendering(false);
    }

    std::unique_ptr<testsupport::HeadlessEngine> _engine;
};

}  // namespace services
