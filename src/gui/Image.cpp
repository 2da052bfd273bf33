/*
 * Draws a textured quad and, when the material asks for it, a moving band of light on top. The
 * setters only store values and mark the node dirty; Draw looks the texture up by name and passes
 * the same screen quad to DrawShine. Advance keeps the node dirty while a band texture is set,
 * since the sweep depends on the clock and not on a change of property.
 */
#include "gui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/Time.h"
#include "gui/Painter.h"
#include "gui/Textures.h"

namespace gui {

void Image::SetSource(const std::string& name) {
    _source = name;
    MarkDirty();
    // Only a box with neither width nor height takes the image's size, so a later source is
    // stretched over the box already there.
    if (width() == 0 && height() == 0) {
        const TextureInfo info = Textures::Probe(name);
        SetSize(static_cast<float>(info.width), static_cast<float>(info.height));
    }
}

void Image::SetFlip(bool horizontal, bool vertical) {
    _flipH = horizontal;
    _flipV = vertical;
    MarkDirty();
}

void Image::SetMaterialTexture(const std::string& name, const std::string& texture) {
    _textures[name] = texture;
    MarkDirty();
}

void Image::SetMaterialFloat(const std::string& name, float value) {
    _floats[name] = value;
    MarkDirty();
}

std::string Image::materialTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? std::string() : it->second;
}

float Image::materialFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void Image::Advance(float) {
    if (_shader == kStandardShader && !materialTexture("_MainTex2").empty())
        MarkDirty();
}

void Image::DrawShine(Painter& painter, const glm::vec2 quad[4], float alpha) {
    constexpr float kSweepSeconds = 1.6f;
    constexpr float kBandShare = 0.4f;  // band width as a share of the rectangle
    const std::string band = materialTexture("_MainTex2");
    const float w = materialFloat("_ShinyRect_w"), h = materialFloat("_ShinyRect_h");
    if (_shader != kStandardShader || band.empty() || w <= 0 || h <= 0)
        return;
    const TextureInfo tex = Textures::Get(painter.renderer(), band);
    if (!tex.texture)
        return;
    const float left = materialFloat("_ShinyRect_x");
    // The property counts up from the bottom of the window and drawing counts down from the top:
    // with a height of 720 and a value of 500, the rectangle's top edge is at 220.
    const float top = static_cast<float>(engine::Screen::height()) - materialFloat("_ShinyRect_y");
    // The bounds of the four corners, since the quad may be turned or flipped by the transform.
    float x0 = quad[0].x, y0 = quad[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, quad[i].x), y0 = std::min(y0, quad[i].y);
        x1 = std::max(x1, quad[i].x), y1 = std::max(y1, quad[i].y);
    }
    const SDL_Rect clip{static_cast<int>(std::max(x0, left)), static_cast<int>(std::max(y0, top)),
                        static_cast<int>(std::min(x1, left + w) - std::max(x0, left)),
                        static_cast<int>(std::min(y1, top + h) - std::max(y0, top))};
    if (clip.w <= 0 || clip.h <= 0)
        return;
    const float phase = std::fmod(engine::Time::time(), kSweepSeconds) / kSweepSeconds;
    const float bandW = w * kBandShare;
    // The band starts just outside the left edge and ends just past the right one. With w = 200 it
    // is 80 wide and travels 280, from left - 80 to left + 200, so it enters and leaves without a
    // jump.
    const float bx = left - bandW + (w + bandW) * phase;
    const glm::vec2 bandQuad[4] = {
        {bx, top}, {bx + bandW, top}, {bx + bandW, top + h}, {bx, top + h}};
    painter.PushClip(clip);
    // Additive blending lets the band only brighten the image beneath it.
    painter.DrawTexture(tex.texture, bandQuad, {1, 1, 1, alpha}, nullptr, SDL_BLENDMODE_ADD);
    painter.PopClip();
}

void Image::Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) {
    if (_source.empty())
        return;
    const TextureInfo tex = Textures::Get(painter.renderer(), _source, grayed);
    if (!tex.texture)
        return;
    const float w = width(), h = height();
    const glm::vec2 quad[4] = {toScreen.Apply({0, 0}), toScreen.Apply({w, 0}),
                               toScreen.Apply({w, h}), toScreen.Apply({0, h})};
    // A flipped axis starts at 1 and runs back with a size of -1, which mirrors the texture while
    // the quad stays put.
    SDL_FRect uv{_flipH ? 1.0f : 0.0f, _flipV ? 1.0f : 0.0f, _flipH ? -1.0f : 1.0f,
                 _flipV ? -1.0f : 1.0f};
    const Color tint = grayed ? _color.Gray() : _color;
    painter.DrawTexture(tex.texture, quad, tint.WithAlpha(tint.a * alpha), &uv);
    DrawShine(painter, quad, alpha);
}

}  // namespace gui
