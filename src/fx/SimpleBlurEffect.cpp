/*
 * Softens the picture on the current render target: it is read back to memory, averaged down,
 * blurred on the CPU and drawn stretched over the whole target. Apply drives the steps, with
 * MaterialUsable and ReducedSize deciding whether there is work to do, and BlurPass running Blur1D
 * once for each direction. Between frames the effect keeps one streaming texture, tied to the
 * renderer and size it was made for. A failure before the final draw leaves the frame as it was.
 */
#include "fx/SimpleBlurEffect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Utils.h"
#include "engine/Teardown.h"

void SimpleBlurEffect::Install() {
    QCore::Utils::blurEffectFactory = [] { return std::make_unique<SimpleBlurEffect>(); };
    engine::Teardown::Record([] { QCore::Utils::blurEffectFactory = nullptr; });
}

SimpleBlurEffect::~SimpleBlurEffect() {
    if (_small && _owner)
        SDL_DestroyTexture(_small);
}

SDL_Point SimpleBlurEffect::ReducedSize(int width, int height) const {
    // The shift rounds down: with downSample 2, 1921 x 1080 gives 480 x 270, and a side of 3 gives
    // 0, which Apply rejects.
    return {width >> downSample, height >> downSample};
}

bool SimpleBlurEffect::MaterialUsable(SDL_Renderer* renderer) const {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

namespace {

// One direction of the kernel: weights 1-2-1 at `radius` texels (bilinear between texels).
void Blur1D(const std::vector<float>& in, std::vector<float>& out, int w, int h, float radius,
            bool across) {
    // Clamping repeats the border texels, so a kernel reaching past the edge stays inside the
    // buffer.
    auto at = [&](int x, int y, int k) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return in[(y * w + x) * 4 + k];
    };
    // A radius of 1.5 gives r0 = 1 and f = 0.5, so each outer sample lies halfway between the
    // texels 1 and 2 steps away.
    const int r0 = static_cast<int>(std::floor(radius));
    const float f = radius - r0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < 4; ++k) {
                auto sample = [&](int d) { return across ? at(x + d, y, k) : at(x, y + d, k); };
                const float plus = sample(r0) * (1 - f) + sample(r0 + 1) * f;
                const float minus = sample(-r0) * (1 - f) + sample(-r0 - 1) * f;
                // The weights add up to 1, so flat areas keep their value and results stay within
                // the byte range that BlurPass writes back.
                out[(y * w + x) * 4 + k] = 0.25f * minus + 0.5f * sample(0) + 0.25f * plus;
            }
        }
    }
}

}  // namespace

void SimpleBlurEffect::BlurPass(SDL_Surface* image, float radius) {
    const int w = image->w, h = image->h;
    std::vector<float> a(w * h * 4), b(w * h * 4);
    for (int y = 0; y < h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        for (int i = 0; i < w * 4; ++i) a[y * w * 4 + i] = row[i];
    }
    // Blur1D reads neighbours while it writes, so input and output must be different buffers; the
    // second call leaves the result in a.
    Blur1D(a, b, w, h, radius, true);
    Blur1D(b, a, w, h, radius, false);
    for (int y = 0; y < h; ++y) {
        Uint8* row = static_cast<Uint8*>(image->pixels) + y * image->pitch;
        for (int i = 0; i < w * 4; ++i) row[i] = static_cast<Uint8>(std::lround(a[y * w * 4 + i]));
    }
}

void SimpleBlurEffect::Apply(SDL_Renderer* renderer, SDL_Texture* frame) {
    if (!frame || !MaterialUsable(renderer))
        return;
    int w = 0, h = 0;
    if (SDL_QueryTexture(frame, nullptr, nullptr, &w, &h) != 0)
        return;
    const SDL_Point small = ReducedSize(w, h);
    if (small.x <= 0 || small.y <= 0)
        return;
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!full)
        return;
    // The pixels come from the renderer's current target; frame supplies only the size.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, full->pixels,
                             full->pitch) != 0) {
        SDL_FreeSurface(full);
        return;  // the picture cannot be read back: left as it is
    }
    // Reduce (the box average of each block), blur, enlarge.
    SDL_Surface* a =
        SDL_CreateRGBSurfaceWithFormat(0, small.x, small.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!a) {
        SDL_FreeSurface(full);
        return;  // no reduced image this frame: no blur either
    }
    // With downSample 2 each output pixel averages 4 x 4 source pixels. For a width of 1921, 480
    // blocks cover 1920 columns and the last column is left out.
    const int block = 1 << downSample;
    for (int y = 0; y < small.y; ++y) {
        Uint8* out = static_cast<Uint8*>(a->pixels) + y * a->pitch;
        for (int x = 0; x < small.x; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int by = 0; by < block; ++by) {
                const Uint8* in =
                    static_cast<const Uint8*>(full->pixels) + (y * block + by) * full->pitch;
                for (int bx = 0; bx < block; ++bx) {
                    for (int k = 0; k < 4; ++k) sum[k] += in[(x * block + bx) * 4 + k];
                }
            }
            for (int k = 0; k < 4; ++k)
                out[x * 4 + k] = static_cast<Uint8>(sum[k] / (block * block));
        }
    }
    SDL_FreeSurface(full);
    for (int i = 0; i < iteration; ++i) BlurPass(a, BlurRadius);
    if (_owner != renderer || _smallSize.x != small.x || _smallSize.y != small.y) {
        if (_small && _owner == renderer)
            SDL_DestroyTexture(_small);
        _small = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                   small.x, small.y);
        _owner = renderer;
        _smallSize = small;
        if (_small)
            SDL_SetTextureScaleMode(_small, SDL_ScaleModeLinear);
    }
    if (_small && SDL_UpdateTexture(_small, nullptr, a->pixels, a->pitch) == 0) {
        // Without blending the blurred picture replaces the sharp one, which would otherwise show
        // through wherever alpha is below 255.
        SDL_SetTextureBlendMode(_small, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, _small, nullptr, nullptr);
    }
    SDL_FreeSurface(a);
}
