// A frame of 2,000 filled 8-corner polygons (every third one concave) at 750 x 1334 in the
// software renderer, through the stage's render pass.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <numbers>

#include "gui/Root.h"
#include "gui/Shape.h"

namespace {

// Fills a layer with overlapping octagons under the shared root and times clearing and drawing it
// into an in-memory surface. The layer is built once, so an iteration measures rendering of
// unchanged shapes. Surface, renderer and layer are set up before the loop and released after it,
// the renderer before the surface it draws into.
std::vector<glm::vec2> Octagon(bool concave) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 8; ++i) {
        const float a = i * std::numbers::pi_v<float> / 4;
        // A corner bends inwards once its radius is below 30 * cos(45°), about 21.2, so 12 on the
        // odd corners makes a four-pointed star.
        const float r = concave && i % 2 ? 12.0f : 30.0f;
        points.push_back({30 + r * std::cos(a), 30 + r * std::sin(a)});
    }
    return points;
}

void BM_FramePolygons(benchmark::State& state) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    gui::Root& root = gui::Root::I();
    root.SetScreenSize(750, 1334);
    auto layer = std::make_unique<gui::Node>();
    layer->SetSize(750, 1334);
    for (int i = 0; i < 2000; ++i) {
        auto s = std::make_unique<gui::Shape>();
        s->SetSize(60, 60);
        // The moduli are the screen size less the shape's 60, which keeps every shape on screen: i
        // = 100 lands at (250, 204).
        s->SetXY(static_cast<float>((i * 37) % 690), static_cast<float>((i * 53) % 1274));
        s->DrawPolygon(Octagon(i % 3 == 0), {0.2f + (i % 7) * 0.1f, 0.5f, 0.8f, 1});
        layer->AddChild(std::move(s));
    }
    gui::Node* l = root.AddChild(std::move(layer));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        root.Render(renderer);
        // SDL may queue draw commands; flushing makes their execution count in this iteration.
        SDL_RenderFlush(renderer);
    }
    // The root is shared and outlives this function, so the layer is taken off it and destroyed
    // here.
    l->RemoveFromParent().reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_FramePolygons)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
