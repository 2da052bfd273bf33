#include "puzzle/FrameCutCheck.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "puzzle/ShapePolygon.h"

namespace {

using Outline = std::vector<glm::vec2>;

// One side of the frame: the line where the coordinate `axis` (0: x, 1: y) is `at`.
struct Side {
    const char* name;
    int axis;
    float at;
};

struct Run {
    float from, to;
};

bool OnLine(glm::vec2 p, const Side& side) {
    return std::abs(p[side.axis] - side.at) < FrameCutCheck::kOnFrame;
}

// The outline edges lying on the side, joined into runs where they meet or overlap.
std::vector<Run> Runs(const std::vector<const Outline*>& outlines, const Side& side) {
    const int along = 1 - side.axis;
    std::vector<Run> edges;
    for (const Outline* o : outlines)
        for (size_t i = 0; i < o->size(); ++i) {
            const glm::vec2 a = (*o)[i], b = (*o)[(i + 1) % o->size()];
            if (OnLine(a, side) && OnLine(b, side) && a[along] != b[along])
                edges.push_back({std::min(a[along], b[along]), std::max(a[along], b[along])});
        }
    std::sort(edges.begin(), edges.end(), [](Run l, Run r) { return l.from < r.from; });
    std::vector<Run> runs;
    for (Run e : edges) {
        if (!runs.empty() && e.from <= runs.back().to + FrameCutCheck::kOnFrame)
            runs.back().to = std::max(runs.back().to, e.to);
        else
            runs.push_back(e);
    }
    return runs;
}

// How steeply the outline leaves the side at `t` along it: the smallest angle (degrees) between
// an edge from a corner there to a corner off the side and the side's line continued past the
// run (`outward` -1 before its start, +1 after its end). Nothing when no edge leaves there.
std::optional<float> Departure(const std::vector<const Outline*>& outlines, const Side& side,
                               float t, float outward) {
    const int along = 1 - side.axis;
    std::optional<float> best;
    for (const Outline* o : outlines) {
        const size_t n = o->size();
        for (size_t i = 0; i < n; ++i) {
            const glm::vec2 v = (*o)[i];
            if (!OnLine(v, side) || std::abs(v[along] - t) >= FrameCutCheck::kOnFrame)
                continue;
            for (glm::vec2 w : {(*o)[(i + 1) % n], (*o)[(i + n - 1) % n]}) {
                if (OnLine(w, side))
                    continue;
                const glm::vec2 d = w - v;
                const float c = std::clamp(d[along] * outward / glm::length(d), -1.0f, 1.0f);
                const float angle = std::acos(c) * 180 / std::numbers::pi_v<float>;
                best = best ? std::min(*best, angle) : angle;
            }
        }
    }
    return best;
}

bool Corner(std::optional<float> angle) {
    return angle && *angle >= FrameCutCheck::kCorner;
}

bool RunsOut(std::optional<float> angle) {
    return angle && *angle <= FrameCutCheck::kRunOut;
}

}  // namespace

std::vector<FrameCutCheck::Cut> FrameCutCheck::Find(const LevelPictureData& picture) {
    std::vector<const Outline*> outlines;
    for (const auto& shape : picture.shapes)
        if (shape->Type == ShapeType::Polygon)
            outlines.push_back(&static_cast<const ShapePolygon&>(*shape).Points);
    const float size = std::max(picture.maxX - picture.minX, picture.maxY - picture.minY);
    std::vector<Cut> cuts;
    for (const Side& side : {Side{"top", 1, picture.minY}, Side{"left", 0, picture.minX},
                             Side{"right", 0, picture.maxX}}) {
        for (Run run : Runs(outlines, side)) {
            const float length = run.to - run.from;
            if (length < kShortestRun * size || length > kLongestRun * size)
                continue;
            const auto start = Departure(outlines, side, run.from, -1);
            const auto end = Departure(outlines, side, run.to, 1);
            if ((Corner(start) && RunsOut(end)) || (RunsOut(start) && Corner(end)))
                cuts.push_back({side.name, run.from, run.to});
        }
    }
    return cuts;
}
