// A headless frame of the gallery compared with the reference picture by a tolerant check: both
// are reduced to 25 x 44 cells and each cell's mean colour may differ a little, so font hinting
// or edge smoothing changes pass while missing or misplaced nodes fail.
#include <SDL_image.h>
#include "BuildPaths.h"

#include <cmath>

#include "GuiEngine.h"
#include "gui/Gallery.h"

namespace {

constexpr int kCell = 30;
constexpr double kCellTolerance = 18.0;  // mean channel difference per cell, out of 255
constexpr int kMaxBadCells = 12;

struct Cells {
    int w = 0, h = 0;
    std::vector<double> rgb;
};

Cells Reduce(SDL_Surface* in) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_RGBA32, 0);
    Cells c;
    c.w = s->w / kCell;
    c.h = s->h / kCell;
    c.rgb.assign(c.w * c.h * 3, 0.0);
    for (int y = 0; y < c.h * kCell; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < c.w * kCell; ++x) {
            for (int k = 0; k < 3; ++k) {
                c.rgb[((y / kCell) * c.w + x / kCell) * 3 + k] +=
                    row[4 * x + k] / double(kCell * kCell);
            }
        }
    }
    SDL_FreeSurface(s);
    return c;
}

class GalleryTest : public guitest::GuiEngine {
  protected:
    void SetUp() override {
        GuiEngine::SetUp();
        engine::Engine::I().SetRendering(true);
    }
};

TEST_F(GalleryTest, FrameMatchesTheReferencePicture) {
    gui::Gallery::Show();
    Seconds(1.5f);  // the intro has ended; the pages have moved on once
    const std::string out = std::string(TESSA_BINARY_DIR) + "/gallery_test.png";
    ASSERT_TRUE(engine::Engine::I().SaveScreenshot(out));
    SDL_Surface* frame = IMG_Load(out.c_str());
    const std::string refFile = std::string(TESSA_TEST_FIXTURES) + "/gui/gallery_reference.png";
    SDL_Surface* ref = IMG_Load(refFile.c_str());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(ref, nullptr) << refFile;
    ASSERT_EQ(frame->w, ref->w);
    ASSERT_EQ(frame->h, ref->h);
    const Cells a = Reduce(frame), b = Reduce(ref);
    int bad = 0;
    for (int i = 0; i < a.w * a.h; ++i) {
        double diff = 0;
        for (int k = 0; k < 3; ++k) diff += std::fabs(a.rgb[i * 3 + k] - b.rgb[i * 3 + k]) / 3;
        if (diff > kCellTolerance)
            ++bad;
    }
    EXPECT_LE(bad, kMaxBadCells) << "compare " << out << " with " << refFile;
    SDL_FreeSurface(frame);
    SDL_FreeSurface(ref);
    gui::Gallery::Close();
}

}  // namespace
