/*
 * Collects the points of all outlines into one list sorted by x, then rebuilds each outline edge
 * by edge, adding the points of other outlines that OnEdge accepts. The list is a snapshot taken
 * before any outline changes, so the result does not depend on the order in which outlines are
 * processed.
 */
#include "convert/SharedBorders.h"

#include <algorithm>
#include <cmath>

namespace svg2level {

namespace {

namespace cl = ClipperLib;

struct Vertex {
    cl::cInt x, y;
    size_t outline;
};

// Where q lies along the edge a-b (0 at a, 1 at b), or -1 when it is off the edge.
double OnEdge(const cl::IntPoint& a, const cl::IntPoint& b, cl::cInt qx, cl::cInt qy) {
    double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    double len2 = dx * dx + dy * dy;
    // A zero-length edge has no direction, and dividing by len2 below would fail.
    if (len2 == 0)
        return -1;
    double px = static_cast<double>(qx - a.X), py = static_cast<double>(qy - a.Y);
    double t = (px * dx + py * dy) / len2;
    if (t <= 0 || t >= 1)
        return -1;
    // cross / sqrt(len2) is the distance from the line, so comparing squares avoids the root. For
    // edge (0,0)-(10,0) and q (4,1), t is 0.4, cross is -10 and 100 <= 100 accepts it.
    double cross = px * dy - py * dx;
    return cross * cross <= len2 ? t : -1;  // at most one step from the line
}

}  // namespace

void ShareBorderPoints(std::vector<cl::Path>& outlines) {
    std::vector<Vertex> vertices;
    for (size_t i = 0; i < outlines.size(); ++i)
        for (const cl::IntPoint& p : outlines[i]) vertices.push_back({p.X, p.Y, i});
    std::sort(vertices.begin(), vertices.end(),
              [](const Vertex& a, const Vertex& b) { return a.x < b.x; });
    for (size_t i = 0; i < outlines.size(); ++i) {
        const cl::Path& path = outlines[i];
        cl::Path out;
        for (size_t k = 0; k < path.size(); ++k) {
            const cl::IntPoint& a = path[k];
            const cl::IntPoint& b = path[(k + 1) % path.size()];
            out.push_back(a);
            // Widened by one step because OnEdge also accepts points just beside the edge; a
            // horizontal edge would otherwise miss them.
            cl::cInt x0 = std::min(a.X, b.X) - 1, x1 = std::max(a.X, b.X) + 1;
            cl::cInt y0 = std::min(a.Y, b.Y) - 1, y1 = std::max(a.Y, b.Y) + 1;
            auto from = std::lower_bound(vertices.begin(), vertices.end(), x0,
                                         [](const Vertex& v, cl::cInt x) { return v.x < x; });
            std::vector<std::pair<double, cl::IntPoint>> inserted;
            for (auto v = from; v != vertices.end() && v->x <= x1; ++v) {
                if (v->outline == i || v->y < y0 || v->y > y1)
                    continue;
                if ((v->x == a.X && v->y == a.Y) || (v->x == b.X && v->y == b.Y))
                    continue;
                if (double t = OnEdge(a, b, v->x, v->y); t > 0)
                    inserted.push_back({t, {v->x, v->y}});
            }
            // Insertions must follow the direction of travel from a to b, or the outline would
            // double back on itself.
            std::sort(inserted.begin(), inserted.end(),
                      [](const auto& l, const auto& r) { return l.first < r.first; });
            for (const auto& [t, p] : inserted)
                if (!(out.back() == p))
                    out.push_back(p);
        }
        outlines[i] = std::move(out);
    }
}

}  // namespace svg2level
