/*
 * Judges how the colours of a picture's pieces sit next to each other. Measure walks the shapes
 * once, gathering fills, total area and a map from each polygon edge to the pieces that own it,
 * then walks the map to add up borders between faintly different fills. Check compares the
 * resulting figures with the limits. Ellipses contribute a fill and an area but no edges, so
 * borders along them are not measured.
 */
#include "puzzle/PictureLookCheck.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numbers>
#include <utility>

#include "convert/ColourShare.h"
#include "puzzle/ShapeEllipse.h"
#include "puzzle/ShapePolygon.h"

namespace {

using Point = std::pair<int64_t, int64_t>;

// Clamped before scaling, as a value outside 0 to 1 would not fit the byte; 0.5 becomes 128.
svg2level::Rgb ToRgb(const gui::Color& c) {
    auto ch = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// Fills 200, 200, 200 and 205, 198, 200 differ by 7.
int Difference(svg2level::Rgb a, svg2level::Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Neighbours share their border points exactly, so a shared edge is one edge in two outlines.
Point Key(glm::vec2 p) {
    // Whole hundredths of a unit serve as exact map keys, where raw floats could miss each other
    // by a rounding error.
    return {std::llround(p.x * 100), std::llround(p.y * 100)};
}

}  // namespace

PictureLookCheck::Look PictureLookCheck::Measure(const LevelPictureData& picture) {
    Look look;
    std::vector<svg2level::Rgb> fills;
    std::map<std::pair<Point, Point>, std::vector<size_t>> edges;
    double area = 0;
    for (const auto& shape : picture.shapes) {
        const size_t i = fills.size();
        fills.push_back(ToRgb(shape->Fill));
        if (shape->Type == ShapeType::Ellipse) {
            const auto& e = static_cast<const ShapeEllipse&>(*shape);
            area += std::numbers::pi * e.Radius.x * e.Radius.y;
            continue;
        }
        const auto& points = static_cast<const ShapePolygon&>(*shape).Points;
        double twice = 0;
        for (size_t k = 0; k < points.size(); ++k) {
            const glm::vec2 a = points[k], b = points[(k + 1) % points.size()];
            twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
            const Point ka = Key(a), kb = Key(b);
            // The ends are put in order because neighbours may run along their common edge in
            // opposite directions.
            edges[ka < kb ? std::pair{ka, kb} : std::pair{kb, ka}].push_back(i);
        }
        // The sign depends only on which way the outline runs, so it is dropped.
        area += std::abs(twice) / 2;
    }
    double faint = 0;
    for (const auto& [edge, owners] : edges) {
        // One owner means no matching neighbour edge, and the same owner twice is a piece meeting
        // itself.
        if (owners.size() != 2 || owners[0] == owners[1])
            continue;
        const svg2level::Rgb a = fills[owners[0]], b = fills[owners[1]];
        const int d = Difference(a, b);
        // Below 3 the fills pass as one colour, above 30 as a deliberate contrast.
        if (d < 3 || d > 30)
            continue;
        // Keys are in hundredths, so the length is scaled back to picture units.
        faint += std::hypot(static_cast<double>(edge.first.first - edge.second.first),
                            static_cast<double>(edge.first.second - edge.second.second)) /
                 100;
        if (svg2level::ColourShare::Plain(a) && svg2level::ColourShare::Plain(b))
            ++look.plainTints;
    }
    // Dividing by the side of an equal square makes the figure independent of scale: 1600 units of
    // faint border on an area of 640 by 640 give 2.5.
    look.faintBorder = area > 0 ? faint / std::sqrt(area) : 0;
    look.colourShare = svg2level::ColourShare::Largest(fills);
    return look;
}

void PictureLookCheck::Check(const LevelPictureData& picture, int tab, const std::string& where,
                             std::vector<std::string>& problems) {
    const Look look = Measure(picture);
    if (look.faintBorder > kLongestFaintBorder)
        problems.push_back(where +
                           fmt::format("faint tint steps between pieces ({0:.1f}, at most {1})",
                                       look.faintBorder, kLongestFaintBorder));
    if (look.plainTints > 0)
        problems.push_back(where +
                           fmt::format("{0} tint steps on white or grey parts", look.plainTints));
    if (tab >= svg2level::ColourShare::kFirstVariedTab &&
        look.colourShare > svg2level::ColourShare::kLargest)
        problems.push_back(
            where +
            fmt::format("{0:.0f} % of the pieces are one colour (at most {1:.0f} % from tab {2})",
                        look.colourShare * 100, svg2level::ColourShare::kLargest * 100,
                        svg2level::ColourShare::kFirstVariedTab));
}
