/*
 * Turns a list of corners into a drawn piece. SetData stores them in pointsIn relative to their
 * bounding box, and drawing, DrawnBox and calArea share that list, so SetData has to run first.
 */
#include "puzzle/GamePolygon.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <utility>

#include "puzzle/ShapePolygon.h"

void GamePolygon::SetData(const std::vector<glm::vec2>& points, const gui::Color& fillColor,
                          std::vector<int> mesh) {
    CompShape::SetData(fillColor);
    glm::vec2 lo = points.empty() ? glm::vec2(0) : points[0];
    glm::vec2 hi = lo;
    for (const glm::vec2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const glm::vec2 size = hi - lo;
    // The position is that of the pivot, so the pivot's share of the size is added: with pivot
    // 0.5, points from x = 10 to 30 give 20.
    SetPosition(lo.x + size.x * pivotX(), lo.y + size.y * pivotY(), 0);
    SetSize(size.x, size.y);
    pointsIn.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) pointsIn[i] = points[i] - lo;
    DrawPolygon(pointsIn, fillColor);
    // One index outside the corner list rejects the whole mesh, since its triangles would refer to
    // corners that do not exist.
    const bool fits = std::all_of(mesh.begin(), mesh.end(), [&](int i) {
        return i >= 0 && static_cast<size_t>(i) < pointsIn.size();
    });
    if (!mesh.empty() && fits)
        SetPolygonMesh(std::move(mesh));
}

void GamePolygon::SetShape(const ShapeBase& shape, std::vector<int> mesh) {
    const auto& p = static_cast<const ShapePolygon&>(shape);  // the pools match kinds
    SetData(p.Points, p.Fill, std::move(mesh));
}

CompShape::Box GamePolygon::DrawnBox() const {
    const gui::Affine t = LocalTransform();
    Box box{t.Apply(pointsIn.empty() ? glm::vec2(0) : pointsIn[0]), {}};
    box.max = box.min;
    for (const glm::vec2& p : pointsIn) {
        const glm::vec2 q = t.Apply(p);
        box.min = glm::min(box.min, q);
        box.max = glm::max(box.max, q);
    }
    return box;
}

double GamePolygon::calArea() const {
    const size_t n = pointsIn.size();
    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2& a = pointsIn[i];
        // The modulo joins the last corner to the first, closing the outline.
        const glm::vec2& b = pointsIn[(i + 1) % n];
        sum += a.x * b.y - a.y * b.x;
    }
    return std::fabs(0.5f * sum);
}
