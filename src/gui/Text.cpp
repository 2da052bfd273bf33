/*
 * Lays out, fits and draws a text field, doing the costly work lazily. Setters only store a value
 * and mark what is stale; the next size query or Draw runs Relayout, which picks the font size and
 * may resize the node. Draw then rebuilds the cached texture if needed and paints it as a quad.
 * Measuring is done at scale 1, in design units, while rasterising uses the on-screen scale. Both
 * build their input from FittedSpans and Options, so these depend on the fitted size and wrap flag
 * that Relayout settles first.
 */
#include "gui/Text.h"

#include <algorithm>
#include <cmath>

#include "gui/Painter.h"
#include "gui/TypeScale.h"

namespace gui {

Text::Text() {
    SetTouchable(false);
}

Text::~Text() {
    if (_texture)
        SDL_DestroyTexture(_texture);
}

// The cleared flag makes the next Relayout measure again, and a raster scale of 0 makes the next
// Draw rasterise. The old texture stays allocated until then.
void Text::Invalidate() {
    _layoutValid = false;
    _rasterScale = 0;
    MarkDirty();
}

void Text::SetText(const std::string& text) {
    if (text == _text)
        return;
    _text = text;
    Invalidate();
}

void Text::SetColor(const Color& color) {
    if (color == _style.color)
        return;
    // Colour is baked into the raster, so a new colour needs a new texture, not just a redraw.
    _style.color = color;
    Invalidate();
}

void Text::SetFontSize(float size) {
    _style.size = size;
    Invalidate();
}

void Text::SetBold(bool bold) {
    _style.bold = bold;
    Invalidate();
}

void Text::SetAlign(AlignH align) {
    _align = align;
    Invalidate();
}

void Text::SetVerticalAlign(AlignV align) {
    // Applied in Draw when the finished block is placed, so layout and texture stay valid.
    _valign = align;
    MarkDirty();
}

void Text::SetAutoSize(AutoSize autoSize) {
    _autoSize = autoSize;
    Invalidate();
}

void Text::SetSingleLine(bool singleLine) {
    _singleLine = singleLine;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    Invalidate();
}

void Text::SetStroke(float size, Color color) {
    _strokeSize = size;
    _strokeColor = color;
    Invalidate();
}

void Text::SetShadow(glm::vec2 offset, Color color) {
    _shadowOffset = offset;
    _shadowColor = color;
}

void Text::OnSizeChanged() {
    // With Both the box never limits the text, so its size is irrelevant. _resizing filters out
    // the SetSize calls made by Relayout itself, which would otherwise invalidate the layout just
    // computed.
    if (_autoSize != AutoSize::Both && !_resizing)
        Invalidate();
}

std::vector<TextSpan> Text::Spans() const {
    return {{_text, _style}};
}

TextLayoutOptions Text::Options() const {
    TextLayoutOptions o;
    // 0 turns wrapping off. A single line gets a width only while ShrinkToFit lets it wrap.
    o.maxWidth = ((_singleLine && !_wrapToFit) || _autoSize == AutoSize::Both) ? 0 : width();
    o.lineSpacing = _lineSpacing;
    o.align = static_cast<int>(_align);
    o.stroke = _strokeSize;
    o.strokeColor = _strokeColor;
    return o;
}

std::vector<TextSpan> Text::FittedSpans() const {
    std::vector<TextSpan> spans = Spans();
    if (_fittedSize > 0 && _fittedSize < _style.size) {
        // Scaling each span by one factor keeps mixed sizes in proportion: with a base of 24
        // fitted to 18, k is 0.75 and a span of 32 becomes 24.
        const float k = _fittedSize / _style.size;
        for (TextSpan& s : spans) s.style.size *= k;
    }
    return spans;
}

bool Text::FitsAtFittedSize(bool* brokeWord) const {
    TextLayout fit(FittedSpans(), Options(), 1.0f);
    if (brokeWord)
        *brokeWord = fit.brokeWord();
    // Half a design unit of slack keeps rounding in the measured size from forcing a smaller step.
    return fit.width() <= width() + 0.5f && fit.height() <= height() + 0.5f;
}

bool Text::ShrinkDownTo(float floor, bool* brokeWord) {
    // Restarts at the full size, so passes with different wrap settings don't inherit each other's
    // result. The size is left at the last one tried, whether it fits or not.
    _fittedSize = _style.size;
    for (;;) {
        const bool fits = FitsAtFittedSize(brokeWord);
        if (fits || _fittedSize <= floor)
            return fits;
        _fittedSize = std::max(floor, TypeScale::StepBelow(_fittedSize));
    }
}

void Text::ShrinkToFit() {
    // One step down the scale on one line; then it wraps where it can break between words
    // (from the full size again, down to the smallest size); failing that it is one line at
    // whatever step fits, never below the smallest (it may then overflow its box).
    const float floor = std::min(_style.size, kLegibleSize);
    if (ShrinkDownTo(_singleLine ? std::max(floor, TypeScale::StepBelow(_style.size)) : floor) ||
        !_singleLine)
        return;
    _wrapToFit = true;
    bool brokeWord = false;
    if (ShrinkDownTo(floor, &brokeWord) && !brokeWord)
        return;
    _wrapToFit = false;
    ShrinkDownTo(floor);
}

void Text::Relayout() {
    if (_layoutValid)
        return;
    _layoutValid = true;
    // Options and FittedSpans read both values, so results of the previous fit must go before
    // measuring.
    _fittedSize = _style.size;
    _wrapToFit = false;
    if (_autoSize == AutoSize::Shrink)
        ShrinkToFit();
    TextLayout layout(FittedSpans(), Options(), 1.0f);
    _textSize = {layout.width(), layout.height()};
    _resizing = true;
    if (_autoSize == AutoSize::Both)
        SetSize(_textSize.x, _textSize.y);
    if (_autoSize == AutoSize::Height)
        SetSize(width(), _textSize.y);
    _resizing = false;
}

float Text::fittedFontSize() {
    Relayout();
    return _fittedSize;
}

std::vector<std::string> Text::lineTexts() {
    Relayout();
    return TextLayout(FittedSpans(), Options(), 1.0f).lineTexts();
}

glm::vec2 Text::textSize() {
    Relayout();
    return _textSize;
}

void Text::Rasterise(float pixelScale, bool grayed) {
    if (_texture)
        SDL_DestroyTexture(_texture);
    _texture = nullptr;
    // Recorded before anything can fail, so a failed or empty raster is not attempted again on
    // each frame.
    _rasterScale = pixelScale;
    _rasterGray = grayed;
    TextLayoutOptions o = Options();
    TextLayout layout(FittedSpans(), o, pixelScale);
    _rasterSize = {layout.width(), layout.height()};
    SDL_Surface* surface = layout.Render(grayed);
    if (!surface || !_textureOwner) {
        if (surface)
            SDL_FreeSurface(surface);
        return;
    }
    _texture = SDL_CreateTextureFromSurface(_textureOwner, surface);
    SDL_FreeSurface(surface);
    if (_texture) {
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    }
}

void Text::Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) {
    Relayout();
    if (_text.empty())
        return;
    const float pixelScale = toScreen.MaxScale();
    if (pixelScale <= 0)
        return;
    // Re-rasterise when the on-screen font size changes by a pixel or more.
    const float wanted = std::round(_fittedSize * pixelScale);
    // At a fitted size of 20, going from scale 1 to 1.02 still rounds to 20 and keeps the texture;
    // 1.03 gives 21 and replaces it.
    const float have = std::round(_fittedSize * _rasterScale);
    // A texture works only with the renderer that created it, so a change of renderer drops it.
    if (_textureOwner != painter.renderer()) {
        if (_texture && _textureOwner)
            SDL_DestroyTexture(_texture);
        _texture = nullptr;
        _textureOwner = painter.renderer();
        _rasterScale = 0;
    }
    if (_rasterScale == 0 || wanted != have || grayed != _rasterGray)
        Rasterise(pixelScale, grayed);
    if (!_texture)
        return;
    // Lines are already aligned within the block; this places the block in the box. Overflow gives
    // a negative origin: a block 140 wide centred in 100 starts at -20.
    glm::vec2 origin{0, 0};
    const float bw = _rasterSize.x, bh = _rasterSize.y;
    if (_align == AlignH::Center)
        origin.x = (width() - bw) * 0.5f;
    if (_align == AlignH::Right)
        origin.x = width() - bw;
    if (_valign == AlignV::Middle)
        origin.y = (height() - bh) * 0.5f;
    if (_valign == AlignV::Bottom)
        origin.y = height() - bh;
    // Snap to whole pixels so glyphs stay sharp when the node is not turned.
    glm::vec2 screenOrigin = toScreen.Apply(origin);
    if (toScreen.b == 0 && toScreen.c == 0) {
        screenOrigin = {std::round(screenOrigin.x), std::round(screenOrigin.y)};
    }
    // The block's edges as screen vectors, without the translation, so the quad follows rotation
    // and skew.
    const glm::vec2 ex = {toScreen.a * bw, toScreen.b * bw};
    const glm::vec2 ey = {toScreen.c * bh, toScreen.d * bh};
    // Drawn first so the text lands on top. The offset goes through the same linear part of the
    // transform, so it scales and turns with the node.
    if (_shadowColor.a > 0) {
        const glm::vec2 so =
            screenOrigin + glm::vec2{toScreen.a * _shadowOffset.x + toScreen.c * _shadowOffset.y,
                                     toScreen.b * _shadowOffset.x + toScreen.d * _shadowOffset.y};
        const glm::vec2 quad[4] = {so, so + ex, so + ex + ey, so + ey};
        Color shade = grayed ? _shadowColor.Gray() : _shadowColor;
        painter.DrawTexture(_texture, quad, shade.WithAlpha(shade.a * alpha));
    }
    const glm::vec2 quad[4] = {screenOrigin, screenOrigin + ex, screenOrigin + ex + ey,
                               screenOrigin + ey};
    painter.DrawTexture(_texture, quad, {1, 1, 1, alpha});
}

}  // namespace gui
