/*
 * Resolves a URL to content and fits that content into the node's box. SetURL drops the old
 * content, then fills one of three slots: a child component, a vector picture or an image name. A
 * component is placed by Layout and drawn as a child node, so a new URL, fill or size has to run
 * Layout again. Pictures and images go through Draw instead, which asks Fit for their transform
 * each time.
 */
#include "gui/Loader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/Teardown.h"
#include "gui/CoverageRaster.h"
#include "gui/Package.h"
#include "gui/Painter.h"
#include "gui/Textures.h"

namespace gui {

namespace {

std::map<std::string, Loader::VectorSource>& Sources() {
    static std::map<std::string, Loader::VectorSource> sources;
    return sources;
}

// The longest matching prefix wins: with "lv:" and "lv:big/" registered, "lv:big/3" goes to the
// second. The result points into the map, so it holds until that prefix is unregistered.
const Loader::VectorSource* FindSource(const std::string& url) {
    const Loader::VectorSource* best = nullptr;
    size_t bestLen = 0;
    for (const auto& [prefix, source] : Sources()) {
        if (url.rfind(prefix, 0) == 0 && prefix.size() >= bestLen) {
            best = &source;
            bestLen = prefix.size();
        }
    }
    return best;
}

std::vector<glm::vec2> EllipsePoints(glm::vec2 c, glm::vec2 r) {
    constexpr int kSegments = 48;
    std::vector<glm::vec2> out;
    for (int i = 0; i < kSegments; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * i / kSegments;
        out.push_back({c.x + r.x * std::cos(t), c.y + r.y * std::sin(t)});
    }
    return out;
}

}  // namespace

void Loader::RegisterVectorSource(const std::string& prefix, VectorSource source) {
    if (Sources().empty())  // the sources go with the run
        engine::Teardown::Record([] { Sources().clear(); });
    Sources()[prefix] = std::move(source);
}

void Loader::UnregisterVectorSource(const std::string& prefix) {
    Sources().erase(prefix);
}

Loader::Loader() = default;

Loader::~Loader() = default;

void Loader::SetURL(const std::string& url) {
    // Setting the same URL again reloads nothing, so a source registered later is not asked until
    // the URL changes.
    if (url == _url)
        return;
    _url = url;
    MarkDirty();
    if (_component)
        std::unique_ptr<Node> old = RemoveChild(std::exchange(_component, nullptr));
    _picture.reset();
    _outlines.clear();
    // The sprite must go with the URL: DrawPicture compares only transform and grey state, and
    // would otherwise show the previous picture.
    _raster = {};
    _image.clear();
    if (url.empty())
        return;
    if (url.rfind("ui://", 0) == 0) {
        _component = AddChild(Package::CreateObjectFromURL(url));
    } else if (const VectorSource* source = FindSource(url)) {
        _picture = (*source)(url);
        BuildPictureOutlines();
    } else {
        _image = url;
    }
    Layout();
}

void Loader::SetFill(LoaderFill fill) {
    // Layout refits a component; pictures and images pick up the new fill at their next draw.
    _fill = fill;
    MarkDirty();
    Layout();
}

void Loader::OnSizeChanged() {
    Layout();
}

void Loader::BuildPictureOutlines() {
    if (!_picture)
        return;
    for (const VectorShape& shape : _picture->shapes) {
        // One outline per shape, in order, because RasterisePicture finds the colour of loop i in
        // shape i.
        _outlines.push_back(shape.kind == VectorShape::Kind::Ellipse
                                ? EllipsePoints(shape.center, shape.radius)
                                : shape.points);
    }
}

void Loader::RasterisePicture(const Affine& linear, bool grayed) {
    std::vector<std::vector<glm::vec2>> loops;
    for (const auto& outline : _outlines) {
        std::vector<glm::vec2>& loop = loops.emplace_back();
        for (const glm::vec2& p : outline) loop.push_back(linear.Apply(p));
    }
    Sprite sprite(Sprite::Bounds(loops, 2));
    CoverageRaster raster(sprite.pixels(), sprite.pitch(), sprite.area());
    for (size_t i = 0; i < loops.size(); ++i) {
        const Color c = grayed ? _picture->shapes[i].color.Gray() : _picture->shapes[i].color;
        // Loops of fewer than three points enclose no area. They are skipped here rather than left
        // out earlier, which would shift the indices. Only opaque shapes are grown; a translucent
        // one keeps its exact outline.
        if (loops[i].size() >= 3)
            raster.Fill({c.a >= 1 ? Grow(loops[i], Painter::kSeamGrowth) : loops[i]}, c,
                        sprite.area());
    }
    _raster = {linear, grayed, std::move(sprite)};
}

void Loader::DrawPicture(Painter& painter, const Affine& toScreen, float alpha, bool grayed) {
    const Affine t = toScreen * Fit(_picture->size) *
                     Affine{1, 0, 0, 1, -_picture->origin.x, -_picture->origin.y};
    // The move is not part of the comparison, so a picture that only changes place reuses its
    // sprite. Alpha is applied while drawing and needs no new raster either.
    if (_raster.sprite.empty() || !(_raster.linear == t.Linear()) || _raster.grayed != grayed)
        RasterisePicture(t.Linear(), grayed);
    // The sprite is placed on whole pixels, since it was rasterised without the fractional part of
    // the move.
    const SDL_Point at{static_cast<int>(std::lround(t.tx)), static_cast<int>(std::lround(t.ty))};
    painter.DrawSprite(_raster.sprite, at, alpha * _color.a);
}

glm::vec2 Loader::ContentSize() const {
    if (_component)
        return _component->size();
    if (_picture)
        return _picture->size;
    if (!_image.empty()) {
        const TextureInfo info = Textures::Probe(_image);
        return {static_cast<float>(info.width), static_cast<float>(info.height)};
    }
    return {0, 0};
}

Affine Loader::Fit(glm::vec2 content) const {
    // Empty content would divide by zero below.
    if (content.x <= 0 || content.y <= 0)
        return {};
    float sx = 1, sy = 1;
    // Example: a 200x100 box with 50x50 content gives fx 4 and fy 2. Scale takes 2 and centres
    // with an offset of (50, 0); ScaleMatchWidth takes 4, and the offset (0, -50) lets the content
    // overhang above and below.
    const float fx = width() / content.x, fy = height() / content.y;
    switch (_fill) {
        case LoaderFill::None:
            break;
        case LoaderFill::Scale:
            sx = sy = std::min(fx, fy);
            break;
        case LoaderFill::ScaleFree:
            sx = fx, sy = fy;
            break;
        case LoaderFill::ScaleMatchHeight:
            sx = sy = fy;
            break;
        case LoaderFill::ScaleMatchWidth:
            sx = sy = fx;
            break;
    }
    return {sx, 0, 0, sy, (width() - content.x * sx) * 0.5f, (height() - content.y * sy) * 0.5f};
}

void Loader::Layout() {
    if (!_component)
        return;
    const Affine fit = Fit(_component->size());
    // With pivot and rotation at zero, the child's local transform is just scale and move, which
    // is all that Fit returns.
    _component->SetPivot(0, 0);
    _component->SetRotation(0);
    _component->SetScale(fit.a, fit.d);
    _component->SetXY(fit.tx, fit.ty);
}

void Loader::Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) {
    if (_picture) {
        DrawPicture(painter, toScreen, alpha, grayed);
        return;
    }
    if (_image.empty())
        return;
    const TextureInfo tex = Textures::Get(painter.renderer(), _image, grayed);
    if (!tex.texture)
        return;
    const glm::vec2 size{static_cast<float>(tex.width), static_cast<float>(tex.height)};
    const Affine t = toScreen * Fit(size);
    const glm::vec2 quad[4] = {t.Apply({0, 0}), t.Apply({size.x, 0}), t.Apply(size),
                               t.Apply({0, size.y})};
    const Color tint = grayed ? _color.Gray() : _color;
    painter.DrawTexture(tex.texture, quad, tint.WithAlpha(tint.a * alpha));
}

}  // namespace gui
