#include "gui/Image.h"

#include "gui/Painter.h"
#include "gui/Textures.h"

namespace gui {

void Image::SetSource(const std::string& name) {
    _source = name;
    if (width() == 0 && height() == 0) {
        const TextureInfo info = Textures::Probe(name);
        SetSize(static_cast<float>(info.width), static_cast<float>(info.height));
    }
}

void Image::SetFlip(bool horizontal, bool vertical) {
    _flipH = horizontal;
    _flipV = vertical;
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
    SDL_FRect uv{_flipH ? 1.0f : 0.0f, _flipV ? 1.0f : 0.0f, _flipH ? -1.0f : 1.0f,
                 _flipV ? -1.0f : 1.0f};
    const Color tint = grayed ? _color.Gray() : _color;
    painter.DrawTexture(tex.texture, quad, tint.WithAlpha(tint.a * alpha), &uv);
}

}  // namespace gui
