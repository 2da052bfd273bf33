// Utils on the stage's renderer: blur requests counted across windows, the pop layer drawn
// over the blurred "UI" pass, layer moves, and the shine over images.
#include <SDL_image.h>
#include "BuildPaths.h"

#include "core/Utils.h"
#include "engine/Log.h"
#include "gui/GuiEngine.h"
#include "gui/Image.h"
#include "gui/Shape.h"
#include "gui/Window.h"
#include "gui/WindowSlot.h"

namespace {

// A real post-process that paints the whole picture one colour, so a test can see whether the
// "UI" pass went through it and what was drawn after it.
class FlatEffect : public gui::PostEffect {
  public:
    void Apply(SDL_Renderer* renderer, SDL_Texture*) override {
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
    }
};

class UtilsRenderTest : public guitest::GuiEngine {
  protected:
    void SetUp() override {
        GuiEngine::SetUp();
        engine::Engine::I().SetRendering(true);
        QCore::Utils::blurEffectFactory = [] { return std::make_unique<FlatEffect>(); };
    }
    static gui::WindowSlot<gui::Window> MakeWindow(float x, gui::Color color) {
        gui::WindowSlot<gui::Window> w(std::make_unique<gui::Window>());
        auto pane = std::make_unique<gui::Component>();
        pane->SetSize(100, 100);
        auto s = std::make_unique<gui::Shape>();
        s->SetSize(100, 100);
        s->DrawRect(0, {}, color);
        pane->AddChild(std::move(s));
        w->SetContentPane(std::move(pane));
        w->SetXY(x, 0);
        w->Show();
        return w;
    }
    static SDL_Color PixelAt(glm::vec2 design) {
        const std::string file = std::string(TESSA_BINARY_DIR) + "/utils_render.png";
        engine::Engine::I().SaveScreenshot(file);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const float k = gui::Root::I().scaleX();
        const Uint8* p = static_cast<const Uint8*>(s->pixels) +
                         static_cast<int>(design.y * k) * s->pitch +
                         static_cast<int>(design.x * k) * 4;
        SDL_Color c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return c;
    }
};

TEST_F(UtilsRenderTest, BlurStaysOnWhileAnyRequestIsOpenAndPopLayerDrawsOverIt) {
    auto back = MakeWindow(0, {1, 0, 0, 1});
    auto first = MakeWindow(200, {0, 1, 0, 1});
    auto second = MakeWindow(400, {1, 1, 0, 1});
    Frames(1);
    EXPECT_EQ(PixelAt({50, 50}).r, 255);  // no blur yet: the "UI" pass as drawn

    QCore::Utils::KiteBlurBg(first.get(), true);
    QCore::Utils::KiteBlurBg(second.get(), true);
    EXPECT_TRUE(QCore::Utils::GetKiteBlurState());
    QCore::Utils::KiteBlurBg(first.get(), false);  // one closes: the other keeps the blur
    EXPECT_TRUE(QCore::Utils::GetKiteBlurState());
    EXPECT_EQ(first->layer(), gui::kLayerUIPop);
    EXPECT_EQ(second->contentPane()->GetChildAt(0)->layer(), gui::kLayerUIPop);
    EXPECT_EQ(back->layer(), gui::kLayerUI);
    Frames(1);
    const SDL_Color behind = PixelAt({50, 50}), over = PixelAt({450, 50});
    EXPECT_EQ(behind.b, 255);  // the "UI" pass went through the effect
    EXPECT_EQ(behind.r, 0);
    EXPECT_EQ(over.r, 255);  // "UIPop" is drawn after it, unchanged
    EXPECT_EQ(over.g, 255);

    QCore::Utils::KiteBlurBg(second.get(), false);
    EXPECT_FALSE(QCore::Utils::GetKiteBlurState());
    EXPECT_EQ(second->layer(), gui::kLayerUI);
    Frames(1);
    EXPECT_EQ(PixelAt({50, 50}).r, 255);

    QCore::Utils::ChangeChildLayer(back.get(), "NoSuchLayer");  // unknown layer: nothing happens
    EXPECT_EQ(back->layer(), gui::kLayerUI);
}

TEST_F(UtilsRenderTest, ShineSetsTheRectangleOnStandardImagesOnly) {
    std::vector<std::string> errors;
    const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& m) {
        if (level == engine::LogLevel::Error)
            errors.push_back(m);
    });
    gui::Component button;
    button.SetSize(200, 80);
    button.SetXY(100, 300);
    EXPECT_FALSE(QCore::Utils::KiteShiny(nullptr, true, nullptr, false, true));
    EXPECT_FALSE(QCore::Utils::KiteShiny(&button, true, nullptr, false, true));  // no images
    auto* image = static_cast<gui::Image*>(button.AddChild(std::make_unique<gui::Image>()));
    image->SetShader("Custom/Other");
    EXPECT_FALSE(QCore::Utils::KiteShiny(&button, true, nullptr, false, true));
    EXPECT_EQ(errors, (std::vector<std::string>{"No need shiny materials"}));
    image->SetShader(gui::Image::kStandardShader);
    EXPECT_TRUE(QCore::Utils::KiteShiny(&button, true, nullptr, false, true));
    EXPECT_EQ(image->materialTexture("_MainTex2"), "others/Gradient");
    EXPECT_FLOAT_EQ(image->materialFloat("_ShinyRect_w"), 200);  // at a root scale of 1
    const float bottom = 1334.0f - 300.0f;
    EXPECT_FLOAT_EQ(image->materialFloat("_ShinyRect_y"), bottom);
    button.SetXY(100, 400);  // the shine follows the object
    EXPECT_FLOAT_EQ(image->materialFloat("_ShinyRect_y"), 1334.0f - 400.0f);
    EXPECT_TRUE(QCore::Utils::KiteShiny(&button, false, nullptr, false, true));
    EXPECT_FLOAT_EQ(image->materialFloat("_ShinyRect_w"), 0);
    EXPECT_TRUE(button.onPositionChanged.empty());
    engine::Log::RemoveListener(id);
}

}  // namespace
