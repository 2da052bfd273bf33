/*
 * Paints a skeleton slot by slot, so later slots cover earlier ones. For each visible slot, Draw
 * mixes the colours, joins the bone's world transform with the screen transform and passes both on
 * to the drawing code for the attachment's type. Shapes are built as points in bone space and
 * mapped to the screen before painting, so the world transforms must be up to date when Draw is
 * called.
 */
#include "gui/skeletal/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/Textures.h"

namespace gui {

namespace {

Color Tint(const Color& slot, const Color& attachment, float alpha, bool grayed) {
    Color c{slot.r * attachment.r, slot.g * attachment.g, slot.b * attachment.b,
            slot.a * attachment.a * alpha};
    return grayed ? c.Gray() : c;
}

// Enough segments for a smooth curve at the size it has on screen.
int Segments(const Affine& m, float radius) {
    const float px = m.MaxScale() * radius;
    // At scale 1 a radius of 50 gives 40 segments; a radius of 10 would give 8 and is raised to
    // 12, one of 200 would give 160 and is cut to 96.
    return std::clamp(static_cast<int>(px * 0.8f), 12, 96);
}

std::vector<glm::vec2> Circle(const Affine& m, const AttachmentData& a, float rx, float ry, int n) {
    std::vector<glm::vec2> pts;
    pts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / n;
        pts.push_back(m.Apply({a.x + rx * std::cos(t), a.y + ry * std::sin(t)}));
    }
    return pts;
}

void DrawRing(Painter& painter, const Affine& m, const AttachmentData& a, Color color) {
    const float outer = a.width * 0.5f;
    // A thickness of at least the radius leaves no hole: the inner circle shrinks to the centre
    // point.
    const float inner = std::max(0.0f, outer - a.thickness);
    const int n = Segments(m, outer);
    std::vector<glm::vec2> pts = Circle(m, a, outer, outer, n);
    const std::vector<glm::vec2> in = Circle(m, a, inner, inner, n);
    pts.insert(pts.end(), in.begin(), in.end());
    std::vector<int> idx;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Two triangles per step join outer points i, j to inner points n + i, n + j, which pair
        // up because both circles use the same n. With n = 12 the last step, i = 11, wraps to j =
        // 0: (11, 0, 23) and (0, 12, 23).
        idx.insert(idx.end(), {i, j, n + i, j, n + j, n + i});
    }
    painter.FillTriangles(pts, idx, color, {});
}

void DrawImage(Painter& painter, const Affine& m, const AttachmentData& a, Color color,
               bool grayed) {
    const TextureInfo tex = Textures::Get(painter.renderer(), a.image, grayed);
    if (!tex.texture)
        return;
    const float hw = a.width * 0.5f, hh = a.height * 0.5f;
    // Skeleton space is y up: the image's top edge is at +hh.
    const glm::vec2 quad[4] = {m.Apply({a.x - hw, a.y + hh}), m.Apply({a.x + hw, a.y + hh}),
                               m.Apply({a.x + hw, a.y - hh}), m.Apply({a.x - hw, a.y - hh})};
    painter.DrawTexture(tex.texture, quad, color);
}

void DrawAttachment(Painter& painter, const Affine& m, const AttachmentData& a, Color color,
                    bool grayed) {
    switch (a.type) {
        case AttachmentType::Ellipse: {
            const float rx = a.width * 0.5f, ry = a.height * 0.5f;
            painter.FillPolygon(Circle(m, a, rx, ry, Segments(m, std::max(rx, ry))), color);
            break;
        }
        case AttachmentType::Ring:
            DrawRing(painter, m, a, color);
            break;
        case AttachmentType::Polygon: {
            std::vector<glm::vec2> pts;
            for (const glm::vec2& p : a.points) pts.push_back(m.Apply({a.x + p.x, a.y + p.y}));
            painter.FillPolygon(pts, color);
            break;
        }
        case AttachmentType::Image:
            DrawImage(painter, m, a, color, grayed);
            break;
    }
}

}  // namespace

void SkeletonRenderer::Draw(Painter& painter, const Skeleton& skeleton, const Affine& toScreen,
                            float alpha, bool grayed) {
    const SkeletonData& data = skeleton.data();
    for (size_t i = 0; i < skeleton.slots().size(); ++i) {
        const Slot& slot = skeleton.slots()[i];
        if (slot.attachment < 0)
            continue;
        // Pose slots and data slots share an index, since Skeleton sizes its list from the data.
        const SlotData& sd = data.slots()[i];
        const AttachmentData& a = sd.attachments[static_cast<size_t>(slot.attachment)];
        const Color color = Tint(slot.color, a.color, alpha, grayed);
        if (color.a <= 0.0f)
            continue;
        // Read right to left: bone space to skeleton space, then to the screen.
        const Affine m = toScreen * skeleton.bones()[static_cast<size_t>(sd.bone)].world;
        DrawAttachment(painter, m, a, color, grayed);
    }
}

}  // namespace gui
