#pragma once
// A drawn shape filling its box: a rectangle with an optional corner radius, an ellipse, or a
// filled polygon of any simple outline (concave ones are triangulated by ear clipping), with an
// optional outline stroke. SetColor changes the fill that is drawn. Polygon points are local
// coordinates (the box's top-left is (0, 0)). `feather` widens the soft edge (in design units),
// which turns a dark translucent rounded rectangle into a soft shadow. A soft shape is rasterised
// once into a sprite and redrawn from it until its size, colour, shape or on-screen scale and
// turn change (moving it only moves the sprite, to whole pixels); soft shapes alike in all of
// these share one sprite (see SoftSprites). A sharp shape keeps its outline on screen until it,
// its size or its screen transform change.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "gui/Node.h"
#include "gui/ScreenOutline.h"
#include "gui/Sprite.h"

namespace gui {

class Shape : public Node {
  public:
    enum class Kind : int { None, Rect, Ellipse, Polygon };

    Kind kind() const { return _kind; }
    void DrawRect(float lineSize, Color lineColor, Color fillColor, float cornerRadius = 0);
    void DrawEllipse(float lineSize, Color lineColor, Color fillColor);
    void DrawPolygon(std::vector<glm::vec2> points, Color fillColor, float lineSize = 0,
                     Color lineColor = {});
    // The polygon's triangles (index triples into its points) made elsewhere, so the first draw
    // need not triangulate; kept until the shape changes.
    void SetPolygonMesh(std::vector<int> triangles) { _triangles = std::move(triangles); }
    // The triangles drawn: empty until set or first drawn.
    const std::vector<int>& polygonMesh() const { return _triangles; }
    void Clear();

    Color color() const override { return _fill; }
    void SetColor(const Color& color) override {
        _fill = color;
        MarkDirty();
    }
    float cornerRadius() const { return _radius; }
    const std::vector<glm::vec2>& polygonPoints() const { return _points; }
    float feather() const { return _feather; }
    void SetFeather(float feather) {
        _feather = feather;
        MarkDirty();
    }

    bool HitTestLocal(glm::vec2 local) const override;
    void Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) override;
    PixelBox OpaqueBox(const Affine& toScreen, float alpha) const override;

    // The outline in local coordinates (corner arcs and ellipses subdivided finely enough for
    // `pixelScale` pixels per unit).
    std::vector<glm::vec2> Outline(float pixelScale) const;

  private:
    void Invalidate() {
        _triangles.clear();
        _soft = {};
        _drawn = {};
        MarkDirty();
    }
    // The outline on screen for `toScreen`, made again only when it or the shape changed.
    const ScreenOutline& OnScreen(const Affine& toScreen);
    void DrawSharp(Painter& painter, const ScreenOutline& outline, float alpha, bool grayed);
    void DrawSoft(Painter& painter, const Affine& toScreen, Color fill, float fringe, float alpha);
    // The soft shape's sprite and what it was made for.
    struct SoftCache {
        Affine linear;  // the screen transform without its move
        glm::vec2 size{0, 0};
        Color color;
        float fringe = 0;
        std::shared_ptr<const Sprite> sprite;  // shared with the shapes alike
    };
    // The outline on screen, its fan of triangles and what they were made for.
    struct DrawnCache {
        Affine toScreen;
        glm::vec2 size{0, 0};
        bool made = false;
        ScreenOutline outline;
        std::vector<int> fan;
    };
    Kind _kind = Kind::None;
    Color _fill;
    Color _line;
    float _lineSize = 0;
    float _radius = 0;
    float _feather = 0;
    std::vector<glm::vec2> _points;
    std::vector<int> _triangles;  // cached triangulation of polygons
    SoftCache _soft;
    DrawnCache _drawn;
};

}  // namespace gui
